// The demo school in the main window: signed in through the real login dialog to the local
// service, a student types a first name holding tags in Settings > "Change your details",
// which the status line then shows as typed, not as italics; a test named with tags shows
// as typed in the student's Home tree and, once started, in the header of the activity
// toolbar; and after the sign-in of a student an error box ends with the sentence that
// sends the user to an instructor, after that of a teacher it does not. Each sign-in runs
// in a process of its own.

#include "people_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "core/task_result.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/pages/frm_change_details.h"
#include "forms/admin/users/admin_users_page.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/message_routines.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocumentFragment>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_NAMES");

const QString TaggedName = QStringLiteral("<i>Ann</i>");
// The demo school's test, renamed by the outer process as a teacher may name it.
const QString SchoolTest = QStringLiteral("Theory Check");
const QString TaggedTest = QStringLiteral("Term 1 Test & <b>7B</b>");

// Plays the student: the first "Change your details" gets the tagged first name and is
// closed with the window's close button, which saves it.
class TNameTyper : public TSignIn::TUser
{
public:
    using TUser::TUser;

    bool typed = false;

private:
    bool answer(QWidget *window) override
    {
        auto *dialog = qobject_cast<TfrmChangeDetails *>(window);
        if (!dialog)
            return false;
        window->setProperty("answered", true);
        auto *firstName = dialog->findChild<QLineEdit *>(QStringLiteral("leFirstName"));
        if (firstName && firstName->isEnabled()) {
            firstName->setText(TaggedName);
            typed = true;
        }
        dialog->close();
        return true;
    }
};

// The label draws its text as typed: the tags take their room on the line, as rich text
// they would take none.
bool drawnAsTyped(const QLabel &label)
{
    return label.sizeHint().width() - 2 * label.margin() >= label.fontMetrics().horizontalAdvance(label.text());
}

// The status line's label that names the user.
QLabel *userLabel(TKoldarMain &window)
{
    for (QLabel *label : window.statusBar()->findChildren<QLabel *>()) {
        if (label->text().contains(QLatin1String("User: ")))
            return label;
    }
    return nullptr;
}

} // namespace

class TstKoldarMainNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void studentTypesANameWithTags();
    void teacherDeletesAUserNamedWithTags();
    void studentSeesATestNamedWithTags();
    void errorBoxSaysWhomToAsk_data();
    void errorBoxSaysWhomToAsk();

private:
    void typeName(TKoldarMain &window, TNameTyper &student);
    void deleteTaggedUser(TKoldarMain &window, TPeopleRoad::TPeopleUser &teacher);
    void startTaggedTest(TKoldarMain &window, TSignIn::TUser &student);
    void failOnce(TKoldarMain &window, TSignIn::TUser &user);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainNames::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainNames::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainNames::studentTypesANameWithTags()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install(TSignIn::usualAnswer);
        Steps.inWindow(mIdentity, this, &TstKoldarMainNames::typeName, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentTypesANameWithTags"), &output),
             "the student's window failed");
}

void TstKoldarMainNames::typeName(TKoldarMain &window, TNameTyper &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages && pages->settingsMenu());
    QAction *details = pages->settingsMenu()->changeDetailsAction();
    QVERIFY(details && details->isVisible());
    details->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(student.typed, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(window.statusText().contains(TaggedName), 30000);
    QVERIFY2(student.boxes.isEmpty() || student.boxes.join(QString()).contains(QLatin1String("MIDI output")),
             qPrintable(student.boxes.join(QLatin1Char('\n'))));

    // Stored as typed.
    QSqlQuery query(window.session().database());
    QVERIFY(query.exec(QStringLiteral("SELECT FIRST_NAME FROM G_USER WHERE USER_NUM = %1")
                           .arg(window.session().currentUser()->userNum)));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), TaggedName);

    // Drawn as typed.
    QLabel *label = userLabel(window);
    QVERIFY(label);
    QCOMPARE(label->text(), window.statusText());
    QVERIFY2(drawnAsTyped(*label), qPrintable(label->text()));
}

void TstKoldarMainNames::teacherDeletesAUserNamedWithTags()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install(TSignIn::usualAnswer);
        Steps.inWindow(mIdentity, this, &TstKoldarMainNames::deleteTaggedUser);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherDeletesAUserNamedWithTags"), &output,
                       mDemo.accounts.value(QStringLiteral("Teacher")).loginName),
             "the teacher's window failed");
}

