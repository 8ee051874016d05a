#include "cloud_peer_school_copy.h"

#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

const QString BandRows = QStringLiteral("SELECT FROM_PERCENT, TO_PERCENT, BAND_TEXT FROM G_SCORING_BAND ORDER BY 1");

// The bands given as from|to|text, in place of those the copy holds.
QStringList schoolBands(const QStringList &bands)
{
    QStringList statements{QStringLiteral("DELETE FROM G_SCORING_BAND")};
    for (const QString &band : bands) {
        const QStringList parts = band.split(QLatin1Char('|'));
        statements << QStringLiteral("INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (%1, %2, '%3')")
                          .arg(parts.at(0), parts.at(1), parts.at(2));
    }
    return statements;
}

// The five bands supplied before the seven.
const QStringList FiveSupplied{QStringLiteral("0|39|Keep practising"), QStringLiteral("40|59|Fair"),
                               QStringLiteral("60|74|Good"), QStringLiteral("75|89|Very good"),
                               QStringLiteral("90|100|Excellent")};

} // namespace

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

    QStringList ownText = FiveSupplied;
    ownText[2] = QStringLiteral("60|74|Well done");
    QTest::newRow("the five an earlier build supplied") << FiveSupplied << true;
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

    const QSqlDatabase school = mDatabases.open(schoolBands(bands));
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
