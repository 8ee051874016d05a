#pragma once

// What the main window's class settings road tests share: pressing People on the toolbar, choosing
// a class of its list as a click does, and opening a page of its Class Settings menu on the
// window's form stack. Each step checks as it goes and returns nothing (or false) once a
// check has failed, so the test stops where the road broke.

#include "application/startup/koldar_main.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace TClassSettingsRoad {

// Presses the toolbar's People button and waits for its classes page to be the window's
// current page.
inline TAdminClassesPage *openPeople(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    [&] {
        QVERIFY(pages);
        QAction *button = pages->toolBarAction(ADMIN_USER_CLASS);
        QVERIFY(button && button->isVisible());
        button->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_USER_CLASS, 30000);
    }();
    if (QTest::currentTestFailed())
        return nullptr;
    auto *classes = qobject_cast<TAdminClassesPage *>(pages->currentPage());
    [&] { QVERIFY(classes); }();
    return QTest::currentTestFailed() ? nullptr : classes;
}

// Makes the class's row of the classes list current and the only one selected, as a click
// does, and waits until the page shows that class.
inline bool selectClass(TAdminClassesPage &classes, int classNum)
{
    [&] {
        auto *list = classes.findChild<TTableWidget *>(QStringLiteral("classList"));
        QVERIFY(list);
        const int row = list->rowOfValue(classNum);
        QVERIFY(row >= 0);
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTRY_COMPARE_WITH_TIMEOUT(classes.shownClass(), classNum, 30000);
    }();
    return !QTest::currentTestFailed();
}

// The Class Settings menu of the classes page; it must be enabled.
inline QMenu *classSettingsMenu(TAdminClassesPage &classes)
{
    auto *settings = classes.findChild<QToolButton *>(QStringLiteral("btnSettingsClassMenu"));
    [&] { QVERIFY(settings && settings->isEnabled() && settings->menu()); }();
    return QTest::currentTestFailed() ? nullptr : settings->menu();
}

// Chooses the menu's action, which must be there and enabled, and waits for the form it
// puts on the window's stack.
inline TAdminForm *openFrom(TKoldarMain &window, QMenu &menu, const char *actionName)
{
    QAction *action = nullptr;
    for (QAction *offered : menu.actions()) {
        if (offered->objectName() == QLatin1String(actionName))
            action = offered;
    }
    [&] {
        QVERIFY2(action && action->isEnabled(), actionName);
        action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    }();
    return QTest::currentTestFailed() ? nullptr : window.formStack().constLast();
}

} // namespace TClassSettingsRoad
