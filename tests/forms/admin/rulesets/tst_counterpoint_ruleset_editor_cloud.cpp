// The counterpoint rule-set editor saving through the cloud stand-in as a teacher: what it
// stores, and what the user sees when the service cannot be reached.
#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include "ruleset_editor_cloud_checks.h"

#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// Each test function works on a rule set of its own.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000011, 'Refused species', 2, 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000012, 'Kept species', 2, 1)"),
};

} // namespace

class tst_CounterpointRulesetEditorCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void newAndCopySavedThroughTheService();
    void failedWriteKeepsTheChangeForTheNextScrape();
    void failedReadAtOpeningKeepsTheListedSets();

private:
    QSqlDatabase signIn() { return mStandIn.signIn(); }
    QString readValue(const QString &sql) { return mStandIn.readValue(sql); }

    TRulesetEditorStandIn mStandIn{QStringLiteral("cp-editor")};
};

void tst_CounterpointRulesetEditorCloud::initTestCase()
{
    QString error;
    QVERIFY2(mStandIn.start(Fixture, &error), qPrintable(error));
}

void tst_CounterpointRulesetEditorCloud::cleanup()
{
    // The scripted answers are queried before they are cleared, because clearing would drop what
    // is being asked about. The verdict comes last: a failing QVERIFY2 returns at once and would
    // skip the clearing and the dropping of connections, which the next function relies on.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    TRulesetEditorStandIn::dropConnections();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_CounterpointRulesetEditorCloud::cleanupTestCase()
{
    mStandIn.finish();
}

void tst_CounterpointRulesetEditorCloud::newAndCopySavedThroughTheService()
{
    const QSqlDatabase database = signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TAppSession session;
    session.setDatabase(database);
    TCounterpointRulesetEditor editor(&session, 1000, nullptr);
    auto *name = editor.findChild<TLineEdit *>(QStringLiteral("rulesetName"));
    editor.findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
    // Sets made by a user are expected at 1000000 or above, where the fixture rows also lie, while
    // the supplied set has number 1000.
    const int made = editor.selectedRulesetNum();
    QVERIFY(made >= 1000000);
    name->setText(QStringLiteral("Made in the cloud %1").arg(made));
    // The new name is read back only after the editor has closed, so closing has to store the
    // pending text. The editor is a local object and is used again further down.
    QVERIFY(closeEditor(&editor));
    // Three columns are joined into one string so that a single query checks them. For number
    // 1000013 the expected text would be "Made in the cloud 1000013/2/1": type 2 as in the fixture
    // rows, and editable.
    QCOMPARE(readValue(QStringLiteral("SELECT RULESET_NAME || '/' || RULESET_TYPE || '/' || EDITABLE FROM "
                                       "C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                            .arg(made)),
             QStringLiteral("Made in the cloud %1/2/1").arg(made));

    // A copy of the supplied set is written at once; the supplied one stays as it was.
    const QString supplied = readValue(
        QStringLiteral("SELECT RULESET_NAME || '/' || EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000"));
    auto *list = editor.findChild<TTableWidget *>(QStringLiteral("rulesetList"));
    // The row is looked up by its rule set number, since its position depends on the sets listed
    // before it.
    list->setCurrentCell(list->rowOfValue(1000), 0);
    QCOMPARE(editor.selectedRulesetNum(), 1000);
    editor.findChild<QToolButton *>(QStringLiteral("btnCopy"))->click();
    const int copied = editor.selectedRulesetNum();
    // A number different from the first one proves that the copy got a row of its own.
    QVERIFY(copied != made && copied >= 1000000);
    QCOMPARE(readValue(QStringLiteral("SELECT EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(copied)),
             QStringLiteral("1"));
    QCOMPARE(readValue(
                 QStringLiteral("SELECT RULESET_NAME || '/' || EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000")),
             supplied);
}

void tst_CounterpointRulesetEditorCloud::failedWriteKeepsTheChangeForTheNextScrape()
{
    // The check itself is a template shared between rule set editors; only the editor type and the
    // rule set number are chosen here.
    TRulesetEditorCloudChecks::failedWriteKeepsTheChangeForTheNextScrape<TCounterpointRulesetEditor>(mStandIn, 1000011);
}

void tst_CounterpointRulesetEditorCloud::failedReadAtOpeningKeepsTheListedSets()
{
    TRulesetEditorCloudChecks::failedReadAtOpeningKeepsTheListedSets<TCounterpointRulesetEditor>(mStandIn, 1000012, QStringLiteral("Kept species"));
}

QTEST_MAIN(tst_CounterpointRulesetEditorCloud)
#include "tst_counterpoint_ruleset_editor_cloud.moc"
