// The users of the demo school in People, in the main window signed in through the real
// login dialog to the local service: the teacher starts on People, makes a class, adds a
// student to it with New User and the password dialog, and that student then signs in with
// the password; the teacher adds a user and deletes it after the question; the administrator
// clears a student's practice, which the teacher's results menus never offer; the teacher
// types another student's login name, and one with a space, over a student's and moves on
// in the list: the box refuses each, and the list and the details both stay on the
// student typed over; the administrator and the teacher export the school's students from
// the users menu whoever is selected, the administrator among them. The rows are read back
// through the service. Each sign-in runs in a process of its own.

#include "people_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/users/admin_users_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <utility>

namespace KoldarMainPeopleUsersCases {

const TWindowStep::TStepVariables Steps("KD_PEOPLE_USERS");
// The class the student signs in with, from the rows the teacher stored.
constexpr char ClassVariable[] = "KD_PEOPLE_USERS_CLASS";

// Each test function's users of its own, so that none reads another's rows.
const TSignIn::TAccount Joiner{QStringLiteral("roadjoiner"), QStringLiteral("Joiner-Pass-42")};
const TSignIn::TAccount Leaver{QStringLiteral("roadleaver"), QStringLiteral("Leaver-Pass-42")};

// The stored user of the login name as "USER_NUM|CLASS_NUM|USER_ACCESS", and its classes in
// G_USER_CLASS after a '/', read through the connection; empty when there is no such user.
QString storedUser(const QSqlDatabase &database, const QString &loginName)
{
    const QStringList users = TSignIn::rowsOf(
        database, QStringLiteral("SELECT USER_NUM, CLASS_NUM, USER_ACCESS FROM G_USER WHERE UPPER(LOGIN_NAME) = '%1'")
                      .arg(loginName.toUpper()));
    if (users.isEmpty())
        return QString();
    const QStringList classes = TSignIn::rowsOf(
        database, QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1 ORDER BY CLASS_NUM")
                      .arg(users.constFirst().section(QLatin1Char('|'), 0, 0)));
    return users.join(QLatin1Char(';')) + QLatin1Char('/') + classes.join(QLatin1Char(','));
}

// The questions answered Yes in the step's process.
int yesAnswers = 0;
// The texts of the warning boxes of the step's process, for a step that expects them.
QStringList refusals;

// The sign-in's dialogs get their usual answers and the page's question that names
// questionText gets Yes (counted in yesAnswers); an error or warning box is answered and
// written to the step's output, so that the step goes on to fail where the road broke.
void answerBoxes(const QString &questionText)
{
    TScriptedAnswers::install([questionText](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && !questionText.isEmpty() && asking.text.contains(questionText)) {
            ++yesAnswers;
            return QMessageBox::Yes;
        }
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

using TPeopleRoad::TPeopleUser;

template<typename T>
T *child(const QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// Every class's users listed, and the user's row chosen as a click does.
void selectAmongAllClasses(TAdminUsersPage &users, int userNum)
{
    child<QAction>(users, "actionShowUsersAllClasses")->trigger();
    auto *list = child<TTableWidget>(users, "userList");
    const int row = list->rowOfValue(userNum);
    QVERIFY(row >= 0);
    list->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTRY_COMPARE(users.selectedUsers(), QList<int>{userNum});
}

class TstKoldarMainPeopleUsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherAddsAStudentWhoSignsIn();
    void teacherDeletesANewUser();
    void administratorClearsPractice();
    void teacherTypesARefusedLoginName();
    void staffExportTheStudentsWhoeverIsSelected_data();
    void staffExportTheStudentsWhoeverIsSelected();

private:
    void exportStudents(TKoldarMain &window, TPeopleUser &staff);
    void typeRefusedLoginNames(TKoldarMain &window, TPeopleUser &teacher);
    void addStudent(TKoldarMain &window, TPeopleUser &teacher);
    void signInAsStudent(TKoldarMain &window, TPeopleUser &student);
    void deleteUser(TKoldarMain &window, TPeopleUser &teacher);
    void clearPractice(TKoldarMain &window, TPeopleUser &administrator);
    // The demo school's account's own practice row, stored through the service; the error
    // when the service refuses it.
    QString storePractice(const TSignIn::TAccount &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPeopleUsers::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPeopleUsers::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPeopleUsers::teacherAddsAStudentWhoSignsIn()
{
    if (Steps.inWindowProcess()) {
        answerBoxes(QString());
        if (Steps.step() == QLatin1String("student"))
            Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleUsers::signInAsStudent);
        else
            Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleUsers::addStudent);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherAddsAStudentWhoSignsIn"), &output, teacher.loginName,
                       QStringLiteral("teacher")),
             "the teacher's window failed");

    // What the teacher stored, read through the service on a connection of the teacher's.
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("people-users-teacher"), QStringLiteral("DEMO"),
                                                          teacher.loginName, teacher.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    const QString stored = storedUser(database, Joiner.loginName);
    const QString classNum = stored.section(QLatin1Char('|'), 1, 1);
    QVERIFY2(classNum.toInt() >= 1000000, qPrintable(stored));
    // A student (0) of the new class and of it alone.
    QCOMPARE(stored.section(QLatin1Char('|'), 2), QStringLiteral("0/") + classNum);
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT COUNT(*) FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum)),
             QStringList{QStringLiteral("1")});
    database.close();

    // The student signs in with the password the teacher set.
    QProcessEnvironment more;
    more.insert(QStringLiteral("KD_PEOPLE_USERS_LOGIN"), Joiner.loginName);
    more.insert(QStringLiteral("KD_PEOPLE_USERS_PASSWORD"), Joiner.password);
    more.insert(QString::fromLatin1(ClassVariable), classNum);
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherAddsAStudentWhoSignsIn"), &output, QString(),
                       QStringLiteral("student"), more),
             "the new student's window failed");
}

