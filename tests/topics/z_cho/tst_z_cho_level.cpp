/*
 * Writes, reads and validates chord levels against the packaged database, for the classical and
 * the jazz topic. Levels are compared as the text levelText makes of them, so a failed comparison
 * prints both levels in full. The helpers turn short strings into chords and keys, and setChords
 * finds its contexts in the shared chord data, which is why initTestCase has to fill that before
 * other tests run. Most tests plant rows while opening a database, read the level with
 * readChordLevel and compare; the tests of check() and of the start range work on a level in
 * memory.
 */
#include "z_cho_level_text.h"

#include "content/theory_reference/chord_data.h"
#include "packaged_test_database.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

namespace {

// Lies above the supplied levels named below, which run from 124001 to 127006. The number after it
// is used too, by keysAreReadOnlyInKeysMode.
constexpr int LevelNum = 1000001;

// Keys written as "tonality:accidentals:sharps", joined by commas.
TKeyList keysOf(const QString &text)
{
    // "1:0:1,2:1:0" gives tonality 1 with no accidentals and sharps, then tonality 2 with one
    // accidental and no sharps. An empty text gives an empty list, because empty parts are
    // skipped.
    TKeyList keys;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        // All three fields must be present, as at() does not accept an index past the end.
        keys.appendKey(TTonality(parts.at(0).toInt()), parts.at(1).toInt(), parts.at(2).toInt() != 0);
    }
    return keys;
}

// Chords written as "number(context/context)", joined by commas; a chord without contexts
// in brackets takes its defaults.
void setChords(TZChoLevel &level, const QString &text)
{
    // Clearing first makes the call replace the chords, so an empty text leaves the level with
    // none.
    level.chords.chords.clear();
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // For "18(21)" the bracket is at index 2 and the number is "18"; for "18" indexOf gives -1
        // and the whole item is the number.
        const int open = item.indexOf(QLatin1Char('('));
        const QSharedPointer<TChord> chord = level.chords.addChord(item.left(open < 0 ? item.size() : open).toInt());
        // QVERIFY returns from this helper only, which is why it must be void. The test is then
        // marked as failed, but its own code runs on with the chords added so far.
        QVERIFY(chord);
        if (open < 0) {
            chord->ensureSelectedContexts();
            continue;
        }
        // "17(1/4/5)" is cut to "1/4/5", so the closing bracket has to be there. "18()" leaves
        // nothing to split and the chord keeps no selected context from here, unlike a plain "18",
        // which takes its defaults; check_data relies on that difference.
        const QString contexts = item.mid(open + 1).chopped(1);
        for (const QString &context : contexts.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            chord->addSelectedContext(TChordData::instance()->findContext(context.toInt()));
    }
}

} // namespace

// Qt Test runs initTestCase once, then the other slots in turn. A slot ending in _data fills the
// table for the test of the same name, which is run once for each row.
class TstZChoLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void storedDefaultsFollowTheTopic_data();
    void storedDefaultsFollowTheTopic();
    void keysAreReadOnlyInKeysMode();
    void startRangeFitsTheWidestChord();
    void suppliedLevels_data();
    void suppliedLevels();

    void check_data();
    void check();

private:
    // The tests plant the same LevelNum again and again, so they count on open() handing out a
    // database without the rows of an earlier call.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-chord-level")};
};

void TstZChoLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // The chord data is one instance for the whole program, so a single load serves all tests. If
    // it fails here, Qt Test does not run the test functions.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZChoLevel::roundTrip_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("flipFlags");

    // With no chords and no keys the written level has no such child rows, so the planted ones
    // must be gone after the write.
    QTest::newRow("classical, new level") << ClassicalChordTopicNum << "" << "" << false;
    QTest::newRow("jazz, new level") << JazzChordTopicNum << "" << "" << false;
    // Keys are given only in rows with flipFlags, since that flag also turns on useKeys and keys
    // are not read back without it.
    QTest::newRow("classical, every column changed")
        << ClassicalChordTopicNum << "17(1/4/5),18(21),19(7)" << "1:0:1,1:3:0,2:1:1" << true;
    QTest::newRow("jazz, every column changed")
        << JazzChordTopicNum << "28(1),29(5),30(2/21)" << "1:2:1,2:0:1" << true;
    QTest::newRow("jazz, chords with their default contexts") << JazzChordTopicNum << "37,38,39" << "" << false;
}

