/*
 * Tests how a TZDiaChoLevel is stored, read back and checked, against a packaged database and its
 * supplied levels. Levels are compared as text through levelText(), so a difference in a field
 * shows up in the message. Tests that read a level first fill the object with other values, so
 * that anything the read leaves untouched is noticed. The harmony data loaded at the start serves
 * to spell the chords of the supplied levels, while the rules of check() are tested on levels
 * built in memory.
 */
#include "z_diacho_fixture.h"

#include "content/progression/har_pure_chord_notes.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

#include <algorithm>

namespace {

// Well above the supplied level numbers used below, so the rows inserted under it do not meet one
// of those levels.
constexpr int LevelNum = 1000001;

// Every flag of the level turned round, and other chords, signatures and naming options.
void changeEverything(TZDiaChoLevel &level)
{
    level.questionTypes = {false, true};
    level.terminologies = {false, true, true};
    level.clefs.treble = false;
    level.clefs.alto = true;
    level.clefs.tenor = true;
    level.clefs.bass = true;
    level.harmony.labelOptions.terminology = 2;
    level.harmony.labelOptions.figuredBass = false;
    level.harmony.labelOptions.germanInversionNames = true;
    // The two lists have different, uneven patterns, so columns that were swapped between sharps
    // and flats or shifted by one would not read back the same.
    level.harmony.keySigs.sharps = {false, true, false, true, false, false, false, true};
    level.harmony.keySigs.flats = {false, false, true, false, false, true, false, false};
    level.harmony.keySigs.showKeySignature = false;
    level.displayFirstNote = false;
    // Uses both tonalities with different chords, so chord rows stored under the wrong tonality
    // would be noticed.
    setTonalities(level.harmony, QStringLiteral("1:4,30,104 2:1,13,16"));
}

// The bass note, then the chord's note names from the bass up: "E:C,E,G".
QString spelledIn(const THar_DBChord &chord, const TKey &key)
{
    TMidiPlayList notes;
    THarPureChordNotes::pureChordNotes(chord, key, notes);
    QStringList names;
    // Takes the octave digits out of the names, so "G#5" becomes "G#" and the octave chosen does
    // not matter.
    for (const TMidiPlayNote &note : notes)
        names.append(note.pitch().toString().remove(QRegularExpression(QStringLiteral("[0-9]"))));
    // The bass has to be taken before the sort, which loses the order of the notes. G#, B, E gives
    // "G#:B,E,G#". For a chord without notes value() returns an empty text instead of failing.
    const QString bass = names.value(0);
    std::sort(names.begin(), names.end());
    return bass + QLatin1Char(':') + names.join(u',');
}

} // namespace

class TstZDiaChoLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void storedDefaultsAreANewLevel();
    void rowWithoutFirstNoteColumnGivesIt();
    void suppliedLevels_data();
    void suppliedLevels();
    void check_data();
    void check();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-level")};
};

void TstZDiaChoLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString errors = loadHarmony(mDatabases.open());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstZDiaChoLevel::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstZDiaChoLevel::roundTrip_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("new level") << false;
    QTest::newRow("every column changed") << true;
}

// What is bound and written is what is read back, and the write replaces the level's
// earlier chord rows; MAJOR and MINOR follow the tonalities written.
void TstZDiaChoLevel::roundTrip()
{
    QFETCH(bool, changed);
    // The level's row exists before the write, along with a chord row for minor, chord 19. Neither
    // of the two levels written has that chord, so it would turn up in the comparison if the write
    // left it in place.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_DIACHO (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (%1, 2, 19)").arg(LevelNum)});
    QVERIFY(database.isOpen());

    TZDiaChoLevel written;
    written.topicNum = DiatonicTopicNum;
    if (changed)
        changeEverything(written);
    else
        setTonalities(written.harmony, QStringLiteral("1:1,10,13"));
    written.levelNum = LevelNum;
    written.valuesModified = true;
    written.childrenModified = true;
    TTaskResult result;
    QVERIFY2(written.writeDB(result, database, DiatonicTable), qPrintable(result.fullMessage()));

    TZDiaChoLevel read;
    // A level read in place of another keeps nothing of it.
    changeEverything(read);
    // In the changed row the object now holds just what was written, so a read that did nothing
    // might go unnoticed. All three namings on makes it differ from the written level there as
    // well.
    read.terminologies = {true, true, true};
    QVERIFY2(readDiatonicLevel(database, read, LevelNum, result), qPrintable(result.fullMessage()));
    QCOMPARE(levelText(read), levelText(written));
    // Packs the two flags into one number: 11 when both tonalities have chords, 10 when there is
    // major alone.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT MAJOR * 10 + MINOR FROM Z_DIACHO WHERE LEVEL_DEF_NUM = %1").arg(LevelNum))
                 .toInt(),
             changed ? 11 : 10);
}

