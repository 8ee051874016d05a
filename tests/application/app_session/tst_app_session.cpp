#include "application/app_session.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

class TstAppSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rulesetsReloadWhenForcedOrEmpty();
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

QTEST_GUILESS_MAIN(TstAppSession)
#include "tst_app_session.moc"
