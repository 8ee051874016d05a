#pragma once

// What the road tests of the Library page share: the page opened from the tool bar with the
// library read, statements run through the service as an account of the demo school, the
// first column of a query on the window's own connection, the boxes a test looks at and the
// shown form of the notation editor. Header-only; a test that includes it links the areas
// of the page, the notation editor and the administration forms.

#include "sign_in_support.h"

#include "application/startup/koldar_main.h"
#include "content/library/content_question_data.h"
#include "database/database/database.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QDebug>
#include <QtGui/QAction>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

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

// Runs the statements, each in a transaction of its own, and reads the rows of each select
// (as TSignIn::rowsOf gives them), through a connection of its own to the demo school's
// service as the account; error gets the first failure.
inline QStringList throughService(const TSignIn::TDemoSchool &demo, const TSignIn::TAccount &account,
                                  const QStringList &statements, QString *error)
{
    const QString name = QStringLiteral("library-road-service");
    QStringList rows;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              demo.peer->entryPoint().toString(), true);
        if (!database.open()) {
            *error = database.lastError().text();
        } else {
            for (const QString &sql : statements) {
                if (sql.startsWith(QLatin1String("SELECT"))) {
                    rows += TSignIn::rowsOf(database, sql);
                    continue;
                }
                QSqlQuery query(database);
                if (!database.transaction() || !query.exec(sql) || !database.commit()) {
                    *error = sql + QStringLiteral(": ") + query.lastError().text() + database.lastError().text();
                    break;
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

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

} // namespace TLibraryRoad
