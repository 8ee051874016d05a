#pragma once

// What the road tests of the Courses and Tests pages share: the page of a tool bar button
// opened, a new course or test named and described, and the page's own modal dialogs worked
// while the button that opens them is clicked. Header-only; a test that includes it links the areas of the courses page.

#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "widget/controls/line_edit.h"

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

// New pressed on the page (the question whether to assign it to every class goes to the
// caller's answers): the new course or test, shown on the page, named and described as the
// user types them; its number, 0 when the page has no such action or shows no new one.
inline int newCourse(TAdminCoursesPage &page, const QString &name, const QString &description)
{
    const int before = page.shownCourse();
    auto *action = page.findChild<QAction *>(QStringLiteral("actionNewCourse"));
    auto *nameEdit = page.findChild<TLineEdit *>(QStringLiteral("courseName"));
    auto *descriptionEdit = page.findChild<QWidget *>(QStringLiteral("courseDesc"));
    if (!action || !action->isEnabled() || !nameEdit || !descriptionEdit)
        return 0;
    action->trigger();
    const int courseNum = page.shownCourse();
    if (courseNum < 1000000 || courseNum == before || !nameEdit->isEnabled())
        return 0;
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, name);
    QTest::keyClicks(descriptionEdit, description);
    return courseNum;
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