void TstKoldarMainPeopleUsers::addStudent(TKoldarMain &window, TPeopleUser &teacher)
{
    TAdminClassesPage *page = TPeopleRoad::startedOnPeople(window);
    QVERIFY(page);
    TAdminUsersPage *users = page->usersPageWidget();
    const QSqlDatabase database = window.session().database();

    auto *newClass = child<QAbstractButton>(*page, "btnNewClass");
    QVERIFY(newClass && newClass->isEnabled());
    newClass->click();
    const int classNum = page->shownClass();
    QVERIFY(classNum >= 1000000);
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT CLASS_NAME FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum)),
             QStringList{page->newClassText()});
    // The users page lists the new class, empty so far.
    QTRY_COMPARE(users->currentClassFilter(), classNum);
    QCOMPARE(child<TTableWidget>(*users, "userList")->rowCount(), 0);

    const int userNum = TPeopleRoad::addUser(*users, teacher, Joiner);
    QVERIFY(userNum > 0);
    // Stored through the service at once: a student of the new class.
    QCOMPARE(storedUser(database, Joiner.loginName), QStringLiteral("%1|%2|0/%2").arg(userNum).arg(classNum));
    // The login name typed in lower case is stored in upper case, as the student import
    // stores the names of its file.
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM = %1").arg(userNum)),
             QStringList{Joiner.loginName.toUpper()});
    QCOMPARE(child<TTableWidget>(*users, "userList")->rowOfValue(userNum), 0);
    // The teacher may clear no results, from People's menu or the users page's.
    QVERIFY(!page->resultsMenuWidget()->isEnabled());
    QVERIFY(!users->resultsMenuWidget()->isEnabled());
    QVERIFY(!users->resultsMenuWidget()->menuAction()->isEnabled());
}

void TstKoldarMainPeopleUsers::signInAsStudent(TKoldarMain &window, TPeopleUser &student)
{
    Q_UNUSED(student)
    // The login dialog took the new student's password (the sign-in succeeded).
    const TUserPtr user = window.session().currentUser();
    QVERIFY(user);
    QCOMPARE(user->loginName.toLower(), Joiner.loginName);
    QCOMPARE(user->access, TUserAccessLevel::Student);
    QCOMPARE(user->classNum, qEnvironmentVariableIntValue(ClassVariable));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QVERIFY(!pages->toolBarAction(ADMIN_USER_CLASS));
}

