// The part-writing rule-set editor saving through the cloud stand-in as the demo school's
// teacher: what it stores, what the service refuses, and what the user sees when a write,
// a commit or the read at opening fails.
#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include "ruleset_editor_cloud_checks.h"

#include <QtCore/QJsonDocument>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// Each test function works on a rule set of its own; a commit that would leave a rule set
// described "Refused at commit" fails.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000021, 'Refused harmony', 1, 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000022, 'Kept harmony', 1, 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000023, 'Committed harmony', 1, 1)"),
    QStringLiteral("CREATE EXCEPTION DEV_PWE_AT_COMMIT 'refused at commit by the test'"),
    QStringLiteral("CREATE TRIGGER DEV_PWE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                   "IF (EXISTS(SELECT 1 FROM C_PARWRI_RULESET WHERE RULESET_DESC = 'Refused at commit')) THEN "
                   "EXCEPTION DEV_PWE_AT_COMMIT; END"),
};

} // namespace

class tst_PartWritingRulesetEditorCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void newAndCopySavedThroughTheService();
    void doublingChangesOfANewSetShowAgainWhenReopened();
    void failedWriteKeepsTheChangeForTheNextScrape();
    void failedCommitKeepsTheChangeForTheNextScrape();
    void serviceRefusesTheSuppliedSetWhateverTheClientSends();
    void failedReadAtOpeningKeepsTheListedSets();

private:
    QSqlDatabase signIn() { return mStandIn.signIn(); }
    QString readValue(const QString &sql) { return mStandIn.readValue(sql); }

    TRulesetEditorStandIn mStandIn{QStringLiteral("pw-editor")};
};

// The fixture is loaded once here, not before each test. Qt Test runs none of the test functions
// if this check fails.
void tst_PartWritingRulesetEditorCloud::initTestCase()
{
    QString error;
    QVERIFY2(mStandIn.start(Fixture, &error), qPrintable(error));
}

