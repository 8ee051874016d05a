// A student of the demo school signs in to the main window through the login dialog, to the
// local service in its own process, and lands on the home page, filled: the school's test
// with an open slot under Priority Tasks and current, its course under Tasks (both the
// school's own), nothing under
// Results yet. The school's message pops up once: it is marked viewed through the service,
// and the next sign-in shows the same rows without a pop-up. Another student's first
// Messages box opens on its own and closes with its own close button.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "content/date_range.h"
#include "core/resources/search_paths.h"
#include "forms/lesson_viewer_modal.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "forms/reports/select_date_range.h"
#include "forms/results/course/test_entry_grid.h"
#include "test_paths.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QTextDocumentFragment>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {

// What the parent hands the process of each window: the demo school's folder and port,
// the student's account, and the sign-in it is.
const TWindowStep::TStepVariables Steps("KD_HOME");
const QString FirstStep = QStringLiteral("first");
const QString AgainStep = QStringLiteral("again");

// The demo school's tasks.
const QString DemoCourse = QStringLiteral("Getting Started");
const QString DemoTest = QStringLiteral("Theory Check");

using TSignIn::TAccount;

// The pages of the home page's message pop-ups, as the page asked to show them.
QStringList &messagePopups()
{
    static QStringList pages;
    return pages;
}

QString plainText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// The rows under the visible groups, one line each: the item type, then its text with its
// lines joined by " | ". Hidden groups and what they hold are left out.
QStringList visibleRows(QTreeWidgetItem *parent)
{
    QStringList rows;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *item = parent->child(i);
        if (item->isHidden())
            continue;
        rows.append(QStringLiteral("%1 %2").arg(item->type()).arg(
            plainText(item->text(0)).replace(QChar::LineSeparator, QStringLiteral(" | "))
                .replace(QLatin1Char('\n'), QStringLiteral(" | "))));
        rows.append(visibleRows(item));
    }
    return rows;
}

// Reads the Messages box of the sign-in as the student does: it is looked at for a while
// (longer than any progress window waits before it shows), then closed with the window's
// close button. What the box had over it is kept.
class TMessagesReader : public TSignIn::TUser
{
public:
    explicit TMessagesReader(TAccount account)
        : TUser(std::move(account))
    {
    }

    int seen = 0;
    bool progressShown = false;
    bool boxWasModal = false;
    // The box's own Close button, for a window manager that shows none of its own.
    QString ownCloseButton;
    bool closeButton = false;

private:
    bool answer(QWidget *window) override
    {
        auto *box = qobject_cast<TLessonViewerModal *>(window);
        if (!box || box->windowTitle() != QLatin1String("Messages"))
            return false;
        if (!mShown.isValid())
            mShown.start();
        const TProgressForm *progress = TLongRunningTask::sharedForm();
        progressShown = progressShown || (progress && progress->isVisible());
        if (mShown.elapsed() < 1500)
            return true;
        window->setProperty("answered", true);
        ++seen;
        boxWasModal = QApplication::activeModalWidget() == box;
        const auto *buttons = box->findChild<QWidget *>(QStringLiteral("buttons"));
        const auto *next = box->findChild<QPushButton *>(QStringLiteral("btnNext"));
        if (buttons && buttons->isVisible() && next && next->isVisible())
            ownCloseButton = next->text();
        closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        // What the window's close button does.
        box->close();
        return true;
    }

    QElapsedTimer mShown;
};

} // namespace

class TstKoldarMainHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void homePageShowsTheSchoolsTasks();
    void messagesBoxOpensOnItsOwn();