// What is bound and written is what is read back, from either level table, and the write
// replaces the level's earlier child rows.
void TstZChoLevel::roundTrip()
{
    QFETCH(int, topicNum);
    QFETCH(QString, chords);
    QFETCH(QString, keys);
    QFETCH(bool, flipFlags);
    const QString table = chordLevelTable(topicNum);
    // The planted level row names only its number, so its other columns start at the database
    // defaults. Chord 20 and key 2:7:1 occur in no data row: a leftover chord shows up in the
    // compared text, and a leftover key does so in the rows that use keys.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(table).arg(LevelNum),
                         QStringLiteral("INSERT INTO L_CHORD VALUES (%1, 20)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (%1, 20, 3)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_KEY VALUES (%1, 2, 7, 1)").arg(LevelNum)});
    QVERIFY(database.isOpen());

    TZChoLevel written;
    // The topic has to be set before initDefaults, because the defaults depend on it: a new jazz
    // level is voiced and a classical one is not.
    written.topicNum = topicNum;
    written.initDefaults();
    setChords(written, chords);
    written.keys.keys = keysOf(keys);
    if (flipFlags) {
        written.identifyQuestion = false;
        written.enterQuestion = true;
        written.identifyHideNotation = true;
        written.showKeySignature = true;
        written.useKeys = true;
        // Inverted rather than set to a constant, because the two topics start from different
        // values and a constant would leave one of them at its default.
        written.useVoiced = !written.useVoiced;
        written.clefs.treble = false;
        written.clefs.alto = true;
        written.clefs.tenor = true;
        written.clefs.bass = true;
        written.startNoteRange.fixedStart = true;
        written.startNoteRange.startNote = TPitchPlayString::fromPlayString(QStringLiteral("O4E-"));
        written.controllers.controllers = {true, true, false, true, false};
        written.controllers.defaultIndex = TLevelControllers::Guitar;
        written.controllers.disableOtherEntry = true;
    }
    written.levelNum = LevelNum;
    // The fields were assigned directly, with no editor in between to mark the level as changed,
    // so the test raises both flags itself.
    written.valuesModified = true;
    written.childrenModified = true;
    TTaskResult result;
    QVERIFY2(written.writeDB(result, database, table), qPrintable(result.fullMessage()));

    TZChoLevel read;
    // A level read in place of another keeps nothing of it.
    setChords(read, QStringLiteral("24(1)"));
    read.enterQuestion = true;
    QVERIFY2(readChordLevel(database, read, topicNum, LevelNum, result), qPrintable(result.fullMessage()));
    // Reading gives no keys when useKeys is off, so the expected level must not list them either.
    if (!written.useKeys)
        written.keys.keys.clear();
    QCOMPARE(levelText(read), levelText(written));
}

void TstZChoLevel::storedDefaultsFollowTheTopic_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<bool>("voiced");
    QTest::newRow("classical") << ClassicalChordTopicNum << false;
    QTest::newRow("jazz") << JazzChordTopicNum << true;
}

// A level row the database made holds the values a new level of its topic has: only the
// jazz chord level shows its chords voiced.
void TstZChoLevel::storedDefaultsFollowTheTopic()
{
    QFETCH(int, topicNum);
    QFETCH(bool, voiced);
    // Only the level number is inserted, which leaves each remaining column to the default in the
    // table definition.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(chordLevelTable(topicNum)).arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZChoLevel level;
    // These three start at values the stored row should not have, so a read that left a field
    // alone would fail the comparison.
    level.useVoiced = !voiced;
    level.enterQuestion = true;
    level.clefs.treble = false;
    TTaskResult result;
    QVERIFY2(readChordLevel(database, level, topicNum, LevelNum, result), qPrintable(result.fullMessage()));
    // Compared with the value from the data row first, because the comparison with a fresh level
    // would also pass if the table and initDefaults shared the same wrong value.
    QCOMPARE(level.useVoiced, voiced);

    TZChoLevel fresh;
    fresh.topicNum = topicNum;
    fresh.initDefaults();
    QCOMPARE(levelText(level), levelText(fresh));
}

