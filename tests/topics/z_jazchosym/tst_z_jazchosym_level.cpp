/*
 * Tests how a level of this topic is written to the database, read back and validated, without any
 * window. Small helpers turn compact texts into chords and keys, and levelText() turns a level
 * into one line, so that a single comparison covers its parameters and a failure shows which one
 * differs. Reading goes through readLevel(), which runs a batch and hands it to the level. The
 * chord tables must be loaded before the tests, because the helpers look up chords and contexts
 * there.
 */
#include "content/music/pitch_range.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "sound/midi/pitch_play_string.h"
#include "topics/z_jazchosym/z_jazchosym_level.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

namespace {

// The supplied levels are checked against this number in G_LEVEL, and readLevel() puts it into the
// batch and the level.
constexpr int TopicNum = 134;
constexpr int LevelNum = 1000001;
// The INSERT statements in the tests spell this name out again, so a renamed table has to be
// changed there as well.
const QString Table = QStringLiteral("Z_JAZCHOSYM");

// Reads items of the form tonality:accidentals:sharps, joined by commas. "1:2:1,2:0:1" gives a key
// of tonality 1 with two sharps and one of tonality 2 without accidentals. Each item needs all
// three numbers; an empty text gives an empty list.
TKeyList keysOf(const QString &text)
{
    TKeyList keys;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        keys.appendKey(TTonality(parts.at(0).toInt()), parts.at(1).toInt(), parts.at(2).toInt() != 0);
    }
    return keys;
}

// Chords written as "number(context/context)", joined by commas; without brackets a chord
// takes its default contexts.
void setChords(TZJazChoSymLevel &level, const QString &text)
{
    // Chords the level already holds are replaced, not added to.
    level.chords.chords.clear();
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Without a bracket indexOf() gives -1 and the whole item is the chord number; otherwise
        // the number ends at the bracket.
        const qsizetype open = item.indexOf(QLatin1Char('('));
        const QSharedPointer<TChord> chord = level.chords.addChord(item.left(open < 0 ? item.size() : open).toInt());
        QVERIFY(chord);
        // "18" and "18()" differ: the first gets default contexts here, while the second goes on
        // to the loop below, which adds none. check_data() uses this for a chord without a
        // context.
        if (open < 0) {
            chord->ensureSelectedContexts();
            continue;
        }
        // For "17(1/21)" the part after the bracket is "1/21)"; chopping the last character leaves
        // "1/21", which adds contexts 1 and 21.
        for (const QString &context : item.mid(open + 1).chopped(1).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            chord->addSelectedContext(TChordData::instance()->findContext(context.toInt()));
    }
}

// Every parameter of the level as one text, in member order.
QString levelText(const TZJazChoSymLevel &level)
{
    QStringList chords;
    for (const QSharedPointer<TChord> &chord : level.chords.chords) {
        QStringList contexts;
        // A null context is written as 0, so it shows up in the comparison instead of crashing the
        // test.
        for (const QSharedPointer<TChordContext> &context : chord->selectedContexts)
            contexts.append(QString::number(context ? context->contextNum : 0));
        chords.append(QStringLiteral("%1(%2)").arg(chord->chordNum).arg(contexts.join(QLatin1Char('/'))));
    }
    QStringList keys;
    for (const TKey &key : level.keys.keys)
        keys.append(QStringLiteral("%1:%2:%3")
                        .arg(int(key.keyTonality))
                        .arg(key.keySignature.accidentals)
                        .arg(int(key.keySignature.sharps)));
    // arg() fills the lowest-numbered marker that is left, so the calls must follow the numbering
    // and a new field needs both a marker and a call in the same place. The flags are single
    // digits: a level with treble and bass clef reads "clefs 1001", in the order treble, alto,
    // tenor, bass.
    return QStringLiteral("chords %1; clefs %2%3%4%5; keys %6; questions %7%8%9; in keys %10 voiced %11; "
                          "directions %12%13; start %14 %15")
        .arg(chords.join(QLatin1Char(',')))
        .arg(int(level.clefs.treble))
        .arg(int(level.clefs.alto))
        .arg(int(level.clefs.tenor))
        .arg(int(level.clefs.bass))
        .arg(keys.join(QLatin1Char(',')))
        .arg(int(level.chordFromSymbol))
        .arg(int(level.enterChord))
        .arg(int(level.symbolFromChord))
        .arg(int(level.useKeys))
        .arg(int(level.useVoiced))
        .arg(int(level.chords.chordUp))
        .arg(int(level.chords.chordDown))
        .arg(int(level.startNoteRange.fixedStart))
        .arg(TPitchPlayString::toPlayString(level.startNoteRange.startNote));
}

