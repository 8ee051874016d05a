#include "application/app_session.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

class TstAppSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rulesetsReloadWhenForcedOrEmpty();
    void scoringBandsReadOnFirstUseAndAgainAfterAFailure();
};

void TstAppSession::rulesetsReloadWhenForcedOrEmpty()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open(
        {QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULES_BLOB) VALUES (1000000, 'A', '{}')")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    TTaskResult result;
    QVERIFY2(session.reloadPartWritingRulesets(result, false), qPrintable(result.fullMessage()));
    const qsizetype count = session.partWritingRulesets().size();
    QVERIFY(session.partWritingRulesets().findByNum(1000000));

    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME) VALUES (1000001, 'B')")));
    // Held rule sets are kept until a forced reload.
    QVERIFY(session.reloadPartWritingRulesets(result, false));
    QCOMPARE(session.partWritingRulesets().size(), count);
    QVERIFY(session.reloadPartWritingRulesets(result, true));
    QCOMPARE(session.partWritingRulesets().size(), count + 1);
    session.partWritingRulesets().clear();
    QVERIFY(session.reloadPartWritingRulesets(result, false));
    QCOMPARE(session.partWritingRulesets().size(), count + 1);
}

void TstAppSession::scoringBandsReadOnFirstUseAndAgainAfterAFailure()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open({QStringLiteral("DROP TABLE G_SCORING_BAND")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G_SCORING_BAND")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to read scoring bands .*G_SCORING_BAND")));
    QVERIFY(session.scoringBands().isEmpty());

    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("CREATE TABLE G_SCORING_BAND (FROM_PERCENT INTEGER NOT NULL PRIMARY KEY, "
                                 "TO_PERCENT INTEGER NOT NULL, BAND_TEXT VARCHAR(100) DEFAULT '' NOT NULL)")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (0, 100, 'Done')")));
    // The failed read is tried again on the next request.
    QCOMPARE(session.scoringBands().bandText(50), QStringLiteral("Done"));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_SCORING_BAND")));
    // Once read, the bands are kept.
    QCOMPARE(session.scoringBands().size(), 1);
}

QTEST_GUILESS_MAIN(TstAppSession)
#include "tst_app_session.moc"
