#include "topics/z_drusty/z_drusty_drill.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_drusty/z_drusty_level.h"

#include <QtTest/QTest>

#include <memory>

class TstZDruStyDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void noStyleWithFiles();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusty-drill")};
    TZDruStyLevel mLevel;
    std::unique_ptr<TZDruStyDrill> mDrill;
};

void TstZDruStyDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TDrumStyleData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstZDruStyDrill::init()
{
    mLevel.styles.fill(false);
    mLevel.accuracy = 2;
    mDrill = std::make_unique<TZDruStyDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

// A level without a style to ask fails generation with its own text.
void TstZDruStyDrill::noStyleWithFiles()
{
    QCOMPARE(mDrill->generateQuestion(),
             QStringLiteral("TZDruStyDrill.generateQuestion: No drumming styles with files to choose from."));
    QCOMPARE(mDrill->drillInfo(), QString());
}

QTEST_MAIN(TstZDruStyDrill)
#include "tst_z_drusty_drill.moc"
