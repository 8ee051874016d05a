#pragma once

#include "courses_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "packaged_test_database.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidgetItem>

#include <functional>
#include <memory>

// What the courses page's tests share: the program's settings, a session of an access
// level on the fixture database, the page, its tree as lines and selecting a row.
namespace CoursesPageSupport {

using Page = TAdminCoursesPage;

// User logins (so that access levels count) and the fixture's application.
inline void useApplication(int appNum = CoursesPageFixture::AppNum)
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(appNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = false;
    settings->mLtiSession = false;
    settings->publishSharedSettings();
}

inline std::unique_ptr<TAppSession> signIn(const QSqlDatabase &database, TUserAccessLevel access)
{
    auto session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    user.access = access;
    session->setCurrentUser(user, false, false);
    return session;
}

template<typename T>
T *child(const QWidget &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

inline TTreeWidget *tree(const Page &page)
{
    return child<TTreeWidget>(page, "courseList");
}

// The tree as lines: two blanks of indent for a course under its group row, the row's
// text, and its value after "#" for course rows.
inline QStringList outline(const QTreeWidget &list)
{
    QStringList lines;
    const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        const int value = item->data(0, Qt::UserRole).toInt();
        lines.append(QString(depth * 2, QLatin1Char(' ')) + item->text(0)
                     + (value > 0 ? QStringLiteral(" #%1").arg(value) : QString()));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        walk(list.topLevelItem(i), 0);
    return lines;
}

// Makes the course's row current as a click does; false when the tree has no such row.
inline bool selectCourse(Page &page, int courseNum)
{
    QTreeWidgetItem *row = tree(page)->findItem(courseNum, 0);
    if (!row)
        return false;
    tree(page)->setCurrentItem(row);
    return true;
}

// Makes the top-level group row of that text current.
inline bool selectGroup(Page &page, const QString &text)
{
    TTreeWidget *list = tree(page);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (row->childCount() > 0 && row->text(0) == text) {
            list->setCurrentItem(row);
            return true;
        }
    }
    return false;
}

// The stored name and group of a course, as "name|group".
inline QString storedNameGroup(const QSqlDatabase &database, int courseNum)
{
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT COURSE_NAME, GROUP_NAME FROM G_COURSE WHERE COURSE_NUM = %1").arg(courseNum));
    return rows.value(0);
}

} // namespace CoursesPageSupport