// The key rows of a level that builds its chords on the start note are not its keys.
void TstZChoLevel::keysAreReadOnlyInKeysMode()
{
    // Both levels own the same key row and differ only in START_FIXED_NOTENAMES, the column read
    // into useKeys, so that column alone decides whether the key is taken.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_CHO (LEVEL_DEF_NUM, START_FIXED_NOTENAMES) VALUES (%1, 0)").arg(LevelNum),
         QStringLiteral("INSERT INTO Z_CHO (LEVEL_DEF_NUM, START_FIXED_NOTENAMES) VALUES (%1, 1)").arg(LevelNum + 1),
         QStringLiteral("INSERT INTO L_KEY VALUES (%1, 1, 2, 1)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_KEY VALUES (%1, 1, 2, 1)").arg(LevelNum + 1)});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TZChoLevel onStartNote;
    // Starts with a key already in the level: the read has to remove it as well as pass over the
    // stored row.
    onStartNote.keys.keys = keysOf(QStringLiteral("2:1:0"));
    QVERIFY2(readChordLevel(database, onStartNote, ClassicalChordTopicNum, LevelNum, result),
             qPrintable(result.fullMessage()));
    QVERIFY(onStartNote.keys.keys.isEmpty());
    TZChoLevel inKeys;
    QVERIFY2(readChordLevel(database, inKeys, ClassicalChordTopicNum, LevelNum + 1, result),
             qPrintable(result.fullMessage()));
    // levelText joins its parts with "; " in a fixed order: chords, clefs, controllers, hide,
    // keys. Counted from 0, the keys are part 4, so a part added before them would shift this
    // index.
    QCOMPARE(levelText(inKeys).section(QStringLiteral("; "), 4, 4), QStringLiteral("keys 1:2:1"));
}

// The start note leaves room upwards for the widest chord: a major ninth spans fourteen
// semitones, the triads seven at most.
void TstZChoLevel::startRangeFitsTheWidestChord()
{
    TZChoLevel level;
    setChords(level, QStringLiteral("17,20,37"));
    // Set against the expected outcome, so prepareStartRange has to switch it off itself. The
    // chords are built upwards from the start note: an octave of 12 semitones and a tone of 2 make
    // the 14 expected below.
    level.startNoteRange.down = true;
    level.prepareStartRange();
    QCOMPARE(level.startNoteRange.semitones, 14);
    QVERIFY(level.startNoteRange.up);
    QVERIFY(!level.startNoteRange.down);
}

void TstZChoLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QStringList>("chordNames");

    // The test sorts the names it reads, so each expected list must be in sorted order too. A name
    // that begins another comes first, as "Dominant seventh" does before "Dominant seventh flat
    // five".
    const QStringList triads{QStringLiteral("Augmented"), QStringLiteral("Diminished"), QStringLiteral("Major"),
                             QStringLiteral("Minor")};
    const QStringList sevenths{QStringLiteral("Diminished seventh"), QStringLiteral("Dominant seventh"),
                               QStringLiteral("Half-diminished seventh"), QStringLiteral("Major seventh"),
                               QStringLiteral("Minor seventh")};
    // The row tag repeats the level number, so a failure names the level at fault.
    QTest::newRow("124001") << ClassicalChordTopicNum << 124001 << QStringList{"Major", "Minor"};
    QTest::newRow("124002") << ClassicalChordTopicNum << 124002 << triads;
    QTest::newRow("124003") << ClassicalChordTopicNum << 124003 << triads;
    QTest::newRow("124004") << ClassicalChordTopicNum << 124004 << sevenths;
    QTest::newRow("124005") << ClassicalChordTopicNum << 124005 << sevenths;
    QTest::newRow("127001") << JazzChordTopicNum << 127001
                            << QStringList{"Dominant seventh", "Major seventh", "Minor seventh"};
    QTest::newRow("127002") << JazzChordTopicNum << 127002 << sevenths;
    QTest::newRow("127003") << JazzChordTopicNum << 127003
                            << QStringList{"Diminished seventh", "Dominant seventh", "Dominant seventh suspended fourth",
                                           "Half-diminished seventh", "Major seventh", "Major sixth", "Minor seventh",
                                           "Minor sixth"};
    QTest::newRow("127004") << JazzChordTopicNum << 127004
                            << QStringList{"Dominant ninth", "Major ninth", "Minor ninth"};
    QTest::newRow("127005") << JazzChordTopicNum << 127005
                            << QStringList{"Altered dominant", "Augmented seventh", "Dominant seventh flat five",
                                           "Dominant seventh flat nine", "Dominant seventh sharp nine"};
    QTest::newRow("127006") << JazzChordTopicNum << 127006
                            << QStringList{"Dominant thirteenth", "Major seventh sharp eleven", "Major thirteenth",
                                           "Minor eleventh"};
}

