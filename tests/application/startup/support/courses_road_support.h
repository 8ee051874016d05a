#pragma once

// What the road tests of the Courses and Tests pages share: the page of a tool bar button
// opened, and the page's own modal dialogs worked while the button that opens them is
// clicked. Header-only; a test that includes it links the areas of the courses page.

#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <functional>

namespace TCoursesRoad {

// The page of the toolbar button, opened; null when the button or the page is missing.
inline TAdminCoursesPage *openPage(TMainPages &pages, int pageId, const QString &caption)
{
    QAction *button = pages.toolBarAction(pageId);
    if (!button || !button->isVisible() || button->text() != caption)
        return nullptr;
    button->trigger();
    QTest::qWaitFor([&pages, pageId] { return pages.currentPage() && pages.currentPage()->pageId() == pageId; },
                    30000);
    return qobject_cast<TAdminCoursesPage *>(pages.currentPage());
}

// Entries, timers, options and previews of the shown course: the page's own dialog of type T
// gets step once when it shows modally and is then closed as the user closes it, while
// button is clicked. False when no such dialog showed.
template<class T>
bool clickWhileOpen(QAbstractButton *button, const std::function<void(T *)> &step)
{
    bool stepped = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || stepped || !dialog->isVisible())
            return;
        stepped = true;
        step(dialog);
        dialog->close();
    });
    poll.start(20);
    button->click();
    poll.stop();
    return stepped;
}

} // namespace TCoursesRoad