private:
    // The window's part: the home page after the sign-in, and the pop-up it brought at the
    // first sign-in.
    void checkHomePage(TKoldarMain &window, TSignIn::TUser &student);
    // The window's part: the Messages box the student read during the sign-in.
    void checkMessagesBox(TKoldarMain &window, TMessagesReader &student);
    // The student's school messages not yet viewed, read through the service as the
    // school's teacher; -1 when the read fails.
    int unviewedMessages(const QString &loginName);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainHome::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainHome::init()
{
    // The sign-in's own dialogs go their usual way at once, and the home page's message
    // pop-ups are kept and closed, unless the test reads them itself; boxes and agreements
    // are the student's.
    messagePopups().clear();
    const bool messagesShown = QTest::currentTestFunction() == QLatin1String("messagesBoxOpensOnItsOwn");
    TScriptedAnswers::install([messagesShown](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (messagesShown && asking.kind == QLatin1String("TLessonViewerModal")
            && asking.title == QLatin1String("Messages"))
            return std::nullopt;
        if (asking.kind == QLatin1String("TLessonViewerModal") && asking.title == QLatin1String("Messages"))
            messagePopups().append(asking.text);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainHome::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

int TstKoldarMainHome::unviewedMessages(const QString &loginName)
{
    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("home-teacher"));
    if (!teacher.open()) {
        qWarning() << teacher.lastError().text();
        return -1;
    }
    QSqlQuery query(teacher);
    int count = -1;
    if (query.exec(QStringLiteral("SELECT COUNT(*) FROM G_USER_MESSAGE M JOIN G_USER U ON U.USER_NUM = M.USER_NUM "
                                  "WHERE U.LOGIN_NAME = '%1' AND M.MESSAGE_VIEWED_UTC IS NULL")
                       .arg(loginName))
        && query.next())
        count = query.value(0).toInt();
    else
        qWarning() << query.lastError().text();
    query.finish();
    teacher.close();
    return count;
}

void TstKoldarMainHome::homePageShowsTheSchoolsTasks()
{
    if (Steps.inWindowProcess()) {
        // The program has one main window in its life: each sign-in is a process of its own.
        Steps.inWindow(mIdentity, this, &TstKoldarMainHome::checkHomePage);
        return;
    }

    // The test's first entry gets a time limit of ten minutes.
    {
        QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("home-limit"));
        QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
        QVERIFY(teacher.transaction());
        QSqlQuery query(teacher);
        QVERIFY2(query.exec(QStringLiteral("UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 600 WHERE ENTRY_NUM = 1 AND "
                                           "COURSE_NUM = (SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NAME = '%1')")
                                .arg(DemoTest)),
                 qPrintable(query.lastError().text()));
        query.finish();
        QVERIFY2(teacher.commit(), qPrintable(teacher.lastError().text()));
        QCOMPARE(TSignIn::rowsOf(teacher, QStringLiteral("SELECT E.TIME_LIMIT_SECS FROM G_COURSE_ENTRY E JOIN G_COURSE C ON "
                                                         "C.COURSE_NUM = E.COURSE_NUM WHERE C.COURSE_NAME = '%1' ORDER BY "
                                                         "E.ENTRY_NUM")
                                              .arg(DemoTest)),
                 (QStringList{QStringLiteral("600"), QStringLiteral("0")}));
        teacher.close();
    }
    // The school's message waits for the student until the first sign-in shows it.
    const QString student = mDemo.accounts.value(QStringLiteral("Student")).loginName;
    QCOMPARE(unviewedMessages(student), 1);
    const QString testFunction = QStringLiteral("homePageShowsTheSchoolsTasks");
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, QString(), FirstStep),
             "the first sign-in's home page failed");
    QCOMPARE(unviewedMessages(student), 0);
    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, QString(), AgainStep),
             "the second sign-in's home page failed");
}

// The first sign-in's Messages box opens over the program on its own, while the home page
// is being made, and closes with its own close button: no progress window of the page's
// loading comes over it and takes the program's input.
void TstKoldarMainHome::messagesBoxOpensOnItsOwn()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainHome::checkMessagesBox, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    // The school's second student has not seen the message yet.
    const QString student = QStringLiteral("student2");
    QVERIFY(mDemo.logins.contains(student));
    QCOMPARE(unviewedMessages(student), 1);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("messagesBoxOpensOnItsOwn"), &output, student),
             "the sign-in with the Messages box failed");
    QCOMPARE(unviewedMessages(student), 0);
}

void TstKoldarMainHome::checkMessagesBox(TKoldarMain &window, TMessagesReader &student)
{
    QCOMPARE(student.seen, 1);
    QVERIFY2(!student.progressShown, "a progress window came over the Messages box");
    QVERIFY(student.boxWasModal);
    QCOMPARE(student.ownCloseButton, QStringLiteral("&Close"));
    QVERIFY(student.closeButton);
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible(), 30000);
    const TProgressForm *progress = TLongRunningTask::sharedForm();
    QVERIFY(!progress || !progress->isVisible());
}