// People: a new user whose first name holds tags, then Delete: the question names the user
// as typed, in a box of plain text, and the Yes pressed deletes the user.
void TstKoldarMainNames::deleteTaggedUser(TKoldarMain &window, TPeopleRoad::TPeopleUser &teacher)
{
    TAdminClassesPage *page = TPeopleRoad::startedOnPeople(window);
    QVERIFY(page);
    TAdminUsersPage *users = page->usersPageWidget();
    const TSignIn::TAccount tagged{QStringLiteral("roadtagged"), QStringLiteral("Tagged-Pass-42")};
    const int userNum = TPeopleRoad::addUser(*users, teacher, tagged);
    QVERIFY(userNum > 0);
    auto *firstName = users->findChild<QLineEdit *>(QStringLiteral("leFirstName"));
    QVERIFY(firstName && firstName->isEnabled());
    firstName->selectAll();
    QTest::keyClicks(firstName, TaggedName);
    const qsizetype before = teacher.boxes.size();
    auto *remove = users->findChild<QToolButton *>(QStringLiteral("btnDeleteUser"));
    QVERIFY(remove && remove->isEnabled());
    remove->click();
    QTRY_VERIFY_WITH_TIMEOUT(teacher.boxes.size() > before, 10000);
    const QString asked = teacher.boxes.at(before);
    QVERIFY2(asked.contains(QLatin1String("Are you sure you wish to delete user")) && asked.contains(TaggedName),
             qPrintable(asked));
    QCOMPARE(teacher.boxFormats.at(before), Qt::PlainText);
    QTRY_COMPARE_WITH_TIMEOUT(TSignIn::rowsOf(window.session().database(),
                                              QStringLiteral("SELECT USER_NUM FROM G_USER WHERE USER_NUM = %1")
                                                  .arg(userNum)),
                              QStringList(), 10000);
}

void TstKoldarMainNames::studentSeesATestNamedWithTags()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install(TSignIn::usualAnswer);
        Steps.inWindow(mIdentity, this, &TstKoldarMainNames::startTaggedTest, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString error;
    TSignIn::throughService(mDemo, mDemo.accounts.value(QStringLiteral("Teacher")),
                            {QStringLiteral("UPDATE G_COURSE SET COURSE_NAME = '%1' WHERE COURSE_NAME = '%2'")
                                 .arg(TaggedTest, SchoolTest)},
                            &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentSeesATestNamedWithTags"), &output),
             "the student's window failed");
}

// The student's Home page lists the test by its name as typed, and so does the activity
// toolbar's header once the test is started from there.
void TstKoldarMainNames::startTaggedTest(TKoldarMain &window, TSignIn::TUser &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    auto *tree = home->findChild<QTreeWidget *>(QStringLiteral("homeTasks"));
    QVERIFY(tree);
    QStringList rows;
    QTreeWidgetItem *row = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // The delegate draws each row's text as HTML.
        const QString drawn = QTextDocumentFragment::fromHtml((*it)->text(0)).toPlainText();
        rows << drawn;
        if (!row && (*it)->childCount() == 0 && drawn.startsWith(TaggedTest))
            row = *it;
    }
    QVERIFY2(row, qPrintable(rows.join(QLatin1Char('|'))));
    tree->setCurrentItem(row);
    auto *heading = home->findChild<QLabel *>(QStringLiteral("labelTaskHeading"));
    QTRY_COMPARE_WITH_TIMEOUT(heading->text(), TaggedTest, 10000);
    auto *start = home->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QTRY_VERIFY_WITH_TIMEOUT(start->isVisible() && start->isEnabled(), 10000);
    QTest::mouseClick(start, Qt::LeftButton);
    TActivityToolBar *bar = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((bar = pages->activityToolBar()) && bar->isVisible(), 60000);
    auto *title = bar->findChild<QLabel *>(QStringLiteral("activityLine1"));
    QVERIFY(title);
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), TaggedTest, 30000);
    QVERIFY2(drawnAsTyped(*title), qPrintable(title->text()));
    // The boxes that name the test on the way, such as the test's opening words, are plain text.
    for (qsizetype i = 0; i < student.boxes.size(); ++i) {
        if (student.boxes.at(i).contains(TaggedTest))
            QCOMPARE(student.boxFormats.at(i), Qt::PlainText);
    }
    // Leaving the program writes the entry under way; the attempt stays open.
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
}

void TstKoldarMainNames::errorBoxSaysWhomToAsk_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("instructor");
    QTest::newRow("student") << QStringLiteral("Student") << true;
    QTest::newRow("teacher") << QStringLiteral("Teacher") << false;
    QTest::newRow("administrator") << QStringLiteral("Admin") << false;
}

void TstKoldarMainNames::errorBoxSaysWhomToAsk()
{
    QFETCH(QString, level);
    QFETCH(bool, instructor);
    if (Steps.inWindowProcess()) {
        static QString said;
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("error") && asking.title == QLatin1String("Road")) {
                said = asking.text;
                return QMessageBox::Ok;
            }
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainNames::failOnce, TWindowStep::TSignInCheck::SignedIn);
        QVERIFY2(said.startsWith(QLatin1String("It failed.")), qPrintable(said));
        QCOMPARE(said.contains(QLatin1String("Please contact your instructor if the problem persists.")), instructor);
        return;
    }
    QVERIFY(mDemo.accounts.contains(level));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("errorBoxSaysWhomToAsk:") + QString::fromLatin1(QTest::currentDataTag()),
                       &output, mDemo.accounts.value(level).loginName),
             "the window failed");
}

void TstKoldarMainNames::failOnce(TKoldarMain &window, TSignIn::TUser &)
{
    TTaskResult failed;
    failed.setError(QStringLiteral("A stand-in failure"), TErrorTypeNS::etGeneralError);
    IMessageRoutines::showErrorBox(&window, QStringLiteral("Road"), QStringLiteral("It failed."), failed, false);
}

QTEST_MAIN(TstKoldarMainNames)
#include "tst_koldar_main_names.moc"