// A row the database made holds what a new level holds.
void TstZDiaChoLevel::storedDefaultsAreANewLevel()
{
    // The insert names the level number only, so every other column gets the default of the table.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_DIACHO (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDiaChoLevel level;
    changeEverything(level);
    TTaskResult result;
    QVERIFY2(readDiatonicLevel(database, level, LevelNum, result), qPrintable(result.fullMessage()));
    // The defaults are kept twice, in the table and in the class, and this comparison fails if one
    // is changed without the other. A new level has no chords, so those set above must be gone
    // too.
    QCOMPARE(levelText(level), levelText(TZDiaChoLevel()));
}

// A level table without the first-note column reads as giving the first note.
void TstZDiaChoLevel::rowWithoutFirstNoteColumnGivesIt()
{
    // The statements run in order: the column has to be dropped before the row is inserted.
    // QUESTION_1 is set to 0 to give the row a value that can be recognised.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("ALTER TABLE Z_DIACHO DROP DISPLAY_FIRST_NOTE"),
                         QStringLiteral("INSERT INTO Z_DIACHO (LEVEL_DEF_NUM, QUESTION_1) VALUES (%1, 0)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDiaChoLevel level;
    // Starts from the opposite value, so the true expected below has to come from the read.
    level.displayFirstNote = false;
    TTaskResult result;
    QVERIFY2(readDiatonicLevel(database, level, LevelNum, result), qPrintable(result.fullMessage()));
    QVERIFY(level.displayFirstNote);
    // Shows that the row was really read and not replaced by a new level's values.
    QVERIFY(!level.questionTypes[0]);
}

void TstZDiaChoLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("tonalities");
    // The highest number of accidentals allowed, in sharps as well as flats. Every number from 0
    // up to it must be enabled as well.
    QTest::addColumn<int>("mostAccidentals");

    QTest::newRow("128001 primary triads in major") << 128001 << "1:1,10,13" << 1;
    QTest::newRow("128002 all triads in major") << 128002 << "1:1,4,7,10,13,16,19" << 2;
    QTest::newRow("128003 primary triads in minor") << 128003 << "2:1,10,13" << 1;
    QTest::newRow("128004 all triads in minor") << 128004 << "2:1,4,10,13,16,19,104" << 2;
    // Chords 1 to 3, 10 to 12 and 13 to 15 are three triads in their three positions, and 30 is
    // the dominant seventh, the same set in both tonalities.
    QTest::newRow("128005 inversions and V7")
        << 128005 << "1:1,2,3,10,11,12,13,14,15,30 2:1,2,3,10,11,12,13,14,15,30" << 3;
}

// Every diatonic chord level of the supplied syllabus may be practised, asks the chords its
// description names, in keys of no more accidentals than it says, and each of its chords is
// spelled in C major or A minor as the harmony books spell it (the bass, then the notes),
// with a Roman numeral for its tonality.
void TstZDiaChoLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, tonalities);
    QFETCH(int, mostAccidentals);

    // Expected spellings by chord number in the form spelledIn() returns: the bass, then the names
    // in alphabetical order. Chord 14 in C major has B in the bass, hence "B:B,D,G".
    static const QHash<int, QString> major{
        {1, "C:C,E,G"},  {2, "E:C,E,G"},  {3, "G:C,E,G"},  {4, "D:A,D,F"},  {7, "E:B,E,G"},
        {10, "F:A,C,F"}, {11, "A:A,C,F"}, {12, "C:A,C,F"}, {13, "G:B,D,G"}, {14, "B:B,D,G"},
        {15, "D:B,D,G"}, {16, "A:A,C,E"}, {19, "B:B,D,F"}, {30, "G:B,D,F,G"}};
    // In A minor the chords with the leading note have G#, as in 13 and 19, while chord 104 on the
    // third degree keeps G natural.
    static const QHash<int, QString> minor{
        {1, "A:A,C,E"},    {2, "C:A,C,E"},    {3, "E:A,C,E"},    {4, "B:B,D,F"},    {10, "D:A,D,F"},
        {11, "F:A,D,F"},   {12, "A:A,D,F"},   {13, "E:B,E,G#"},  {14, "G#:B,E,G#"}, {15, "B:B,E,G#"},
        {16, "F:A,C,F"},   {19, "G#:B,D,G#"}, {30, "E:B,D,E,G#"}, {104, "C:C,E,G"}};

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT TOPIC_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toInt(),
             DiatonicTopicNum);
    TZDiaChoLevel level;
    TTaskResult result;
    QVERIFY2(readDiatonicLevel(database, level, levelNum, result), qPrintable(result.fullMessage()));
    QVERIFY2(level.check().isEmpty(), qPrintable(level.check()));
    QVERIFY(level.questionTypes[0] && level.questionTypes[1]);
    // The expected texts list the chords in rising order, so the stored order is evened out first
    // and does not count.
    for (auto &tonality : level.harmony.tonalities())
        std::sort(tonality->chords.begin(), tonality->chords.end());
    QCOMPARE(tonalitiesOf(level.harmony), tonalities);
    // With 2 as the limit, indexes 0, 1 and 2 must be on and 3 to 7 off, so the test catches a key
    // too few as well as one too many.
    for (int count = 0; count <= 7; ++count) {
        QCOMPARE(level.harmony.keySigs.sharps[size_t(count)], count <= mostAccidentals);
        QCOMPARE(level.harmony.keySigs.flats[size_t(count)], count <= mostAccidentals);
    }

    for (const auto &tonality : level.harmony.tonalities()) {
        const bool isMinor = tonality->tonality == 2;
        // No accidentals, so the key is C major or A minor, the two keys the tables above are
        // written for.
        const TKey key(TTonality(tonality->tonality), 0, true);
        for (const int number : tonality->chords) {
            const THar_DBChord *chord = THarData::instance().chord(number);
            QVERIFY2(chord, qPrintable(QString::number(number)));
            // A chord number that is not in the table gives an empty expected text, so adding a
            // chord to a supplied level fails here until its spelling is added.
            QCOMPARE(spelledIn(*chord, key), (isMinor ? minor : major).value(number));
            TChordLabelOptions roman;
            roman.labelKind = TChordLabelOptions::lkSymbol;
            // A chord may have a numeral in one tonality and none in another, so the label is
            // asked for the tonality in which the level uses the chord.
            QVERIFY2(!chord->symbolTextFor(false, roman, tonality->tonality).isEmpty(), qPrintable(QString::number(number)));
        }
    }
}

