#pragma once

// Checks of what both rule-set editors do alike when the cloud stand-in fails them, run by
// each editor's own cloud test.
#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"

#include "close_editor.h"
#include "ruleset_editor_stand_in.h"

#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

namespace TRulesetEditorCloudChecks {

// The service is gone while the rule set is saved: nothing is written, the record stays to
// be written, and the next scrape, signed in again, writes it.
template<class Editor>
void failedWriteKeepsTheChangeForTheNextScrape(TRulesetEditorStandIn &standIn, int number)
{
    QSqlDatabase database = standIn.signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TAppSession session;
    session.setDatabase(database);
    Editor editor(&session, number, nullptr);
    QCOMPARE(editor.selectedRulesetNum(), number);
    editor.template findChild<TTextEdit *>(QStringLiteral("rulesetDesc"))->setPlainText(QStringLiteral("Second try"));

    QVERIFY(standIn.stop());
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    QVERIFY(!closeEditor(&editor));
    QVERIFY(TScriptedAnswers::pending().isEmpty());
    QString error;
    QVERIFY2(standIn.serveAgain(&error), qPrintable(error));
    QCOMPARE(standIn.readValue(QStringLiteral("SELECT COALESCE(RULESET_DESC, '') || '/' || COALESCE(RULES_BLOB, '') "
                                              "FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                   .arg(number)),
             QStringLiteral("/"));
    QVERIFY(session.partWritingRulesets()->findByNum(number)->modified());

    database = standIn.signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    session.setDatabase(database);
    QVERIFY(closeEditor(&editor));
    QCOMPARE(standIn.readValue(
                 QStringLiteral("SELECT RULESET_DESC FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(number)),
             QStringLiteral("Second try"));
}

// The service is gone when the editor re-reads the stored rule sets: the error is shown and
// the rule sets read before stay listed.
template<class Editor>
void failedReadAtOpeningKeepsTheListedSets(TRulesetEditorStandIn &standIn, int number, const QString &name)
{
    const QSqlDatabase database = standIn.signIn();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TAppSession session;
    session.setDatabase(database);
    QVERIFY(session.reloadPartWritingRulesets(true));
    QVERIFY(session.partWritingRulesets()->findByNum(number));
    const qsizetype listed = session.partWritingRulesets()->size();

    QVERIFY(standIn.stop());
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't read the stored rulesets.")});
    {
        Editor editor(&session, number, nullptr);
        QVERIFY(TScriptedAnswers::pending().isEmpty());
        QCOMPARE(session.partWritingRulesets()->size(), listed);
        QCOMPARE(editor.selectedRulesetNum(), number);
        QCOMPARE(editor.template findChild<TLineEdit *>(QStringLiteral("rulesetName"))->text(), name);
    }
    QString error;
    QVERIFY2(standIn.serveAgain(&error), qPrintable(error));
}

} // namespace TRulesetEditorCloudChecks