void TstKoldarMainPeopleUsers::teacherDeletesANewUser()
{
    if (Steps.inWindowProcess()) {
        answerBoxes(QStringLiteral("Are you sure you wish to delete user"));
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleUsers::deleteUser);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherDeletesANewUser"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainPeopleUsers::deleteUser(TKoldarMain &window, TPeopleUser &teacher)
{
    TAdminClassesPage *page = TPeopleRoad::startedOnPeople(window);
    QVERIFY(page);
    TAdminUsersPage *users = page->usersPageWidget();
    const QSqlDatabase database = window.session().database();
    auto *list = child<TTableWidget>(*users, "userList");
    const int rowsBefore = list->rowCount();
    const int userNum = TPeopleRoad::addUser(*users, teacher, Leaver);
    QVERIFY(userNum > 0);
    QVERIFY2(storedUser(database, Leaver.loginName).startsWith(QString::number(userNum) + QLatin1Char('|')),
             qPrintable(storedUser(database, Leaver.loginName)));
    QCOMPARE(list->rowCount(), rowsBefore + 1);
    const QStringList othersBefore = TSignIn::rowsOf(
        database, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE USER_NUM <> %1 ORDER BY USER_NUM").arg(userNum));

    auto *remove = child<QToolButton>(*users, "btnDeleteUser");
    QVERIFY(remove && remove->isEnabled());
    const int asked = yesAnswers;
    remove->click();
    // Asked first (the script said Yes), then gone through the service, the others kept.
    QCOMPARE(yesAnswers, asked + 1);
    QCOMPARE(storedUser(database, Leaver.loginName), QString());
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT USER_NUM FROM G_USER ORDER BY USER_NUM")), othersBefore);
    QTRY_COMPARE(list->rowCount(), rowsBefore);
    QCOMPARE(list->rowOfValue(userNum), -1);
    QVERIFY2(teacher.boxes.isEmpty(), qPrintable(teacher.boxes.join(u'\n')));
    QVERIFY(!page->resultsMenuWidget()->isEnabled());
    QVERIFY(!users->resultsMenuWidget()->isEnabled());
}

void TstKoldarMainPeopleUsers::teacherTypesARefusedLoginName()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("warning")) {
                refusals.append(asking.text);
                return QMessageBox::Ok;
            }
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleUsers::typeRefusedLoginNames);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherTypesARefusedLoginName"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainPeopleUsers::typeRefusedLoginNames(TKoldarMain &window, TPeopleUser &)
{
    TAdminClassesPage *page = TPeopleRoad::startedOnPeople(window);
    QVERIFY(page);
    TAdminUsersPage *users = page->usersPageWidget();
    const QSqlDatabase database = window.session().database();
    auto *list = child<TTableWidget>(*users, "userList");
    auto *login = child<QLineEdit>(*users, "leLoginName");
    QVERIFY(list && login);
    const auto numberOf = [&database](const QString &loginName) {
        return storedUser(database, loginName).section(QLatin1Char('|'), 0, 0).toInt();
    };
    const int first = numberOf(QStringLiteral("student1"));
    const int second = numberOf(QStringLiteral("student2"));
    QVERIFY(first > 0 && second > 0);
    // A click on a user's row: that row alone selected and current.
    const auto click = [list](int userNum) {
        const int row = list->rowOfValue(userNum);
        QVERIFY(row >= 0);
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    click(first);
    QTRY_VERIFY_WITH_TIMEOUT(users->shownUser() == first && !users->isShowingUser(), 10000);
    const QString stored = storedUser(database, QStringLiteral("student1"));

    const QString taken = QStringLiteral("Please enter a different user name.\n\nThe user name that you have "
                                         "entered is already in use.");
    const QString plainOnly = QStringLiteral("Please enter a different user name.\n\nA user name may hold only the "
                                             "letters A to Z, the digits 0 to 9 and the signs . _ - @, without spaces.");
    for (const auto &[typed, refusal] : {std::pair{QStringLiteral("student2"), taken},
                                         std::pair{QStringLiteral("student one"), plainOnly},
                                         std::pair{QStringLiteral("o'neil;--"), plainOnly}}) {
        login->setFocus();
        login->selectAll();
        QTest::keyClicks(login, typed);
        const qsizetype before = refusals.size();
        click(second);
        QTRY_COMPARE_WITH_TIMEOUT(refusals.size(), before + 1, 10000);
        QCOMPARE(refusals.constLast(), refusal);
        // The list comes back to the user whose details the form still shows, as typed.
        QTRY_VERIFY_WITH_TIMEOUT(!users->isShowingUser(), 10000);
        QCOMPARE(users->shownUser(), first);
        QCOMPARE(list->currentRow(), list->rowOfValue(first));
        QCOMPARE(users->selectedUsers(), QList<int>{first});
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().constFirst().row(), list->rowOfValue(first));
        QCOMPARE(login->text().toUpper(), typed.toUpper());
    }
    // The name typed back, the move goes through; nothing refused was stored.
    login->selectAll();
    QTest::keyClicks(login, QStringLiteral("student1"));
    const qsizetype before = refusals.size();
    click(second);
    QTRY_VERIFY_WITH_TIMEOUT(users->shownUser() == second && !users->isShowingUser(), 10000);
    QCOMPARE(refusals.size(), before);
    QCOMPARE(storedUser(database, QStringLiteral("student1")), stored);
}