void TstZDiaChoLevel::check_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<bool>("clef");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<bool>("keySig");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<QString>("message");

    QTest::newRow("valid") << "11" << true << "100" << true << "1:1,13" << "";
    // Everything else is absent too, and still the question type is what gets reported. The next
    // two rows each supply one more thing, which pins down the order: type, clef, then
    // terminology.
    QTest::newRow("no question type") << "00" << false << "000" << false << ""
                                      << "You must select at least one question type!";
    QTest::newRow("no clef") << "10" << false << "000" << false << "" << "You must select at least one clef!";
    QTest::newRow("no terminology") << "10" << true << "000" << false << ""
                                    << "You must select at least one chord terminology to use!";
    QTest::newRow("no key signature") << "10" << true << "001" << false << "1:1,13"
                                      << "You must select at least one key signature!";
    QTest::newRow("no tonality") << "10" << true << "010" << true << "" << "You must select at least one tonality!";
    // "2:" adds the minor tonality with an empty chord list, which is a different problem from
    // having no tonality at all.
    QTest::newRow("tonality without chords") << "01" << true << "010" << true << "1:1 2:"
                                             << "You haven't selected any chords for the tonality of Minor.";
    // Major has two chords and passes, so the message must name the tonality that falls short and
    // not just the first one.
    QTest::newRow("identify with one chord in a tonality")
        << "11" << true << "100" << true << "1:1,13 2:5"
        << "Because you have selected the Multiple Choice question type, you need to select at least two chords "
           "for the tonality Minor.";
    // The same single chord is enough once the identify type is off, as a written answer needs no
    // second chord to choose from.
    QTest::newRow("notate only with one chord") << "01" << true << "100" << true << "2:5" << "";
}

// The first problem of a level, in the order the editor reports them.
void TstZDiaChoLevel::check()
{
    QFETCH(QString, types);
    QFETCH(bool, clef);
    QFETCH(QString, terms);
    QFETCH(bool, keySig);
    QFETCH(QString, tonalities);
    QFETCH(QString, message);

    // A new level for each row, so the settings not named in the row are those of a new level.
    TZDiaChoLevel level;
    level.questionTypes = {types.at(0) == u'1', types.at(1) == u'1'};
    level.clefs.treble = clef;
    level.terminologies = {terms.at(0) == u'1', terms.at(1) == u'1', terms.at(2) == u'1'};
    // Zero accidentals has an entry in both lists, so both are set. Clearing them is enough to
    // leave no key signature, because a new level has none of the others on.
    level.harmony.keySigs.sharps[0] = keySig;
    level.harmony.keySigs.flats[0] = keySig;
    setTonalities(level.harmony, tonalities);
    QCOMPARE(level.check(), message);
}

// These tests deal with data only, so they run on a core application without a display.
QTEST_GUILESS_MAIN(TstZDiaChoLevel)
#include "tst_z_diacho_level.moc"
