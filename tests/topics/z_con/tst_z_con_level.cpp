/*
 * Checks a concepts level against a packaged database: writing and reading its rows, its validity
 * check, and the drawing of concepts for questions. The concept list is loaded first, because
 * reading a level turns the stored numbers into concepts from that list. Concept numbers are
 * compared sorted, so neither the order of the rows nor that of the draw matters.
 */
#include "topics/z_con/z_con_level.h"

#include "content/reference/concept.h"
#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int ConTopicNum = 133;
constexpr int LevelNum = 1000001;
const QString ConTable = QStringLiteral("Z_CON");

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

class TstZConLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void check();
    void takeNextConceptAsksEachOncePerRound();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("con")};
};

void TstZConLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TConceptData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZConLevel::roundTrip_data()
{
    QTest::addColumn<QList<int>>("concepts");
    QTest::addColumn<QList<int>>("read");
    QTest::newRow("two concepts") << QList<int>{9, 1} << QList<int>{1, 9};
    // Both numbers are stored, but 4040 matches no concept, so reading gives 3 alone.
    QTest::newRow("a number not in the concept list") << QList<int>{3, 4040} << QList<int>{3};
    QTest::newRow("none") << QList<int>{} << QList<int>{};
}

// The level's concepts go to L_CONCEPT and come back through a batch, replacing earlier
// rows; numbers that have left the concept list are dropped when read.
void TstZConLevel::roundTrip()
{
    QFETCH(QList<int>, concepts);
    QFETCH(QList<int>, read);
    // The database starts with concept 7 already stored for the level. The written rows must
    // replace it, so a leftover 7 would fail the comparison of the stored numbers below.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_CON (LEVEL_DEF_NUM) VALUES (1000001)"),
                         QStringLiteral("INSERT INTO L_CONCEPT (LEVEL_DEF_NUM, CONCEPT_NUM) VALUES (1000001, 7)")});
    QVERIFY(database.isOpen());
    TZConLevel written;
    for (const int number : concepts) {
        // Only the number is filled in, which is enough for writing and allows numbers such as
        // 4040 that no real concept has.
        auto item = QSharedPointer<TConcept>::create();
        item->number = number;
        written.concepts.append(item);
    }
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, ConTable, result), qPrintable(result.fullMessage()));
    QList<int> stored;
    for (const QString &row : TPackagedTestDatabase::rows(
             database, QStringLiteral("SELECT CONCEPT_NUM FROM L_CONCEPT WHERE LEVEL_DEF_NUM = %1").arg(LevelNum)))
        stored.append(row.toInt());
    // The query has no ORDER BY, so the rows may come back in any order.
    QCOMPARE(sorted(stored), sorted(concepts));

    TZConLevel level;
    // The level that is read into is deliberately not fresh: it holds concept 2 and has already
    // drawn from its bag. Reading must replace the concept and leave the bag empty, or old
    // questions would affect the level just loaded.
    TConceptData::instance()->conceptsByNumbers(level.concepts, {2});
    QVERIFY(level.takeNextConcept());
    QVERIFY2(readTestLevel(database, level, LevelNum, ConTopicNum, ConTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(sorted(level.conceptNumbers()), read);
    QVERIFY(level.bag.isEmpty());
}

void TstZConLevel::check()
{
    TZConLevel level;
    // The check returns the message for the user, and an empty string when the level can be used.
    QCOMPARE(level.check(), QStringLiteral("You must select some terms!"));
    TConceptData::instance()->conceptsByNumbers(level.concepts, {4});
    QCOMPARE(level.check(), QString());
}

// Over several rounds on several seeds: each of three concepts once per round.
void TstZConLevel::takeNextConceptAsksEachOncePerRound()
{
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {2, 5, 9});
    // The level is kept across seeds. Each round draws three times from three concepts and so ends
    // with all of them asked, which lets the next seed start on a fresh round: 10 seeds of 3
    // rounds make 90 draws.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        for (int round = 0; round < 3; ++round) {
            QList<int> asked;
            for (int i = 0; i < 3; ++i) {
                const auto item = level.takeNextConcept();
                QVERIFY(item);
                asked.append(item->number);
            }
            QCOMPARE(sorted(asked), (QList<int>{2, 5, 9}));
        }
    }
    TZConLevel empty;
    // With no concepts to draw from, the result is a null pointer.
    QVERIFY(!empty.takeNextConcept());
}

void TstZConLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QList<int>>("concepts");
    QTest::newRow("pitch, rhythm and the staff") << 133001 << QList<int>{4, 7, 8, 9};
    QTest::newRow("keys and scales") << 133002 << QList<int>{1, 5};
    QTest::newRow("intervals and chords") << 133003 << QList<int>{2, 3};
    QTest::newRow("harmony and cadences") << 133004 << QList<int>{2, 6};
    // The expected numbers must be written in ascending order, since only the numbers read from
    // the level are sorted before the comparison.
    QTest::newRow("all concepts") << 133005 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
}

// The supplied syllabus's concepts levels hold concepts the drill can ask (one definition
// rated 1, seven others) and pass the level's check.
void TstZConLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QList<int>, concepts);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Joining both columns with a slash lets one query check syllabus and topic together. The 133
    // is the same number as ConTopicNum, which is passed to the reading below.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/133"));
    TZConLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, ConTopicNum, ConTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(sorted(level.conceptNumbers()), concepts);
    QCOMPARE(level.check(), QString());
    for (const auto &item : std::as_const(level.concepts))
        QCOMPARE(item->check(), QString());
}

QTEST_GUILESS_MAIN(TstZConLevel)
#include "tst_z_con_level.moc"
