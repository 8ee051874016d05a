#pragma once

// What the road tests of People share: the user at the keyboard who types a password into
// the password dialog, and a new user made on the users page with New User, the names typed
// and the password set through that dialog, and People as a staff window starts on it. Header-only; a test that includes it links the
// areas of the users page.

#include "sign_in_support.h"

#include "application/startup/koldar_main.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/users/admin_users_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"

#include <QtGui/QAction>

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace TPeopleRoad {

// The user at the keyboard: besides signing in, types the password waiting in
// passwordToSet into the password dialog, twice, and presses OK.
class TPeopleUser : public TSignIn::TUser
{
public:
    explicit TPeopleUser(const TSignIn::TAccount &account)
        : TSignIn::TUser(account)
    {
    }

    QString passwordToSet;
    int passwordDialogs = 0;

protected:
    bool answer(QWidget *window) override
    {
        if (!fillPasswordDialog(window, passwordToSet))
            return false;
        ++passwordDialogs;
        return true;
    }
};

// New User on the users page, the names typed, the password set through the dialog: the
// page then stores the user; its number, 0 after a failed check.
inline int addUser(TAdminUsersPage &users, TPeopleUser &teacher, const TSignIn::TAccount &account)
{
    int userNum = 0;
    [&] {
        auto *newUser = users.findChild<QToolButton *>(QStringLiteral("btnNewUser"));
        QVERIFY(newUser && newUser->isEnabled());
        const int before = users.shownUser();
        newUser->click();
        QTRY_VERIFY_WITH_TIMEOUT(users.shownUser() > 0 && users.shownUser() != before && !users.isShowingUser(), 10000);
        userNum = users.shownUser();
        QCOMPARE(users.selectedUsers(), QList<int>{userNum});
        // Typed over what the new row shows (a new login name in capitals).
        const auto type = [&users](const char *name, const QString &text) {
            auto *field = users.findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY(field && field->isVisible() && field->isEnabled());
            field->selectAll();
            QTest::keyClicks(field, text);
            QVERIFY2(field->text().compare(text, Qt::CaseInsensitive) == 0, qPrintable(field->text()));
        };
        type("leLoginName", account.loginName);
        type("leFirstName", QStringLiteral("Road"));
        type("leLastName", account.loginName);
        auto *password = users.findChild<QAbstractButton *>(QStringLiteral("btnChangePassword"));
        QVERIFY(password && password->isVisible() && password->isEnabled());
        teacher.passwordToSet = account.password;
        const int dialogs = teacher.passwordDialogs;
        // The dialog runs while the click does; the user answers it.
        password->click();
        QCOMPARE(teacher.passwordDialogs, dialogs + 1);
        QVERIFY(teacher.passwordToSet.isEmpty());
        QCOMPARE(users.shownUser(), userNum);
    }();
    return QTest::currentTestFailed() ? 0 : userNum;
}

// Inside a staff window: People, on which the session started, with its users page
// showing; null after a failed check.
inline TAdminClassesPage *startedOnPeople(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    [&] { QVERIFY(pages && pages->currentPage()); }();
    if (!pages || !pages->currentPage())
        return nullptr;
    // Staff in a cloud session start on People, whose button is on the toolbar; the users
    // page has none, it shows inside People.
    [&] {
        QCOMPARE(pages->currentPage()->pageId(), int(ADMIN_USER_CLASS));
        QAction *button = pages->toolBarAction(ADMIN_USER_CLASS);
        QVERIFY(button && button->isVisible());
        QVERIFY(!pages->toolBarAction(ADMIN_USER));
    }();
    auto *page = qobject_cast<TAdminClassesPage *>(pages->currentPage());
    if (QTest::currentTestFailed() || !page)
        return nullptr;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible() && page->shownClass() > 0, 30000);
        QVERIFY(page->usersPageWidget() && page->usersPageWidget()->isVisible());
    }();
    return QTest::currentTestFailed() ? nullptr : page;
}

} // namespace TPeopleRoad