QString TstKoldarMainPeopleUsers::storePractice(const TSignIn::TAccount &student)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("people-users-student"), QStringLiteral("DEMO"),
                                                          student.loginName, student.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    if (!database.open())
        return database.lastError().text();
    QSqlQuery query(database);
    const bool written = query.exec(
        QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 114001, CURRENT_DATE "
                       "FROM G_USER WHERE LOGIN_NAME = '%1'")
            .arg(student.loginName));
    const QString error = written ? QString() : query.lastError().text();
    database.close();
    return error;
}

void TstKoldarMainPeopleUsers::administratorClearsPractice()
{
    if (Steps.inWindowProcess()) {
        answerBoxes(QStringLiteral("clear all the PRACTICE results"));
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleUsers::clearPractice);
        return;
    }
    const TSignIn::TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    const QString error = storePractice(student);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TSignIn::TAccount administrator = mDemo.accounts.value(QStringLiteral("Admin"));
    QVERIFY(!administrator.loginName.isEmpty());
    QProcessEnvironment more;
    more.insert(QStringLiteral("KD_PEOPLE_USERS_STUDENT"), student.loginName);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("administratorClearsPractice"), &output, administrator.loginName,
                       QString(), more),
             "the administrator's window failed");
}

void TstKoldarMainPeopleUsers::clearPractice(TKoldarMain &window, TPeopleUser &administrator)
{
    TAdminClassesPage *page = TPeopleRoad::startedOnPeople(window);
    QVERIFY(page);
    TAdminUsersPage *users = page->usersPageWidget();
    const QSqlDatabase database = window.session().database();
    const QString loginName = qEnvironmentVariable("KD_PEOPLE_USERS_STUDENT");
    const QString stored = storedUser(database, loginName);
    const int studentNum = stored.section(QLatin1Char('|'), 0, 0).toInt();
    QVERIFY2(studentNum > 0, qPrintable(stored));
    const QString practice = QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1").arg(studentNum);
    const QString othersPractice = QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM <> %1").arg(studentNum);
    QCOMPARE(TSignIn::rowsOf(database, practice), QStringList{QStringLiteral("1")});
    const QStringList others = TSignIn::rowsOf(database, othersPractice);

    // Every class's users, the student's row chosen as a click does.
    selectAmongAllClasses(*users, studentNum);
    QVERIFY(!QTest::currentTestFailed());
    // The administrator's results menus are open.
    QVERIFY(page->resultsMenuWidget()->isEnabled());
    QVERIFY(users->resultsMenuWidget()->isEnabled());
    auto *clear = child<QAction>(*users, "actionResClearUserAllPrac");
    QVERIFY(clear && users->resultsMenuWidget()->actions().contains(clear) && clear->isEnabled());
    const int asked = yesAnswers;
    clear->trigger();
    QCOMPARE(yesAnswers, asked + 1);
    QCOMPARE(TSignIn::rowsOf(database, practice), QStringList{QStringLiteral("0")});
    QCOMPARE(TSignIn::rowsOf(database, othersPractice), others);
    QVERIFY2(administrator.boxes.isEmpty(), qPrintable(administrator.boxes.join(u'\n')));
}

