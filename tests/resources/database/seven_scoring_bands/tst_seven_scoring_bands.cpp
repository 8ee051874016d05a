#include "packaged_scoring_bands.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtTest/QTest>

using namespace TPackagedScoringBands;

namespace {

QStringList replaced(QStringList bands, int index, const QString &band)
{
    bands[index] = band;
    return bands;
}

} // namespace

class TstSevenScoringBands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scriptChangesOnlyTheEarlierSuppliedBands_data();
    void scriptChangesOnlyTheEarlierSuppliedBands();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("seven-bands")};
    QStringList mBuildBands;
};

void TstSevenScoringBands::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mBuildBands = TPackagedTestDatabase::rows(mDatabases.open(), BandRows);
    QCOMPARE(mBuildBands.size(), 7);
}

void TstSevenScoringBands::scriptChangesOnlyTheEarlierSuppliedBands_data()
{
    QTest::addColumn<QStringList>("bands"); // empty: the bands of the build, as packaged
    QTest::addColumn<bool>("becomeTheBuilds");

    QTest::newRow("the five supplied before") << EarlierBands << true;
    QTest::newRow("the seven of the build") << QStringList() << false;
    QTest::newRow("a text of the school's own")
        << replaced(EarlierBands, 2, QStringLiteral("60|74|Well done")) << false;
    QTest::newRow("a text differing only in case")
        << replaced(EarlierBands, 1, QStringLiteral("40|59|fair")) << false;
    QTest::newRow("ranges of the school's own")
        << replaced(replaced(EarlierBands, 2, QStringLiteral("60|79|Good")), 3, QStringLiteral("80|89|Very good"))
        << false;
    QTest::newRow("the five supplied and one more") << EarlierBands + QStringList{QStringLiteral("101|120|Bonus")}
                                                    << false;
    QTest::newRow("four of the five") << EarlierBands.mid(0, 4) << false;
}

// A database whose bands are exactly the five supplied before gets the build's seven; any
// other set of bands stays as it is.
void TstSevenScoringBands::scriptChangesOnlyTheEarlierSuppliedBands()
{
    QFETCH(QStringList, bands);
    QFETCH(bool, becomeTheBuilds);

    QSqlDatabase database = mDatabases.open(bands.isEmpty() ? QStringList() : bandStatements(bands));
    QVERIFY(database.isOpen());
    const QStringList before = TPackagedTestDatabase::rows(database, BandRows);
    QCOMPARE(before, bands.isEmpty() ? mBuildBands : bands);
    QString error;
    QVERIFY2(TPackagedTestDatabase::runScript(database, kdTestPath(KD_SEVEN_BANDS_SCRIPT), &error), qPrintable(error));
    QCOMPARE(TPackagedTestDatabase::rows(database, BandRows), becomeTheBuilds ? mBuildBands : before);
}

QTEST_GUILESS_MAIN(TstSevenScoringBands)
#include "tst_seven_scoring_bands.moc"
