/*
 * Checks how settings of the program reach the drill code, which sees them through TDrillSettings
 * and its replaceable reader function. The tests write to the TProgramSettings singleton and then
 * look at TDrillSettings::current() or at a freshly made TDrill::SingingParams, whose stop delay
 * is taken from the setting at construction. The singleton and the reader are shared by all
 * functions here, so a test sets what it depends on and the ones that change the cloud flags or
 * the reader put them back.
 */
#include "application/settings/program_settings.h"
#include "core/drill_settings.h"
#include "core/json/json_value.h"
#include "topics/drill/drill_singing_params.h"

#include <QtTest/QtTest>

class tst_DrillSettingsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singingDelayFollowsTheSetting();
    void storedDelayWinsOverTheSetting();
    void scoreDisplayAndSuppliedContent_data();
    void scoreDisplayAndSuppliedContent();
    void applicationNumberFollowsTheProgram();
    void factoryValueWithoutReader();
};

void tst_DrillSettingsReader::singingDelayFollowsTheSetting()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDelayAfterStopMsecs = 1000;
    const TDrill::SingingParams before;

    settings->mDelayAfterStopMsecs = 2500;
    const TDrill::SingingParams after;
    QCOMPARE(after.delayAfterStopMsecs, 2500);
    // A record keeps the value it was made with.
    QCOMPARE(before.delayAfterStopMsecs, 1000);

    settings->mDelayAfterStopMsecs = 0;
    QCOMPARE(TDrill::SingingParams().delayAfterStopMsecs, 0);
    QCOMPARE(TDrillSettings::current().delayAfterStopMsecs, 0);
}

// A stored question read back keeps the delay it was asked with.
void tst_DrillSettingsReader::storedDelayWinsOverTheSetting()
{
    // 700 differs from both the stored 1800 and the factory 1000, so the results below show which
    // source supplied the delay.
    TProgramSettings::instance()->mDelayAfterStopMsecs = 700;
    const QJsonObject stored{{QStringLiteral("delayAfterStopMsecs"), 1800}, {QStringLiteral("numberOfNotes"), 4}};
    const auto params = jsonToValue<TDrill::SingingParams>(QJsonValue(stored));
    QCOMPARE(params.delayAfterStopMsecs, 1800);
    QCOMPARE(params.numberOfNotes, 4);

    // Without the key, the setting at the time of reading.
    const auto withoutKey = jsonToValue<TDrill::SingingParams>(QJsonValue(QJsonObject{{QStringLiteral("numberOfNotes"), 4}}));
    QCOMPARE(withoutKey.delayAfterStopMsecs, 700);
}

void tst_DrillSettingsReader::applicationNumberFollowsTheProgram()
{
    TProgramSettings *settings = TProgramSettings::instance();
    // Two numbers in turn show that the value is read again after a second initApplication, not
    // kept from the first.
    for (const int appNum : {2, 3}) {
        settings->initApplication(appNum, TProgramSettings::appNameFor(appNum));
        QCOMPARE(TDrillSettings::current().appNum, appNum);
    }
}

void tst_DrillSettingsReader::factoryValueWithoutReader()
{
    TProgramSettings::instance()->mDelayAfterStopMsecs = 300;
    // The program's reader comes back for the functions that follow.
    const TDrillSettings::Reader reader = TDrillSettings::setReader(nullptr);
    // The guard also runs when a failed check returns early, so the reader is put back in that
    // case too.
    const auto restore = qScopeGuard([reader] { TDrillSettings::setReader(reader); });
    QVERIFY(reader);
    // With no reader the 300 written above is ignored and the factory value of 1000 applies.
    QCOMPARE(TDrill::SingingParams().delayAfterStopMsecs, 1000);
}

// Supplied content is expected to be read locally when the database is in the cloud but supplied
// data is not loaded from there. With cloud true and suppliedFromCloud false the result is true; a
// local database gives false, as does loading from the cloud.
void tst_DrillSettingsReader::scoreDisplayAndSuppliedContent_data()
{
    QTest::addColumn<int>("scoreDisplay");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("suppliedFromCloud");
    QTest::addColumn<bool>("readLocally");

    QTest::newRow("local database") << 0 << false << false << false;
    QTest::newRow("cloud, supplied from the local copy") << 1 << true << false << true;
    QTest::newRow("cloud, supplied from the cloud") << 2 << true << true << false;
}

void tst_DrillSettingsReader::scoreDisplayAndSuppliedContent()
{
    QFETCH(int, scoreDisplay);
    QFETCH(bool, cloud);
    QFETCH(bool, suppliedFromCloud);
    QFETCH(bool, readLocally);

    TProgramSettings *settings = TProgramSettings::instance();
    settings->mScoreDisplay = scoreDisplay;
    settings->mDatabaseCloud = cloud;
    settings->mLoadSuppliedDataFromCloud = suppliedFromCloud;
    // The values are captured first and the cloud flags reset before the checks, because a failing
    // QCOMPARE returns at once and would leave the flags set for later tests.
    const TDrillSettings values = TDrillSettings::current();
    settings->mDatabaseCloud = false;
    settings->mLoadSuppliedDataFromCloud = false;
    QCOMPARE(values.scoreDisplay, scoreDisplay);
    QCOMPARE(values.readSuppliedLocally, readLocally);
}

QTEST_GUILESS_MAIN(tst_DrillSettingsReader)
#include "tst_drill_settings_reader.moc"
