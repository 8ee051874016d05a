#include "cloud_peer_school_copy.h"

#include "core/task_result.h"
#include "packaged_scoring_bands.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

using namespace TPackagedScoringBands;

class TstCloudPeerSchoolCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scoringBandsAreTheSchoolsOrTheBuilds_data();
    void scoringBandsAreTheSchoolsOrTheBuilds();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("school-copy")};
    QStringList mBuildBands;
};

void TstCloudPeerSchoolCopy::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mBuildBands = TPackagedTestDatabase::rows(mDatabases.open(), BandRows);
    QCOMPARE(mBuildBands.size(), 7);
}

void TstCloudPeerSchoolCopy::scoringBandsAreTheSchoolsOrTheBuilds_data()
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
void TstCloudPeerSchoolCopy::scoringBandsAreTheSchoolsOrTheBuilds()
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
    QVERIFY2(TCloudPeerSchoolCopy::copy(result, school, fresh, report), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(fresh, BandRows), becomeTheBuilds ? mBuildBands : bands);
}

QTEST_GUILESS_MAIN(TstCloudPeerSchoolCopy)
#include "tst_cloud_peer_school_copy.moc"