// Every chord level of the supplied syllabus asks the chords its name promises, may be
// practised, and builds its chords from notes written with their names (a note number
// would be spelled with a sharp or a flat at random); a jazz level shows every chord it
// names voiced.
void TstZChoLevel::suppliedLevels()
{
    QFETCH(int, topicNum);
    QFETCH(int, levelNum);
    QFETCH(QStringList, chordNames);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The syllabus must list the level under this topic, since topicNum also decides which level
    // table is read next.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT TOPIC_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toInt(),
             topicNum);
    TZChoLevel level;
    TTaskResult result;
    QVERIFY2(readChordLevel(database, level, topicNum, levelNum, result), qPrintable(result.fullMessage()));
    QVERIFY2(level.check().isEmpty(), qPrintable(level.check()));
    QCOMPARE(level.useVoiced, topicNum == JazzChordTopicNum);
    QStringList names;
    // Allows an optional octave such as "O4", then one or more letters A to G, each with at most
    // one sign and any number of "<" or ">". "O4CE-G" matches, while a text containing "N60" does
    // not, because the anchors make the whole text count.
    static const QRegularExpression noteNames(QStringLiteral("^(O[0-9])?([A-G][#=x-]?[<>]*)+$"));
    for (const QSharedPointer<TChord> &chord : level.chords.chords) {
        names.append(chord->name.text());
        QVERIFY2(noteNames.match(chord->notes).hasMatch(), qPrintable(chord->notes));
        // Asked of jazz levels only, as the classical ones are expected to have useVoiced off.
        if (topicNum == JazzChordTopicNum)
            QVERIFY2(!chord->enabledVoicings().isEmpty(), qPrintable(chord->name.text()));
    }
    // Sorting makes the comparison independent of the order the chords were read in, while a
    // missing, extra or repeated chord still fails it.
    names.sort();
    QCOMPARE(names, chordNames);
}

// In the questions column "I" turns on naming a chord and "E" entering one. An empty message means
// that the level is valid.
void TstZChoLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("clef");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<bool>("useKeys");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    QTest::newRow("new level") << "I" << true << "" << false << ""
                               << "You must select at least two chords for multiple choice question!";
    // This level also lacks a clef and chords, so the row fixes the order of the checks: the
    // question type is reported first.
    QTest::newRow("no question type") << "" << false << "" << false << ""
                                      << "You must select at least one question type!";
    QTest::newRow("no clef") << "I" << false << "17,18" << false << "" << "You must select at least one clef!";
    // Entering alone accepts one chord, as the next row shows; adding the naming question raises
    // the minimum to two.
    QTest::newRow("identify with one chord")
        << "IE" << true << "17" << false << "" << "You must select at least two chords for multiple choice question!";
    QTest::newRow("enter with one chord") << "E" << true << "17" << false << "" << "";
    QTest::newRow("enter without chords") << "E" << true << "" << false << ""
                                          << "You must select at least one chord!";
    QTest::newRow("identify with two chords") << "I" << true << "17,18" << false << "" << "";
    QTest::newRow("keys mode without keys")
        << "I" << true << "17,18" << true << ""
        << "You must select at least one tonality and key, or choose a different starting note option.";
    QTest::newRow("keys mode, chord without context")
        << "I" << true << "17(1),18()" << true << "1:0:1"
        << "You must select at least one context for chord Minor";
    // Context 21 is a minor one and key 1:0:1 is not a minor key, hence the message. In the valid
    // row that follows, key 2:1:0 supplies the minor key that context 21 asks for.
    QTest::newRow("keys mode, minor context without minor keys")
        << "I" << true << "17(1),18(21)" << true << "1:0:1"
        << "Chord 'Minor' has a minor context selected, but there are no minor keys selected.\n\n"
           "You can either unselect the minor context, or add some minor keys.";
    QTest::newRow("keys mode valid") << "IE" << true << "17(1/21),18(2)" << true << "1:0:1,2:1:0" << "";
    // The same "18()" is refused in keys mode above; here neither the missing context nor the
    // empty key list matters.
    QTest::newRow("start note mode ignores the keys") << "I" << true << "17(1),18()" << false << "" << "";
}

void TstZChoLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(bool, clef);
    QFETCH(QString, chords);
    QFETCH(bool, useKeys);
    QFETCH(QString, keys);
    QFETCH(QString, message);

    TZChoLevel level;
    level.identifyQuestion = questions.contains(QLatin1Char('I'));
    level.enterQuestion = questions.contains(QLatin1Char('E'));
    // Only the treble clef is set, so the row without a clef relies on the other clefs being off
    // in a newly constructed level.
    level.clefs.treble = clef;
    setChords(level, chords);
    level.useKeys = useKeys;
    level.keys.keys = keysOf(keys);
    QCOMPARE(level.check(), message);
}

// No widgets are used, so the test runs on a plain QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TstZChoLevel)
#include "tst_z_cho_level.moc"
