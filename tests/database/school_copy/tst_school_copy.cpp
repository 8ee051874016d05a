#include "database/database/school_copy.h"

#include "core/task_result.h"
#include "packaged_progression_levels.h"
#include "packaged_scoring_bands.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

using namespace TPackagedProgressionLevels;
using namespace TPackagedScoringBands;

class TstSchoolCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scoringBandsAreTheSchoolsOrTheBuilds_data();
    void scoringBandsAreTheSchoolsOrTheBuilds();
    void progressionLevelsMendedOrTheSchools_data();
    void progressionLevelsMendedOrTheSchools();
    void rowsOfItsOwn_data();
    void rowsOfItsOwn();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("school-copy")};
    QStringList mBuildBands;
};

void TstSchoolCopy::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mBuildBands = TPackagedTestDatabase::rows(mDatabases.open(), BandRows);
    QCOMPARE(mBuildBands.size(), 7);
}

void TstSchoolCopy::scoringBandsAreTheSchoolsOrTheBuilds_data()
{
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<bool>("becomeTheBuilds");

    QStringList ownText = EarlierBands;
    ownText[2] = QStringLiteral("60|74|Well done");
    QTest::newRow("the five an earlier build supplied") << EarlierBands << true;
    QTest::newRow("five with a text of the school's own") << ownText << false;
    QTest::newRow("three of the school's own ranges")
        << QStringList{QStringLiteral("0|49|Try again"), QStringLiteral("50|89|Good"), QStringLiteral("90|100|Excellent")}
        << false;
    QTest::newRow("nine of the school's own ranges")
        << QStringList{QStringLiteral("0|9|Start again"),   QStringLiteral("10|19|Keep going"),
                       QStringLiteral("20|39|Keep practising"), QStringLiteral("40|49|Nearly there"),
                       QStringLiteral("50|64|Pass"),        QStringLiteral("65|74|Fair"),
                       QStringLiteral("75|84|Good"),        QStringLiteral("85|99|Very good"),
                       QStringLiteral("100|100|Excellent")}
        << false;
}

// The bands make one whole: a school's own set comes over as it is, with none of the build's
// bands among it, and the set an earlier build supplied becomes the build's.
void TstSchoolCopy::scoringBandsAreTheSchoolsOrTheBuilds()
{
    QFETCH(QStringList, bands);
    QFETCH(bool, becomeTheBuilds);

    const QSqlDatabase school = mDatabases.open(bandStatements(bands));
    QVERIFY(school.isOpen());
    QCOMPARE(TPackagedTestDatabase::rows(school, BandRows), bands);
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    TTaskResult result;
    QStringList report;
    QVERIFY2(TSchoolCopy::copy(result, school, fresh, report), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(fresh, BandRows), becomeTheBuilds ? mBuildBands : bands);
}

void TstSchoolCopy::progressionLevelsMendedOrTheSchools_data()
{
    QTest::addColumn<QStringList>("statements"); // on the school's copy of the packaged database
    QTest::addColumn<QStringList>("v65Levels");  // levels of the basic topic with V65 after the copy
    QTest::addColumn<bool>("lengthsMended");

    const QStringList build = TPackagedTestDatabase::rows(mDatabases.open(), V65Levels);
    QVERIFY(build.contains(QStringLiteral("157002")));
    QStringList withoutOwn = build;
    withoutOwn.removeOne(QStringLiteral("157002"));
    QTest::newRow("the levels an earlier build supplied") << EarlierLevels << build << true;
    QTest::newRow("a copy of the level an earlier build supplied")
        << EarlierLevels + QStringList{copyOfAddingIiAndVi(1000001)} << build + QStringList{QStringLiteral("1000001")}
        << true;
    QTest::newRow("chords and lengths of the school's own")
        << EarlierLevels
               + QStringList{QStringLiteral("INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) "
                                            "VALUES (157002, 1, 7)"),
                             QStringLiteral("UPDATE Z_ADVCHOPRO SET NUMBER_CHORD = 20")}
        << withoutOwn << false;
}

// The school's level rows come over, and those still holding what an earlier build supplied
// are mended by the build: V65 in "Adding ii and vi" and its copies, 16 as the advanced levels'
// length in chords. Rows of the school's own stay as they are.
void TstSchoolCopy::progressionLevelsMendedOrTheSchools()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, v65Levels);
    QFETCH(bool, lengthsMended);

    const QSqlDatabase school = mDatabases.open(statements);
    QVERIFY(school.isOpen());
    const QStringList schoolLengths = TPackagedTestDatabase::rows(school, AdvancedLengths);
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    const QStringList buildLengths = TPackagedTestDatabase::rows(fresh, AdvancedLengths);
    QVERIFY(schoolLengths != buildLengths);
    TTaskResult result;
    QStringList report;
    QVERIFY2(TSchoolCopy::copy(result, school, fresh, report), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(fresh, V65Levels), v65Levels);
    QCOMPARE(TPackagedTestDatabase::rows(fresh, AdvancedLengths), lengthsMended ? buildLengths : schoolLengths);
}

void TstSchoolCopy::rowsOfItsOwn_data()
{
    QTest::addColumn<QStringList>("statements"); // on the school's copy of the packaged database
    QTest::addColumn<bool>("holds");

    QTest::newRow("the packaged database") << QStringList() << false;
    QTest::newRow("another version number") << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759")}
                                            << false;
    QTest::newRow("an empty table the build lacks")
        << QStringList{QStringLiteral("CREATE TABLE SCHOOL_NOTES (NOTE_NUM INTEGER)")} << false;
    QTest::newRow("a user") << QStringList{QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES "
                                                          "(1100099, 0, 'kept')")}
                            << true;
    QTest::newRow("a supplied row changed")
        << QStringList{QStringLiteral("UPDATE G_SETTINGS SET REPORT_PAPER = 'A4'")} << true;
    QTest::newRow("a row in a table the build lacks")
        << QStringList{QStringLiteral("CREATE TABLE SCHOOL_NOTES (NOTE_NUM INTEGER)"),
                       QStringLiteral("INSERT INTO SCHOOL_NOTES (NOTE_NUM) VALUES (1)")}
        << true;
    QTest::newRow("a value in a column the build lacks")
        << QStringList{QStringLiteral("ALTER TABLE G_CLASS ADD SCHOOL_NOTE VARCHAR(20)"),
                       QStringLiteral("UPDATE G_CLASS SET SCHOOL_NOTE = 'Room 4'")}
        << true;
    QTest::newRow("a column the build lacks, empty")
        << QStringList{QStringLiteral("ALTER TABLE G_CLASS ADD SCHOOL_NOTE VARCHAR(20)")} << false;
}

// Whether replacing the school's database by the fresh one would lose anything.
void TstSchoolCopy::rowsOfItsOwn()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, holds);

    const QSqlDatabase school = mDatabases.open(statements);
    QVERIFY(school.isOpen());
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    TTaskResult result;
    bool found = !holds;
    QVERIFY2(TSchoolCopy::holdsRowsOfItsOwn(result, school, fresh, found), qPrintable(result.fullMessage()));
    QCOMPARE(found, holds);
}

QTEST_GUILESS_MAIN(TstSchoolCopy)
#include "tst_school_copy.moc"
