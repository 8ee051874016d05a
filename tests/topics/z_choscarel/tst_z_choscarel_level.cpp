/*
 * Tests that a level's chord list survives storage, and that the level's check refuses lists whose
 * questions would have no wrong answer to offer. Chord numbers are resolved against shared chord,
 * scale and relation instances, so a test fills those first, either from the packaged database or
 * from small fixtures. The tests on stored levels open a database with the rows they need, load
 * the reference data and only then read the level. The check test puts fixtures in place of the
 * reference data, so a test that runs after it has to load its own again.
 */
#include "topics/z_choscarel/z_choscarel_level.h"

#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/scale.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_choscarel_fixture.h"

#include <QtTest/QTest>

namespace {

constexpr int ChoScaRelTopicNum = 116;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_CHOSCAREL");
// The literal 1000001 repeats LevelNum. If only one of them changed, the tests would write and
// read a level other than the one whose row is inserted here.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_CHOSCAREL (LEVEL_DEF_NUM) VALUES (1000001)");

// Skipping empty parts makes "" an empty list; otherwise its single empty part would become the
// number 0. "30,29,28" gives 30, 29 and 28 in that order.
QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        numbers.append(item.toInt());
    return numbers;
}

// Joins in list order without sorting, so comparing the result also compares the order of the
// chords. An empty list gives an empty text, which the "none" row expects.
QString textOf(const QList<int> &numbers)
{
    QStringList items;
    for (const int number : numbers)
        items.append(QString::number(number));
    return items.join(u',');
}

} // namespace

class TstZChoScaRelLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void suppliedLevels_data();
    void suppliedLevels();
    void check_data();
    void check();
    void storedLevelWithoutDistractor();

private:
    // The chord and scale libraries and their relations as the packaged database holds them.
    bool readReferenceData(const QSqlDatabase &database);

    TPackagedTestDatabase mDatabases{QStringLiteral("choscarel")};
};

// A failure here makes Qt Test skip the test functions, so they need not repeat this check.
void TstZChoScaRelLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// Fills program-wide instances, which keep their contents from one test function to the next.
// Relations point to chords and scales, so they are read last. The && chain stops at the first
// failure, and the warning then shows the message of that read.
bool TstZChoScaRelLevel::readReferenceData(const QSqlDatabase &database)
{
    TTaskResult result;
    const bool read = TChordData::instance()->readDB(result, database) && TScaleData::instance()->readDB(result, database)
        && TChordScaleRelationData::instance()->readDB(result, database);
    if (!read)
        qWarning().noquote() << result.fullMessage();
    return read;
}

void TstZChoScaRelLevel::roundTrip_data()
{
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("stored");

    QTest::newRow("three chords in their order") << "30,29,28" << "30,29,28";
    QTest::newRow("one chord") << "47" << "47";
    QTest::newRow("none") << "" << "";
    // Chord 17 has relations; 1 and 99999 are no chords of the library.
    QTest::newRow("unknown numbers dropped") << "1,48,99999,17" << "48,17";
}

// The level's chords go to Z_CHOSCAREL_RELATION in order, and come back through a batch
// as relations of the program's data.
void TstZChoScaRelLevel::roundTrip()
{
    QFETCH(QString, chords);
    QFETCH(QString, stored);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    QVERIFY(readReferenceData(database));

    TZChoScaRelLevel written;
    // The relations have to be loaded by now, because a number without one does not reach the
    // table: 1,48,99999,17 is stored as 48,17.
    written.setChordNumbers(numbersOf(chords));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, LevelTable, result), qPrintable(result.fullMessage()));
    // The table is queried directly, so a mistake made alike in writing and reading cannot cancel
    // itself out.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CHORD_NUM FROM Z_CHOSCAREL_RELATION "
                                                                  "WHERE LEVEL_DEF_NUM = %1")
                                                       .arg(LevelNum))
                 .join(u','),
             stored);

    TZChoScaRelLevel read;
    // These chords are there to be replaced. A read that appended to the list, or left it alone
    // for a level without chords, would show 31 and 32 in the comparison below.
    read.setChordNumbers({31, 32});
    QVERIFY2(readTestLevel(database, read, LevelNum, ChoScaRelTopicNum, LevelTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(textOf(read.chordNumbers()), stored);
    // Compares pointers: the level has to hold the relations of the shared instance, not equal
    // copies of them.
    for (const auto &relation : read.relations)
        QCOMPARE(relation, TChordScaleRelationData::instance()->findRelation(relation->chord->chordNum));
}

void TstZChoScaRelLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("chords");
    // The scales the level's questions may name, by number.
    QTest::addColumn<QString>("scales");

    const QString iiVI = QStringLiteral("30,29,28");
    const QString diminished = QStringLiteral("31,32");
    const QString colours = QStringLiteral("48,36,61");
    const QString altered = QStringLiteral("45,57,47,46,43,55,34,63,44");
    QTest::newRow("ii-V-I") << 116001 << iiVI << "1,2,5,6,7,8,11,19";
    QTest::newRow("half-diminished and diminished") << 116002 << diminished << "9,16,21";
    QTest::newRow("Lydian and Phrygian colours") << 116003 << colours << "6,7,8,17";
    QTest::newRow("altered dominants") << 116004 << altered << "14,15,19,22";
    // The scales are the union of the four rows above. 6, 7 and 8 occur in the first and third
    // rows and 19 in the first and fourth, yet each is listed once.
    QTest::newRow("all") << 116005 << QStringList{iiVI, diminished, colours, altered}.join(u',')
                         << "1,2,5,6,7,8,9,11,14,15,16,17,19,21,22";
}