// Runs after each test function has returned, so its editor, session and database handles are
// already destroyed when the connections are dropped.
void tst_PartWritingRulesetEditorCloud::cleanup()
{
    // The problems are read before clear() empties the queue, and checked last because a failing
    // QVERIFY2 returns at once: checked earlier, it would leave scripted answers and connections
    // to the next test.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    TRulesetEditorStandIn::dropConnections();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_PartWritingRulesetEditorCloud::cleanupTestCase()
{
    mStandIn.finish();
}

void tst_PartWritingRulesetEditorCloud::newAndCopySavedThroughTheService()
{
    const QSqlDatabase database = signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TAppSession session;
    session.setDatabase(database);
    TPartWritingRulesetEditor editor(&session, 1, nullptr);
    auto *name = editor.findChild<TLineEdit *>(QStringLiteral("rulesetName"));
    editor.findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
    // The number is taken from the selection because the test does not choose it. The later
    // queries and the expected name are built from it, so nothing depends on which number was
    // free.
    const int made = editor.selectedRulesetNum();
    QVERIFY(made >= 1000000);
    name->setText(QStringLiteral("Made in the cloud %1").arg(made));
    editor.findChild<QSpinBox *>(QStringLiteral("marking_vl_spin1"))->setValue(8);
    // The deduction is set in the rules model and the spin box above through its widget, so the
    // one save has to gather changes from both places.
    editor.rules()->rowForRule(QStringLiteral("4P11.01"))->deduction = 6;
    QVERIFY(closeEditor(&editor));
    // Joining the columns lets one comparison cover name, type and editable flag. For a set
    // numbered 1000030 the expected text is "Made in the cloud 1000030/1/1"; a NULL in any of the
    // columns would make the whole result NULL and fail.
    QCOMPARE(readValue(QStringLiteral("SELECT RULESET_NAME || '/' || RULESET_TYPE || '/' || EDITABLE FROM "
                                       "C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                            .arg(made)),
             QStringLiteral("Made in the cloud %1/1/1").arg(made));
    // An empty or malformed blob parses to an empty object, whose missing values compare unequal
    // below, so a bad save shows up as a failed comparison. The values must be JSON numbers: a
    // stored text "8" would not match.
    const QJsonObject stored =
        QJsonDocument::fromJson(
            readValue(QStringLiteral("SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(made)).toUtf8())
            .object();
    QCOMPARE(stored.value(QStringLiteral("marking")).toObject().value(QStringLiteral("vl_max1")), QJsonValue(8));
    QCOMPARE(stored.value(QStringLiteral("rule_settings"))
                 .toObject()
                 .value(QStringLiteral("4P11.01"))
                 .toObject()
                 .value(QStringLiteral("marks")),
             QJsonValue(6));

    // A copy of the supplied set is written at once; the supplied one stays as it was.
    const QString supplied = readValue(
        QStringLiteral("SELECT RULESET_NAME || '/' || EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1"));
    // The editor lives on the stack, so its widgets can still be driven after closing.
    auto *list = editor.findChild<TTableWidget *>(QStringLiteral("rulesetList"));
    list->setCurrentCell(list->rowOfValue(1), 0);
    // The copy button works on the selected rule set. Without this check a selection that had not
    // moved would copy the set made above, and the test would no longer cover the supplied one.
    QCOMPARE(editor.selectedRulesetNum(), 1);
    editor.findChild<QToolButton *>(QStringLiteral("btnCopy"))->click();
    const int copied = editor.selectedRulesetNum();
    // A copy that failed to move the selection would leave it at 1, which the lower bound catches;
    // the other half catches a selection that fell back to the set made earlier.
    QVERIFY(copied != made && copied >= 1000000);
    QCOMPARE(readValue(QStringLiteral("SELECT EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(copied)),
             QStringLiteral("1"));
    QCOMPARE(readValue(QStringLiteral("SELECT RULESET_NAME || '/' || EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1")),
             supplied);
}

// A new rule set's changes on the doubling page, a box, a box with dependants and a table
// cell, are saved through the service and shown again by an editor opened afresh.
void tst_PartWritingRulesetEditorCloud::doublingChangesOfANewSetShowAgainWhenReopened()
{
    // Only the number leaves the inner block. The first editor and session end with it, so the
    // second editor cannot show the changes from their memory.
    int made = 0;
    {
        const QSqlDatabase database = signIn();
        QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
        TAppSession session;
        session.setDatabase(database);
        TPartWritingRulesetEditor editor(&session, 1, nullptr);
        editor.findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
        made = editor.selectedRulesetNum();
        QVERIFY(made >= 1000000);
        editor.findChild<TLineEdit *>(QStringLiteral("rulesetName"))->setText(QStringLiteral("Doubled %1").arg(made));
        auto *root = editor.findChild<QCheckBox *>(QStringLiteral("opt_4P04_01_1"));
        auto *allOther = editor.findChild<QCheckBox *>(QStringLiteral("opt_4P04_02_2b"));
        // Both boxes must start checked, otherwise unchecking them would change nothing and the
        // test would prove nothing about saving.
        QVERIFY(root->isChecked());
        QVERIFY(allOther->isChecked());
        root->setChecked(false);
        allOther->setChecked(false);
        auto *table = editor.findChild<QTableView *>(QStringLiteral("opt_4P04_02_1b"));
        auto *model = qobject_cast<QStandardItemModel *>(table->model());
        // Row 1 is the first chord (row 0 holds the titles), column 2 its "V - I" cell.
        QStandardItem *cell = model->item(1, 2);
        QVERIFY(cell->isCheckable());
        QCOMPARE(cell->checkState(), Qt::Unchecked);
        cell->setCheckState(Qt::Checked);
        QVERIFY(closeEditor(&editor));
    }
    const QJsonObject rules =
        QJsonDocument::fromJson(
            readValue(QStringLiteral("SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(made)).toUtf8())
            .object()
            .value(QStringLiteral("rule_settings"))
            .toObject();
    // The object names map to the stored keys: opt_4P04_01_1 is option "1" of rule "4P04.01", and
    // opt_4P04_02_2b is option "2b" of "4P04.02". A cleared box is stored as the text "off", not
    // as a JSON false.
    QCOMPARE(rules.value(QStringLiteral("4P04.01")).toObject().value(QStringLiteral("1")), QJsonValue(QStringLiteral("off")));
    QCOMPARE(rules.value(QStringLiteral("4P04.02")).toObject().value(QStringLiteral("2b")), QJsonValue(QStringLiteral("off")));
    // The table is stored as one text with a line per row. Section 1 is the second line, matching
    // model row 1 below the titles. The whole line is compared, so a tick that also altered a
    // neighbouring cell would fail.
    QCOMPARE(rules.value(QStringLiteral("4P04.02")).toObject().value(QStringLiteral("1b")).toString().section(u'\n', 1, 1),
             QStringLiteral("I_!mix, I, on, on, on, on, off"));

    const QSqlDatabase database = signIn();
    TAppSession session;
    session.setDatabase(database);
    // The second constructor argument is the rule set to show, so no selection step is needed
    // before the checks.
    TPartWritingRulesetEditor editor(&session, made, nullptr);
    QCOMPARE(editor.selectedRulesetNum(), made);
    QVERIFY(!editor.findChild<QCheckBox *>(QStringLiteral("opt_4P04_01_1"))->isChecked());
    QVERIFY(!editor.findChild<QCheckBox *>(QStringLiteral("opt_4P04_02_2b"))->isChecked());
    // Box 2bi depends on 2b and must be disabled when 2b is loaded as off, not only when a user
    // clears it. Box 3b must stay enabled, which shows that the disabling does not spread too far.
    QVERIFY(!editor.findChild<QCheckBox *>(QStringLiteral("opt_4P04_02_2bi"))->isEnabled());
    QVERIFY(editor.findChild<QCheckBox *>(QStringLiteral("opt_4P04_02_3b"))->isEnabled());
    auto *model = qobject_cast<QStandardItemModel *>(
        editor.findChild<QTableView *>(QStringLiteral("opt_4P04_02_1b"))->model());
    QCOMPARE(model->item(1, 2)->checkState(), Qt::Checked);
    QVERIFY(closeEditor(&editor));
}

// The steps are in a shared template that takes the editor type. Rule set 1000021 is used by this
// test alone.
void tst_PartWritingRulesetEditorCloud::failedWriteKeepsTheChangeForTheNextScrape()
{
    TRulesetEditorCloudChecks::failedWriteKeepsTheChangeForTheNextScrape<TPartWritingRulesetEditor>(mStandIn, 1000021);
}

// The fixture's trigger fires only when the transaction commits, so the statements themselves go
// through and the refusal comes at the very end of the save.
void tst_PartWritingRulesetEditorCloud::failedCommitKeepsTheChangeForTheNextScrape()
{
    const QSqlDatabase database = signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TAppSession session;
    session.setDatabase(database);
    TPartWritingRulesetEditor editor(&session, 1000023, nullptr);
    // A new rule set and a change of the shown one go in the same save.
    editor.findChild<TTextEdit *>(QStringLiteral("rulesetDesc"))->setPlainText(QStringLiteral("Refused at commit"));
    editor.findChild<QSpinBox *>(QStringLiteral("marking_spelling_spin2"))->setValue(5);
    const QString countRows = QStringLiteral("SELECT COUNT(*) FROM C_PARWRI_RULESET");
    const QString rowsBefore = readValue(countRows);
    // The answer has to be queued before the click, because the error message is raised while
    // click() is still running.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    editor.findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
    // An empty queue shows that the message was really asked; the detail must then carry the
    // database's own exception text.
    QVERIFY(TScriptedAnswers::pending().isEmpty());
    QVERIFY2(TScriptedAnswers::asked().value(0).detail.contains(QStringLiteral("refused at commit by the test")),
             qPrintable(TScriptedAnswers::asked().value(0).detail));
    // Nothing was added; the shown rule set is still on show and still to be written.
    QCOMPARE(editor.selectedRulesetNum(), 1000023);
    // The new row and the change of the shown set share one transaction, so the refused commit
    // must undo the insert as well as the update.
    QCOMPARE(readValue(countRows), rowsBefore);
    QCOMPARE(readValue(QStringLiteral("SELECT COALESCE(RULESET_DESC, '') FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000023")),
             QString());
    // The modified flag has to survive the failure along with the new text, since it marks the
    // record as still to be written.
    const auto record = session.partWritingRulesets()->findByNum(1000023);
    QVERIFY(record->modified());
    QCOMPARE(record->description.text(), QStringLiteral("Refused at commit"));

    // The description must change before the next save, as the trigger would refuse the old text
    // again.
    editor.findChild<TTextEdit *>(QStringLiteral("rulesetDesc"))->setPlainText(QStringLiteral("Committed"));
    QVERIFY(closeEditor(&editor));
    QCOMPARE(readValue(QStringLiteral("SELECT RULESET_DESC FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000023")),
             QStringLiteral("Committed"));
    // The spin box was set to 5 before the failed commit and not touched since, so finding the
    // value in the blob proves that the pending change was kept and written by the later save.
    QVERIFY(readValue(QStringLiteral("SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000023"))
                .contains(QStringLiteral("\"spelling_max2\":5")));
}

void tst_PartWritingRulesetEditorCloud::serviceRefusesTheSuppliedSetWhateverTheClientSends()
{
    const QSqlDatabase database = signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TAppSession session;
    session.setDatabase(database);
    TPartWritingRulesetEditor editor(&session, 1, nullptr);
    const QString suppliedRow = QStringLiteral("SELECT RULESET_NAME || '/' || COALESCE(RULESET_DESC, '') || '/' || "
                                               "EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1");
    // Read before the record is altered, so the last comparison does not depend on the supplied
    // set's actual name or description.
    const QString before = readValue(suppliedRow);
    // A client that takes the supplied rule set for editable sends its update anyway.
    const auto supplied = session.partWritingRulesets()->findByNum(1);
    // Setting the flag on the session's record changes only the client's view; the stored row
    // keeps its own EDITABLE value. Marking the record modified makes the save include it.
    supplied->editable = true;
    supplied->description.setText(QStringLiteral("Changed by a client"));
    supplied->setModified();
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    // Closing saves first, and the refused save makes it return false. The detail checked next
    // holds the refusal's reason, which shows that the update was turned down for the rule set's
    // status and not for some unrelated error.
    QVERIFY(!closeEditor(&editor));
    QVERIFY2(TScriptedAnswers::asked().value(0).detail.contains(
                 QStringLiteral("Supplied rule sets and rule sets that are not editable may not be changed.")),
             qPrintable(TScriptedAnswers::asked().value(0).detail));
    QCOMPARE(readValue(suppliedRow), before);
}

// The set's name is passed with its number so that the shared steps can recognise it in the list.
void tst_PartWritingRulesetEditorCloud::failedReadAtOpeningKeepsTheListedSets()
{
    TRulesetEditorCloudChecks::failedReadAtOpeningKeepsTheListedSets<TPartWritingRulesetEditor>(mStandIn, 1000022, QStringLiteral("Kept harmony"));
}

// The macro supplies main() with the application object that the editor's widgets need. The moc
// include after it is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_PartWritingRulesetEditorCloud)
#include "tst_part_writing_ruleset_editor_cloud.moc"
