// The demo school in the main window: the assistant, signed in through the real login
// dialog to the local service, presses People, shows a student of the embedded users page,
// edits the student's first name and moves on to another student; the service then holds
// the new name. The sign-in runs in a process of its own.

#include "class_settings_road_support.h"
#include "sign_in_support.h"
#include "usual_boxes_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/users/user.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/users/admin_users_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

namespace {

const TWindowStep::TStepVariables Steps("KD_PEOPLE_ASSISTANT");

QString storedFirstName(const QSqlDatabase &database, int userNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT '[' || COALESCE(FIRST_NAME, '') || ']' FROM G_USER WHERE USER_NUM = %1")
                        .arg(userNum))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

// The number of the user of the login name in the session's list; 0 when it is not there.
int userNumOf(const TAppSession &session, const QString &loginName)
{
    for (const TUserPtr &user : session.users()) {
        if (user->loginName.compare(loginName, Qt::CaseInsensitive) == 0)
            return user->userNum;
    }
    return 0;
}

// Makes the user's row of the list current and the only one selected, as a click does.
bool clickUser(TAdminUsersPage &page, int userNum)
{
    auto *list = page.findChild<TTableWidget *>(QStringLiteral("userList"));
    const int row = list ? list->rowOfValue(userNum) : -1;
    if (row < 0)
        return false;
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

} // namespace

class TstKoldarMainPeopleAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void assistantEditsAStudent();

private:
    void editStudent(TKoldarMain &window, TSignIn::TUser &assistant);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPeopleAssistant::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPeopleAssistant::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPeopleAssistant::assistantEditsAStudent()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleAssistant::editStudent,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount assistant = mDemo.accounts.value(QStringLiteral("Assistant"));
    QVERIFY(!assistant.loginName.isEmpty());
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("assistantEditsAStudent"), &output, assistant.loginName),
             "the assistant's window failed");
}

void TstKoldarMainPeopleAssistant::editStudent(TKoldarMain &window, TSignIn::TUser &)
{
    TAdminClassesPage *classes = TClassSettingsRoad::openPeople(window);
    QVERIFY(classes);
    QTRY_VERIFY_WITH_TIMEOUT(classes->usersPageWidget() != nullptr, 30000);
    TAdminUsersPage &users = *classes->usersPageWidget();
    users.findChild<QAction *>(QStringLiteral("actionShowUsersAllClasses"))->trigger();

    const int student = userNumOf(window.session(), QStringLiteral("student1"));
    const int other = userNumOf(window.session(), QStringLiteral("student2"));
    QVERIFY(student > 0 && other > 0);
    QVERIFY(clickUser(users, student));
    QTRY_COMPARE_WITH_TIMEOUT(users.shownUser(), student, 30000);
    auto *firstName = users.findChild<QLineEdit *>(QStringLiteral("leFirstName"));
    QVERIFY(firstName && firstName->isEnabled());
    firstName->setText(QStringLiteral("Samuel"));
    QVERIFY(clickUser(users, other));
    QTRY_COMPARE_WITH_TIMEOUT(users.shownUser(), other, 30000);
    QCOMPARE(storedFirstName(window.session().database(), student), QStringLiteral("[Samuel]"));
}

QTEST_MAIN(TstKoldarMainPeopleAssistant)
#include "tst_koldar_main_people_assistant.moc"
