#pragma once

// What the road tests of the Library page share: the page opened from the tool bar with the
// library read and its recordings shown, statements run through the service as an account
// of the demo school, the first column of a query on the window's own connection, a file's
// bytes fetched again from the service's media store, the boxes a test looks at, the shown
// form of the notation editor, the librarian who answers the page's own dialogs, a new
// question made from the question list, the question editor on it, and a question written
// there. Header-only; a test that includes it links the areas of the page, the notation, file
// and question editors, the question list and the administration forms.

#include "sign_in_support.h"

#include "application/startup/koldar_main.h"
#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace TLibraryRoad {

// Library pressed on the window's tool bar: the page on show once it has read the library,
// else null with the reason warned of.
inline TAdminContentFilePage *openLibrary(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QAction *library = pages ? pages->toolBarAction(ADMIN_CONTENT_FILE) : nullptr;
    if (!library || !library->isVisible()) {
        qWarning("no Library button");
        return nullptr;
    }
    library->trigger();
    if (!QTest::qWaitFor(
            [pages] { return pages->currentPage() && pages->currentPage()->pageId() == ADMIN_CONTENT_FILE; }, 30000)) {
        qWarning("the Library page did not come up");
        return nullptr;
    }
    auto *page = qobject_cast<TAdminContentFilePage *>(pages->currentPage());
    // The page reads the library once the event loop runs.
    if (!page
        || !QTest::qWaitFor([page] { return TContentQuestionData::instance()->isLoaded() && !page->reloading(); },
                            60000)) {
        qWarning("the Library page did not read the library");
        return nullptr;
    }
    return page;
}

// The page's filter that shows recordings in the tree switched on; false when the page has
// none.
inline bool showRecordings(TAdminContentFilePage *page)
{
    auto *showAudio = page->findChild<QAction *>(QStringLiteral("actionShowAudio"));
    if (!showAudio)
        return false;
    if (!showAudio->isChecked())
        showAudio->trigger();
    return showAudio->isChecked();
}

// The first column of every row the query reads on the connection, trimmed; the error alone
// when it fails.
inline QStringList firstColumn(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList read;
    while (query.next())
        read.append(query.value(0).toString().trimmed());
    return read;
}

using TSignIn::throughService;

// The boxes a test looks at: not the notice of a machine without sound.
inline QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// The shown administration form that hosts a notation editor, if any.
inline TAdminFormGeneric *notationEditorForm()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *form = qobject_cast<TAdminFormGeneric *>(widget);
        if (form && form->isVisible() && qobject_cast<TNotationEditorUser *>(form->page()))
            return form;
    }
    return nullptr;
}

// The bytes of a library file, fetched again from the service's media store (its cache of
// them cleared first); error gets the failure.
inline QByteArray storedBytes(const TContentFilePtr &file, QString *error)
{
    TContentFileStore *store = TContentFileStore::global();
    if (!store) {
        *error = QStringLiteral("no content store");
        return {};
    }
    store->clearCache();
    TTaskResult result;
    QByteArray bytes;
    if (!store->getBlob(file->uuid, bytes, result))
        *error = result.fullMessage();
    return bytes;
}

// The user at work on the Library page, who accepts a new score's settings and closes each
// new item's details editor as they come up, counting both.
class TLibrarian : public TSignIn::TUser
{
public:
    using TSignIn::TUser::TUser;

    int settingsAccepted = 0;
    int detailsClosed = 0;

protected:
    bool answer(QWidget *window) override
    {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->inherits("TNotationEditorSettings")) {
            dialog->setProperty("answered", true);
            QTimer::singleShot(0, dialog, &QDialog::accept);
            ++settingsAccepted;
            return true;
        }
        auto *editor = qobject_cast<TContentFileEditor *>(window);
        if (!editor)
            return false;
        editor->setProperty("answered", true);
        QTimer::singleShot(0, editor, &QWidget::close);
        ++detailsClosed;
        return true;
    }
};

// In the question editor: the question named, made a presentation and given its
// instructions, as the teacher types them. The caller looks at QTest::currentTestFailed().
inline void fillPresentation(TAdminContentQuestion *editor, const QString &name, const QString &instructions)
{
    auto *nameEdit = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(nameEdit && nameEdit->isEnabled());
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, name);
    auto *presentation = editor->findChild<QRadioButton *>(QStringLiteral("questionTypePresentation"));
    QVERIFY(presentation && presentation->isEnabled());
    presentation->click();
    auto *text = editor->findChild<HtmlEditor *>(QStringLiteral("htmlEditor"));
    QVERIFY(text);
    QTest::keyClicks(text->textEdit(), instructions);
}

// New question pressed in the question list: the number of the new question, whose editor
// the window was asked for (the editor's save stores it); 0 when the list has no such action
// or asked for no editor.
inline int newQuestion(TAdminContentQuestionListPage &list)
{
    QSignalSpy requests(&list, &TAdminPage::showAdmin);
    auto *action = list.findChild<QAction *>(QStringLiteral("actionNewQuestion"));
    if (!action || !action->isEnabled())
        return 0;
    action->trigger();
    if (requests.isEmpty() || requests.constFirst().at(0).toInt() != ADMIN_CONTENT_QUESTION)
        return 0;
    const int questionNum = requests.constFirst().at(2).toInt();
    return questionNum >= 1000000 ? questionNum : 0;
}

// The question editor that the window shows over its pages on the question, once shown; null
// when another form or question comes up.
inline TAdminContentQuestion *questionEditor(TKoldarMain &window, int questionNum)
{
    if (!QTest::qWaitFor([&window] { return !window.formStack().isEmpty(); }, 30000))
        return nullptr;
    auto *editor = qobject_cast<TAdminContentQuestion *>(window.formStack().constLast());
    if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }, 30000))
        return nullptr;
    return editor->shownQuestionNum() == questionNum ? editor : nullptr;
}

// In the question editor that the window shows over its pages on the question: the question
// named, made a presentation and given its instructions, then the editor closed, which
// stores them; no box may come up. The caller looks at QTest::currentTestFailed() after it.
inline void writePresentation(TKoldarMain &window, int questionNum, const QString &name, const QString &instructions,
                              TSignIn::TUser &user)
{
    TAdminContentQuestion *editor = questionEditor(window, questionNum);
    QVERIFY(editor);
    fillPresentation(editor, name, instructions);
    if (QTest::currentTestFailed())
        return;
    user.boxes.clear();
    QTimer::singleShot(0, editor, &QWidget::close);
    QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty(), qPrintable(user.boxes.join(QLatin1Char('\n'))), 30000);
    QVERIFY2(user.boxes.isEmpty(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
}

} // namespace TLibraryRoad