void TstKoldarMainPeopleUsers::staffExportTheStudentsWhoeverIsSelected_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("selected");
    QTest::newRow("administrator, self selected") << QStringLiteral("Admin") << QStringLiteral("Admin");
    QTest::newRow("teacher, the administrator selected") << QStringLiteral("Teacher") << QStringLiteral("Admin");
    QTest::newRow("teacher, a student selected") << QStringLiteral("Teacher") << QStringLiteral("Student");
}

void TstKoldarMainPeopleUsers::staffExportTheStudentsWhoeverIsSelected()
{
    if (Steps.inWindowProcess()) {
        answerBoxes(QString());
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleUsers::exportStudents);
        return;
    }
    QFETCH(QString, level);
    QFETCH(QString, selected);
    const TSignIn::TAccount staff = mDemo.accounts.value(level);
    QVERIFY(!staff.loginName.isEmpty());
    QProcessEnvironment more;
    more.insert(QStringLiteral("KD_PEOPLE_USERS_SELECTED"), mDemo.accounts.value(selected).loginName);
    more.insert(QStringLiteral("KD_PEOPLE_USERS_STUDENT"), mDemo.accounts.value(QStringLiteral("Student")).loginName);
    const QString file = mFolder.filePath(QStringLiteral("students-%1-%2.csv").arg(level, selected));
    QFile::remove(file);
    more.insert(QStringLiteral("KD_PEOPLE_USERS_FILE"), file);
    QString output;
    // The window's process runs this row alone.
    QVERIFY2(Steps.run(mDemo, mFolder,
                       QStringLiteral("staffExportTheStudentsWhoeverIsSelected:") + QString::fromUtf8(QTest::currentDataTag()),
                       &output, staff.loginName, QString(), more),
             "the staff member's window failed");
}

void TstKoldarMainPeopleUsers::exportStudents(TKoldarMain &window, TPeopleUser &staff)
{
    TAdminClassesPage *page = TPeopleRoad::startedOnPeople(window);
    QVERIFY(page);
    TAdminUsersPage *users = page->usersPageWidget();
    const QSqlDatabase database = window.session().database();
    const QString selectedLogin = qEnvironmentVariable("KD_PEOPLE_USERS_SELECTED");
    const int selectedNum = storedUser(database, selectedLogin).section(QLatin1Char('|'), 0, 0).toInt();
    QVERIFY2(selectedNum > 0, qPrintable(selectedLogin));

    selectAmongAllClasses(*users, selectedNum);
    QVERIFY(!QTest::currentTestFailed());

    // The users menu offers the export, which writes the school's students to the file chosen.
    auto *exportStudents = child<QAction>(*users, "actionExport");
    auto *menuButton = child<QToolButton>(*users, "btnMiscUserMenu");
    QVERIFY(exportStudents && menuButton && menuButton->isEnabled() && menuButton->menu()
            && menuButton->menu()->actions().contains(exportStudents));
    QVERIFY(exportStudents->isEnabled());
    const QString path = qEnvironmentVariable("KD_PEOPLE_USERS_FILE");
    QVERIFY(!path.isEmpty() && !QFile::exists(path));
    TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
    QStringList told;
    TScriptedAnswers::install([&told](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("information")) {
            told << asking.text;
            return int(QMessageBox::Ok);
        }
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return int(QMessageBox::Ok);
        }
        return TSignIn::usualAnswer(asking);
    });
    exportStudents->trigger();
    TFileChooser::clear();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().startsWith(QLatin1String("Students exported: ")), qPrintable(told.constFirst()));
    QVERIFY(told.constFirst().section(QLatin1Char(' '), -1).toInt() >= 2);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString written = QString::fromUtf8(file.readAll());
    const QString student = qEnvironmentVariable("KD_PEOPLE_USERS_STUDENT");
    QVERIFY2(written.contains(student, Qt::CaseInsensitive), qPrintable(written));
    QVERIFY2(staff.boxes.isEmpty(), qPrintable(staff.boxes.join(u'\n')));
}

} // namespace KoldarMainPeopleUsersCases

QTEST_MAIN(KoldarMainPeopleUsersCases::TstKoldarMainPeopleUsers)
#include "tst_koldar_main_people_users.moc"