// The complete syllabus's levels hold the chords their descriptions name, whose scales are
// those the descriptions name, and pass the level's validation.
void TstZChoScaRelLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, chords);
    QFETCH(QString, scales);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QVERIFY(readReferenceData(database));
    // Syllabus and topic are joined into one text, so a single comparison shows that the level
    // belongs to syllabus 47 and topic 116.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/116"));

    TZChoScaRelLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, ChoScaRelTopicNum, LevelTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(textOf(level.chordNumbers()), chords);
    // Chords can share scales, and the relations follow the order of the chords, so the numbers
    // are gathered once each and then sorted to match the ascending list of the data row.
    QList<int> named;
    for (const auto &relation : level.relations) {
        for (const auto &scale : relation->scales) {
            if (!named.contains(scale->scaleNum))
                named.append(scale->scaleNum);
        }
    }
    std::sort(named.begin(), named.end());
    QCOMPARE(textOf(named), scales);
}

void TstZChoScaRelLevel::check_data()
{
    QTest::addColumn<QString>("chords"); // "number:scale digits" separated by spaces
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("validWhenEdited");

    QTest::newRow("two chords sharing one scale and differing in one") << "1:12 2:13" << true << true;
    QTest::newRow("two chords with the same scales") << "1:12 2:12" << false << false;
    QTest::newRow("one chord") << "1:123" << false << false;
    QTest::newRow("a chord without scales") << "1:12 2: 3:34" << false << false;
    // Chord 2 can be offered scale 2 as a wrong answer, but chord 1 has both scales, which leaves
    // nothing wrong to offer for it.
    QTest::newRow("a chord's scales among the other's") << "1:12 2:1" << false << false;
    // Chords 1 and 2 have the same scales, but scale 2 of chord 3 is a wrong answer for both, and
    // scale 1 is one for chord 3.
    QTest::newRow("chords on one scale beside another") << "1:1 2:1 3:2" << true << true;
    // Chord 1 holds every scale of the others: no other scale to offer beside its own,
    // though each of the others differs from some chord.
    QTest::newRow("a chord with every other chord's scales") << "1:123 2:12 3:23" << true << false;
    // Each chord lacks one scale that the others have: 3 for chord 1, 1 for chord 2 and 2 for
    // chord 3.
    QTest::newRow("each chord with a scale of its own") << "1:12 2:23 3:31" << true << true;
}

void TstZChoScaRelLevel::check()
{
    QFETCH(QString, chords);
    QFETCH(bool, valid);
    QFETCH(bool, validWhenEdited);
    // Compared in full with the text from check(), including the double space between the
    // sentences.
    const QString refused =
        QStringLiteral("Some of the chords that you have chosen have the same scale relationships, which will mean "
                       "that there is only one answer available.  You need to choose some more chords.");
    QList<TFixtureChord> fixtures;
    // "1:12" becomes chord 1 with scales 1 and 2. In "2:" the part after the colon is empty, which
    // makes a chord without scales.
    for (const QString &item : chords.split(u' ', Qt::SkipEmptyParts))
        fixtures.append(fixtureChord(item.section(u':', 0, 0).toInt(), item.section(u':', 1)));
    TZChoScaRelLevel level;
    setUpLevel(level, fixtures);
    // Makes sure the level took in each fixture chord; a dropped one would change the case that
    // the row tests.
    QCOMPARE(level.relations.size(), fixtures.size());
    QCOMPARE(level.check(), valid ? QString() : refused);
    // Only this flag changes between the two calls, so the row whose last two columns differ shows
    // that an edited level is judged more strictly.
    level.childrenModified = true;
    QCOMPARE(level.check(), validWhenEdited ? QString() : refused);

    TZChoScaRelLevel empty;
    QCOMPARE(empty.check(), QStringLiteral("You must select some chords!"));
}

// A stored level whose major chord (17) holds every scale of its other chords (28 and 21)
// loads without a problem and makes questions; once its chords are edited it is refused.
void TstZChoScaRelLevel::storedLevelWithoutDistractor()
{
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000001, 17)"),
         QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000001, 28)"),
         QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000001, 21)")});
    QVERIFY(database.isOpen());
    // The fixtures of check() may still be in the shared instances, so the packaged chords 17, 28
    // and 21 are loaded again before the level is read.
    QVERIFY(readReferenceData(database));
    TZChoScaRelLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, ChoScaRelTopicNum, LevelTable, result),
             qPrintable(result.fullMessage()));
    // The expected order is that of the INSERT statements, not that of the numbers.
    QCOMPARE(textOf(level.chordNumbers()), QStringLiteral("17,28,21"));
    QCOMPARE(level.levelError(), QString());
    // Setting the flag by hand takes the place of an edit. The chords stay as loaded, so the
    // refusal comes from the flag alone.
    level.childrenModified = true;
    QVERIFY(level.check().contains(QStringLiteral("only one answer available")));
}

QTEST_GUILESS_MAIN(TstZChoScaRelLevel)
#include "tst_z_choscarel_level.moc"
