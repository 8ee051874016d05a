#pragma once

// What the tests of both rule-set editors reach in an editor opened on a session: its list,
// name and description, tool buttons, what a rule set stores, and closing as the window's
// close button does.
#include "application/session/app_session.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/text_edit.h"
#include "widget/value/table_widget.h"

#include "close_editor.h"
#include "packaged_test_database.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <memory>

template<class Editor>
struct TRulesetEditorFixture
{
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<Editor> editor;

    template<class T = QWidget>
    T *child(const QString &name) const
    {
        return editor->template findChild<T *>(name);
    }
    TTableWidget *list() const { return child<TTableWidget>(QStringLiteral("rulesetList")); }
    TLineEdit *name() const { return child<TLineEdit>(QStringLiteral("rulesetName")); }
    TTextEdit *desc() const { return child<TTextEdit>(QStringLiteral("rulesetDesc")); }
    QToolButton *button(const char *objectName) const { return child<QToolButton>(QString::fromLatin1(objectName)); }
    QStringList listedNames() const
    {
        QStringList names;
        for (int row = 0; row < list()->rowCount(); ++row)
            names.append(list()->item(row, 0)->text());
        return names;
    }
    // The rules document stored for the rule set, parsed.
    QJsonObject storedRules(int number) const
    {
        return QJsonDocument::fromJson(
                   TPackagedTestDatabase::value(
                       database, QStringLiteral("SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                     .arg(number))
                       .toByteArray())
            .object();
    }
    bool close() const { return closeEditor(editor.get()); }
    // What the name field emits 500 ms after the last key.
    void emitNameEdited() const { QMetaObject::invokeMethod(name(), "textEditedDelayed"); }
};