// The level is added to the batch before the batch runs, and readDB() is reached only if the run
// succeeded. On failure the result holds the message that the callers print.
bool readLevel(const QSqlDatabase &database, TZJazChoSymLevel &level, int levelNum, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, TopicNum, Table);
    level.levelNum = levelNum;
    level.topicNum = TopicNum;
    return batch.run(result, false) && level.readDB(result, batch, Table, TPitchRange(), false);
}

} // namespace

class TstZJazChoSymLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void newRowHoldsTheDefaults();
    void suppliedLevels_data();
    void suppliedLevels();
    void check_data();
    void check();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-jazz-symbol-level")};
};

void TstZJazChoSymLevel::initTestCase()
{
    // A database that could not be prepared stops the test here, before the chord tables are read
    // from it.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZJazChoSymLevel::roundTrip_data()
{
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("flipFlags");
    QTest::newRow("new level") << "" << "" << false;
    // The keys need flipFlags, since that is what switches the level to keys mode.
    QTest::newRow("every column changed") << "28(1),29(5),30(2/21)" << "1:2:1,2:0:1" << true;
    // Numbers without brackets, so that contexts chosen by ensureSelectedContexts() make the round
    // trip as well.
    QTest::newRow("chords with their default contexts") << "37,38,39" << "" << false;
}

// What is bound and written is what is read back, and the write replaces the level's
// earlier child rows.
void TstZJazChoSymLevel::roundTrip()
{
    QFETCH(QString, chords);
    QFETCH(QString, keys);
    QFETCH(bool, flipFlags);
    // Gives the level old child rows: chord 20 with context 3, and a key. A chord row that
    // survived the write would turn up in the text of the level read back.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_JAZCHOSYM (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_CHORD VALUES (%1, 20)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (%1, 20, 3)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_KEY VALUES (%1, 2, 7, 1)").arg(LevelNum)});
    QVERIFY(database.isOpen());

    TZJazChoSymLevel written;
    written.topicNum = TopicNum;
    setChords(written, chords);
    written.keys.keys = keysOf(keys);
    // Sets these parameters by hand so that a column that is not written or not read leads to a
    // difference in the texts.
    if (flipFlags) {
        written.chordFromSymbol = true;
        written.enterChord = true;
        written.symbolFromChord = true;
        written.useKeys = true;
        written.useVoiced = false;
        written.chords.chordUp = false;
        written.chords.chordDown = true;
        written.clefs.treble = false;
        written.clefs.bass = true;
        written.clefs.tenor = true;
        written.startNoteRange.fixedStart = true;
        written.startNoteRange.startNote = TPitchPlayString::fromPlayString(QStringLiteral("O4E-"));
    }
    written.levelNum = LevelNum;
    // The fields were assigned directly, so both marks are set by hand before the write, one for
    // the level's own values and one for its child rows.
    written.valuesModified = true;
    written.childrenModified = true;
    TTaskResult result;
    QVERIFY2(written.writeDB(result, database, Table), qPrintable(result.fullMessage()));

    TZJazChoSymLevel read;
    // The target starts with a chord and a question type of its own. If reading added to the level
    // instead of replacing its contents, "24(1)" would remain in the text.
    setChords(read, QStringLiteral("24(1)"));
    read.enterChord = true;
    QVERIFY2(readLevel(database, read, LevelNum, result), qPrintable(result.fullMessage()));
    // Outside keys mode the level is expected to come back without keys, so the expectation is
    // emptied too.
    if (!written.useKeys)
        written.keys.keys.clear();
    QCOMPARE(levelText(read), levelText(written));
}

// A level row the database made holds the values of a new level.
void TstZJazChoSymLevel::newRowHoldsTheDefaults()
{
    // Only the level number is inserted, so the other columns get whatever the table declares as
    // default.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_JAZCHOSYM (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZJazChoSymLevel level;
    // Changed before reading, so that a match with a fresh level must come from the row and not
    // from the constructor.
    level.useVoiced = false;
    level.symbolFromChord = true;
    level.clefs.treble = false;
    TTaskResult result;
    QVERIFY2(readLevel(database, level, LevelNum, result), qPrintable(result.fullMessage()));
    TZJazChoSymLevel fresh;
    QCOMPARE(levelText(level), levelText(fresh));
}

void TstZJazChoSymLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    // Written in alphabetical order, because suppliedLevels() sorts the names it finds before
    // comparing.
    QTest::addColumn<QStringList>("chordNames");
    QTest::newRow("134001") << 134001 << QStringList{"Augmented", "Diminished", "Major", "Minor"};
    QTest::newRow("134002") << 134002
                            << QStringList{"Diminished seventh", "Dominant seventh", "Half-diminished seventh",
                                           "Major seventh", "Minor seventh"};
    QTest::newRow("134003") << 134003
                            << QStringList{"Added ninth", "Dominant seventh suspended fourth", "Major sixth",
                                           "Minor sixth", "Six-nine", "Suspended fourth", "Suspended second"};
    QTest::newRow("134004") << 134004 << QStringList{"Dominant ninth", "Major ninth", "Minor ninth"};
    QTest::newRow("134005") << 134005
                            << QStringList{"Altered dominant", "Dominant eleventh", "Dominant seventh flat five",
                                           "Dominant seventh flat nine", "Dominant seventh sharp five sharp nine",
                                           "Dominant seventh sharp nine", "Dominant thirteenth"};
}