void TstKoldarMainHome::checkHomePage(TKoldarMain &window, TSignIn::TUser &student)
{
    const int popups = Steps.step() == FirstStep ? 1 : 0;
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY2(home, "no home page was made");
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible(), 30000);
    // The page reads at its construction; the show's own check finds nothing stale.
    QTRY_VERIFY_WITH_TIMEOUT(!home->reloadFlags().any(), 30000);
    // The school's message, popped up at the first sign-in only.
    QCOMPARE(messagePopups().size(), popups);
    if (popups > 0)
        QVERIFY2(messagePopups().constFirst().contains(QLatin1String("Welcome to the demo school")),
                 qPrintable(messagePopups().constFirst()));
    // No read of the page failed (a machine without sound reports that in a box of its own).
    QVERIFY2(student.boxes.filter(QStringLiteral("Unable to")).isEmpty(),
             qPrintable(student.boxes.join(QLatin1Char('\n'))));

    Ui::MainPageStudentHome *form = home->form();
    QStringList rows = visibleRows(form->homeTasks->invisibleRootItem());
    // The due line's date and time follow the locale: only its start is compared.
    static const QRegularExpression due(QStringLiteral("Due: .*$"));
    rows.replaceInStrings(due, QStringLiteral("Due: ..."));
    QCOMPARE(rows, (QStringList{QStringLiteral("1 Activity & Messages"), QStringLiteral("2 Priority Tasks"),
                                QStringLiteral("5 Tests"),
                                QStringLiteral("6 ") + DemoTest + QStringLiteral(" | Due: ..."),
                                QStringLiteral("12 Tasks"), QStringLiteral("13 Custom Courses"),
                                QStringLiteral("17 ") + DemoCourse, QStringLiteral("15 Courses"),
                                QStringLiteral("18 Tests"),
                                QStringLiteral("21 Results"), QStringLiteral("24 Courses"),
                                QStringLiteral("27 Practice"), QStringLiteral("29 Tests")}));
    QCOMPARE(home->courseList().size(), 1);
    QCOMPARE(home->testList().size(), 1);

    // The open test is current and can be started; nothing was attempted yet.
    QTreeWidgetItem *current = form->homeTasks->currentItem();
    QVERIFY(current);
    QCOMPARE(current->type(), int(hiPriorityTest));
    QCOMPARE(current->data(0, roleTaskNum).toInt(), home->testList().constFirst()->COURSE_NUM);
    QCOMPARE(form->stackedWidget->currentWidget(), form->pageCourse);
    QCOMPARE(form->labelTaskHeading->text(), DemoTest);
    QCOMPARE(form->entryCount->text(), QStringLiteral("2"));
    // The entries' time limits in whole minutes: the first entry's ten, none for the second.
    const TTableWidget *entries = form->courseGrid->bodyTable();
    QCOMPARE(entries->horizontalHeaderItem(5)->text(), QStringLiteral("Time"));
    QCOMPARE(entries->item(0, 5)->text(), QStringLiteral("10"));
    QVERIFY(entries->fontMetrics().horizontalAdvance(entries->item(0, 5)->text()) < entries->columnWidth(5));
    QCOMPARE(entries->item(1, 5)->text(), QStringLiteral("-"));
    QVERIFY(form->btnStart->isVisible() && form->btnStart->isEnabled());
    QVERIFY(!form->btnResume->isEnabled());
    // With nothing to resume, Resume does not look like Start, which can be pressed.
    const auto face = [](QWidget *button) {
        const QImage image = button->grab().toImage();
        return image.pixelColor(6, image.height() / 2);
    };
    QVERIFY2(face(form->btnResume) != face(form->btnStart), qPrintable(face(form->btnStart).name()));
    QVERIFY(home->startAllowed());
    // The practice results start with all dates, which read as today, not as an empty date.
    QVERIFY(form->selectDateRangePractise->isAllDates());
    QCOMPARE(form->selectDateRangePractise->dateFrom(), TDateRange::today());
    QCOMPARE(form->selectDateRangePractise->dateTo(), TDateRange::today());
    // No second pop-up came while the page was looked at.
    QCOMPARE(messagePopups().size(), popups);
}

QTEST_MAIN(TstKoldarMainHome)
#include "tst_koldar_main_home.moc"
