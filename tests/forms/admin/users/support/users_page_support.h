#pragma once

#include "users_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/users/admin_users_page.h"
#include "packaged_test_database.h"
#include "widget/value/table_widget.h"

#include <QtCore/QStringList>
#include <QtCore/QItemSelectionModel>
#include <QtTest/QTest>

#include <memory>

// What the users page's tests share: the program's settings, a session signed in as one of
// the fixture's users, the page, its list as texts and choosing rows as the mouse does.
namespace UsersPageSupport {

using Page = TAdminUsersPage;

// User logins (so that access levels count), the fixture's application, no cloud and no
// LMS launch.
inline void useApplication(int securityLevel = 2)
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(UsersPageFixture::AppNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = securityLevel;
    settings->mDatabaseCloud = false;
    settings->mDeleteFrozenUsers = false;
    settings->mLtiSession = false;
    settings->mLtiLaunch = TLtiLaunch();
    settings->mFormsOnlyLoginName = false;
    settings->publishSharedSettings();
}

// A session on the database whose signed-in user is the fixture's user of that number, as
// the database holds it.
inline std::unique_ptr<TAppSession> signIn(const QSqlDatabase &database, int userNum)
{
    auto session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    if (!session->reloadUsers(true, -1))
        return {};
    const TUserPtr user = session->users().findUser(userNum);
    if (user)
        session->setCurrentUser(*user, false, false);
    return session;
}

template<typename T>
T *child(const QWidget &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

inline TTableWidget *list(const Page &page)
{
    return child<TTableWidget>(page, "userList");
}

inline QStringList listTexts(const Page &page)
{
    QStringList texts;
    const TTableWidget *table = list(page);
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return texts;
}

// Makes the user's row current and the only one selected, as a click does; with add the
// row joins the selection (or leaves it when it was selected), as a Ctrl-click does. False
// when the list has no such row.
inline bool clickUser(Page &page, int userNum, bool add = false)
{
    TTableWidget *table = list(page);
    const int row = table->rowOfValue(userNum);
    if (row < 0)
        return false;
    const QModelIndex index = table->model()->index(row, 0);
    if (add)
        table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    else
        table->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

inline QString stored(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::rows(database, sql).join(QLatin1Char(';'));
}

} // namespace UsersPageSupport