// Every jazz chord symbol level of the supplied syllabus asks the chords its name promises,
// passes the check, and asks chords that have symbols and voicings, written with note
// names.
void TstZJazChoSymLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QStringList, chordNames);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Makes sure first that the syllabus lists this level under the topic; the reading below would
    // not show a wrong topic number.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT TOPIC_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toInt(),
             TopicNum);
    TZJazChoSymLevel level;
    TTaskResult result;
    QVERIFY2(readLevel(database, level, levelNum, result), qPrintable(result.fullMessage()));
    QVERIFY2(level.check().isEmpty(), qPrintable(level.check()));
    QStringList names;
    // One or more note letters, each with an optional octave before it, at most one accidental and
    // any number of < or > after it. "CE-G" matches as C, E-, G; an empty text does not, as at
    // least one note is required.
    static const QRegularExpression noteNames(QStringLiteral("^(O[0-9])?([A-G][#=x-]?[<>]*)+$"));
    for (const QSharedPointer<TChord> &chord : level.chords.chords) {
        names.append(chord->name.text());
        QVERIFY2(noteNames.match(chord->notes).hasMatch(), qPrintable(chord->notes));
        QVERIFY2(chord->hasSymbols(), qPrintable(chord->name.text()));
        QVERIFY2(!chord->enabledVoicings().isEmpty(), qPrintable(chord->name.text()));
    }
    // The order of the chords within a level is not part of the test.
    names.sort();
    QCOMPARE(names, chordNames);
}

void TstZJazChoSymLevel::check_data()
{
    // The digits name the question types that are on, so "13" means the first and the third. It is
    // not a row of 0s and 1s.
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("clef");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<bool>("useKeys");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    // Shared by the rows for the first and third type: each of them needs two chords on its own,
    // while the second is content with one.
    const QString twoChords = QStringLiteral("You must select at least two chords for either of the identify question types!");
    // This level has no chords either, so the row also fixes that the question type is reported
    // first.
    QTest::newRow("new level") << "" << true << "" << false << "" << "You must select at least one question type!";
    QTest::newRow("no clef") << "1" << false << "17,18" << false << "" << "You must select at least one clef!";
    QTest::newRow("chord of a symbol, one chord") << "1" << true << "17" << false << "" << twoChords;
    QTest::newRow("symbol of a chord, one chord") << "3" << true << "17" << false << "" << twoChords;
    QTest::newRow("writing only, one chord") << "2" << true << "17" << false << "" << "";
    QTest::newRow("writing only, no chord") << "2" << true << "" << false << ""
                                            << "You must select at least one chord for the click in question type!";
    QTest::newRow("both identify types, two chords") << "13" << true << "17,18" << false << "" << "";
    // An empty key list is an error in keys mode only; the same chord and question type pass above
    // with useKeys off.
    QTest::newRow("keys mode without keys")
        << "2" << true << "17" << true << ""
        << "You must select at least one tonality and key, or choose a different starting note option.";
    // Chord 17 has a context and 18 has none, so the message must name the second chord.
    QTest::newRow("keys mode, chord without context")
        << "13" << true << "17(1),18()" << true << "1:0:1" << "You must select at least one context for chord Minor";
    // The only key has tonality 2, while context 1 of the chord asks for a major key.
    QTest::newRow("keys mode, major context without major keys")
        << "2" << true << "17(1)" << true << "2:0:1"
        << "Chord 'Major' has a major context selected, but there are no major keys selected.\n\n"
           "You can either unselect the major context, or add some major keys.";
    // Both tonalities have a key here, one for the major and one for the minor context.
    QTest::newRow("keys mode valid") << "123" << true << "17(1/21),18(2)" << true << "1:0:1,2:1:0" << "";
}

void TstZJazChoSymLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(bool, clef);
    QFETCH(QString, chords);
    QFETCH(bool, useKeys);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    TZJazChoSymLevel level;
    // The remaining parameters stay as a new level has them, so a message can be traced to the
    // columns of the row.
    level.chordFromSymbol = questions.contains(QLatin1Char('1'));
    level.enterChord = questions.contains(QLatin1Char('2'));
    level.symbolFromChord = questions.contains(QLatin1Char('3'));
    level.clefs.treble = clef;
    setChords(level, chords);
    level.useKeys = useKeys;
    level.keys.keys = keysOf(keys);
    // The whole message is compared, and an empty one stands for a valid level.
    QCOMPARE(level.check(), message);
}

// Starts a QCoreApplication without a GUI, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TstZJazChoSymLevel)
#include "tst_z_jazchosym_level.moc"
