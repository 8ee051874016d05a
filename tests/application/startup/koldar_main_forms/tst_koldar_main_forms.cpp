// Every administration form and dialog of the school's pages, opened from its host in the
// main window: signed in through the real login dialog to the local service as the access
// level that may open it, in a process of its own for each row, the host page is shown (or
// the Settings menu used), the row's control is pressed, and the form or dialog must come up
// (its class, or the class of the page it hosts) without any box, among them the window's
// box of a form number nobody registered; it is then closed again, which brings no box
// either and leaves the window's form stack empty. The forms of a session launched from a
// learning platform are opened the same way in a window signed in through the service's
// launch link; the grading editor such a launch opens by itself is closed, and the launch
// then ends the window with its own notice.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_enums.h"
#include "content/lti/lti_launch.h"
#include "content/library/content_question_data.h"
#include "database/database/database.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"
#include "widget/value/table_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

namespace KoldarMainFormsCases {

const TWindowStep::TStepVariables Steps("KD_FORMS");

const QString DemoTest = QStringLiteral("Theory Check");
// The step of a row's window process that is the student's, before the row's own.
const QString StudentStep = QStringLiteral("student");
// The student whose handed-in test the grading row grades.
const char *const StudentVariable = "KD_FORMS_STUDENT";
// The class of the form a launch from a learning platform opens by itself after the sign-in.
const char *const LaunchFormVariable = "KD_FORMS_LAUNCH_FORM";
// The host of such a form: the launch itself, which the window runs once signed in.
const QString LaunchHost = QStringLiteral("Launch");
// The platform's attempts of a grading or viewing launch: the handed-in attempt's key.
const QString AttemptKeyArgument = QStringLiteral("ATTEMPT");
// The supplied syllabus the syllabus rows open their forms on.
constexpr int SuppliedSyllabus = 47;
// The topic whose level the level edit window opens on: the intervals.
constexpr int LevelEditTopic = 114;

using TSignIn::TAccount;

// The hosts: the Settings menu, and the toolbar's pages by the button's page id.
const QMap<QString, int> HostPages{
    {QStringLiteral("People"), ADMIN_USER_CLASS},     {QStringLiteral("Library"), ADMIN_CONTENT_FILE},
    {QStringLiteral("Courses"), ADMIN_COURSE_COURSE}, {QStringLiteral("Tests"), ADMIN_COURSE_TEST},
    {QStringLiteral("Syllabus"), ADMIN_SYLLABUS},     {QStringLiteral("Grading"), ADMIN_GRADING},
    {QStringLiteral("Notation"), ADMIN_NOTATION_EDITOR}, {QStringLiteral("Messages"), ADMIN_SCHOOL_MESSAGES},
};
const QString SettingsHost = QStringLiteral("Settings");
// The entries page of the Courses page's shown course, a form over the pages.
const QString EntriesHost = QStringLiteral("Course entries");
// The same entries page on a new library drill.
const QString LibraryEntriesHost = QStringLiteral("Course entries library");
// The Syllabus page on the school's own syllabus, the demo school's.
const QString SchoolSyllabusHost = QStringLiteral("School syllabus");
const QString SchoolSyllabus = QStringLiteral("Demo School Syllabus");

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// What the scripted answers were asked besides the sign-in's own dialogs: message boxes of
// the program's routines come here first.
QStringList &asks()
{
    static QStringList seen;
    return seen;
}

// The window or one of its widgets is of the class: a form, a dialog, or the page a generic
// form hosts.
bool showsClass(const QWidget *window, const QString &className)
{
    const QByteArray name = className.toLatin1();
    if (window->inherits(name.constData()))
        return true;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    return std::any_of(children.cbegin(), children.cend(),
                       [&name](const QWidget *child) { return child->inherits(name.constData()); });
}

// The Settings menu's entry of the text, a submenu's entries too; null when none shows.
QAction *menuEntry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = menuEntry(submenu, text))
                return found;
            continue;
        }
        if (action->isVisible() && action->text().remove(QLatin1Char('&')) == text)
            return action;
    }
    return nullptr;
}

// Signs in, then notes every dialog that comes up outside the window's form stack. A dialog
// on the way to the row's form is accepted, as the user goes on (an open-file dialog with the
// row's archive chosen); the row's form, and any dialog after it, is closed as the user
// closes it.
class TFormUser : public TSignIn::TUser
{
public:
    // A launch's form comes up within the sign-in: watched from the start.
    explicit TFormUser(TAccount account)
        : TUser(std::move(account))
        , watching(qEnvironmentVariableIsSet(LaunchFormVariable))
        , formClass(qEnvironmentVariable(LaunchFormVariable))
    {
    }

    // Once the window is signed in: the dialogs are noted and answered from then on.
    bool watching = false;
    // The class of the row's form or dialog.
    QString formClass;
    // Class names of the dialogs that came up, in order.
    QStringList dialogs;
    // The modes of the grading editors that came up, in order.
    QList<int> editorModes;
    QString archive;

protected:
    bool answer(QWidget *window) override
    {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!watching || !dialog || qobject_cast<TAdminForm *>(window) || window->inherits("TProgressForm")
            || window->inherits("TfrmLogin"))
            return false;
        window->setProperty("answered", true);
        const bool before = !dialogs.contains(formClass) && !dialog->inherits(formClass.toLatin1().constData());
        dialogs.append(QString::fromLatin1(window->metaObject()->className()));
        if (const auto *editor = qobject_cast<TAdminGradingEditor *>(dialog))
            editorModes.append(editor->mode());
        if (before) {
            // Typed into the name field, as a user does: a focused name field keeps its own
            // text at selectFile(), and whether it has the focus yet depends on timing.
            if (auto *fileDialog = qobject_cast<QFileDialog *>(dialog); fileDialog && !archive.isEmpty()) {
                if (auto *name = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(archive);
                else
                    fileDialog->selectFile(archive);
            }
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return true;
        }
        // Closed with its window's close button, as a user's click comes.
        QTimer::singleShot(0, dialog, &QWidget::close);
        return true;
    }
};

// The sign-in's own dialogs answered as usual; the boxes of the program's routines noted and
// shown, for the user to answer.
std::optional<int> noteAsks(const TScriptedAnswers::TAsked &asking)
{
    if (const std::optional<int> usual = TSignIn::usualAnswer(asking))
        return usual;
    if (asking.kind == QLatin1String("question") || asking.kind == QLatin1String("information")
        || asking.kind == QLatin1String("warning") || asking.kind == QLatin1String("error"))
        asks().append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
    return std::nullopt;
}

// The program's question whose text holds the words answered Yes, as the user goes on, and
// the warning that follows it, when it holds the notice's words, read and closed with OK;
// every other box noted as before. Stays for the rest of the row's window process.
void answerYesTo(const QString &words, const QString &notice = QString())
{
    TScriptedAnswers::install([words, notice](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && asking.text.contains(words))
            return int(QMessageBox::Yes);
        if (!notice.isEmpty() && asking.kind == QLatin1String("warning") && asking.text.contains(notice))
            return int(QMessageBox::Ok);
        return noteAsks(asking);
    });
}

QSqlDatabase serviceConnection(const QString &name, const TAccount &account, const TCloudPeerProcess &peer)
{
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName, account.password, 2, true,
                                         peer.entryPoint().toString(), true);
}

class TstKoldarMainForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void formOpensFromItsHost_data();
    void formOpensFromItsHost();
    // The forms that open only in a session launched from a learning platform, signed in
    // through the service's launch link: the grading editor that a grading, grades or task
    // view launch opens by itself, and the forms of the pages that show the launch's task.
    void formOpensFromItsLtiHost_data();
    void formOpensFromItsLtiHost();
    // New question pressed on the Library page while the page still reads the library: the
    // command waits for the read, and no box comes.
    void newQuestionWaitsForTheLibraryRead();

private:
    // The window's step of the test above.
    void pressNewQuestionWhileReading(TKoldarMain &window, TFormUser &user);
    // The student's attempt at the school's test, started in the student's window and left
    // after its first question, then handed in with that question left to the teacher to
    // mark, through the service as the student; the failure, empty when it went well.
    QString handInAttempt(const TAccount &student, QString *attemptKey);
    // The student's attempt handed in once for the rows that grade or view it; its key as a
    // launch names it (test:user:course user:attempt), empty with the failure in error.
    QString handedInAttempt(QString *error);
    // The window's step of a launch's own form: it came up, was closed by the user, and the
    // launch then closed the window with its notice.
    void checkLaunchForm(TKoldarMain &window, TFormUser &user);
    // The student's window step: the test started from the home page, the window closed.
    void studentStartsTheTest(TKoldarMain &window);
    // The window's step: the row's host shown, its control pressed, its form shown and closed.
    void useWindow(TKoldarMain &window, TFormUser &user);
    // The host page shown from the toolbar and made ready for the control; null on failure.
    TAdminPage *openHost(TKoldarMain &window, TMainPages &pages, const QString &host, TFormUser &user);
    // The shown course exported by the page's Export with the proposed file; its path.
    QString exportShownCourse(TAdminPage *page);
    // What the user fills in before the form may close, for forms that ask for it.
    void completeForm(QWidget *form, const QString &formClass);
    QStringList rowBoxes(const TFormUser &user) const;

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    QString mAttemptKey;
};

void TstKoldarMainForms::initTestCase()
{
    // The Syllabus page lists the supplied syllabi meant for the system locale's country:
    // the windows' processes (started after this) run in a British locale.
    qputenv("LC_ALL", "en_GB.UTF-8");
    // Scores play and are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    // The school's own syllabus, class and library topic with its questions, for the rows on them.
    mDemo.schoolContent = true;
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainForms::init()
{
    asks().clear();
    TScriptedAnswers::install(noteAsks);
}

void TstKoldarMainForms::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainForms::handInAttempt(const TAccount &student, QString *attemptKey)
{
    QString output;
    if (!Steps.run(mDemo, mFolder,
                   QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':')
                       + QString::fromLatin1(QTest::currentDataTag()),
                   &output, student.loginName, StudentStep))
        return QStringLiteral("the student's start of the test failed");
    QSqlDatabase database = serviceConnection(QStringLiteral("forms-student"), student, *mDemo.peer);
    if (!database.open())
        return database.lastError().text();
    // The attempt handed in with its first question answered and left to the teacher to
    // mark, as the student's own rows of the attempt allow.
    const QString courseUser =
        QStringLiteral("(SELECT CU.COURSE_USER_NUM FROM G_COURSE_USER CU JOIN G_USER U ON U.USER_NUM = CU.USER_NUM "
                       "JOIN G_COURSE C ON C.COURSE_NUM = CU.TEST_NUM WHERE U.LOGIN_NAME = '%1' AND C.COURSE_NAME = '%2')")
            .arg(student.loginName, DemoTest);
    const QStringList keys = TSignIn::rowsOf(database, QStringLiteral("SELECT COURSE_USER_NUM, ENTRY_ATTEMPT_NUM FROM "
                                                                      "G_COURSE_RESULT_QUESTION WHERE COURSE_USER_NUM = %1 "
                                                                      "AND COURSE_ATTEMPT_NUM = 1 AND ENTRY_NUM = 1 AND "
                                                                      "DRILL_QUESTION_NUM = 1")
                                                           .arg(courseUser));
    QString error;
    if (keys.size() != 1 || keys.constFirst().split(QLatin1Char('|')).size() != 2)
        error = QStringLiteral("the attempt's first question: ") + keys.join(QLatin1Char(';'));
    const QStringList key = keys.value(0).split(QLatin1Char('|'));
    const QStringList owner = TSignIn::rowsOf(
        database, QStringLiteral("SELECT CU.TEST_NUM, CU.USER_NUM FROM G_COURSE_USER CU WHERE CU.COURSE_USER_NUM = %1")
                      .arg(key.value(0)));
    if (error.isEmpty() && owner.size() != 1)
        error = QStringLiteral("the attempt's test and student: ") + owner.join(QLatin1Char(';'));
    *attemptKey = owner.value(0).replace(QLatin1Char('|'), QLatin1Char(':')) + QLatin1Char(':') + key.value(0)
                  + QStringLiteral(":1");
    const QString questionKey = QStringLiteral("%1, 1, 1, %2, 1").arg(key.value(0), key.value(1));
    const QStringList statements{
        QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = %1, TEST_SUBMITTED = CURRENT_TIMESTAMP "
                       "WHERE COURSE_USER_NUM = %2 AND COURSE_ATTEMPT_NUM = 1")
            .arg(int(TCourseEnumsNS::carSubmittedIncomplete))
            .arg(key.value(0)),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (%1, 2) MATCHING "
                       "(COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM)")
            .arg(questionKey),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT) "
                       "VALUES (%1, 0, 0, 0) MATCHING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM)")
            .arg(questionKey),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                       "GRADING_NUM, GRADING_STATUS) VALUES (%1, 1, 0, %2) MATCHING (COURSE_USER_NUM, "
                       "COURSE_ATTEMPT_NUM, GRADING_NUM)")
            .arg(key.value(0))
            .arg(int(TCourseEnumsNS::cgsPending))};
    for (const QString &statement : statements) {
        if (!error.isEmpty())
            break;
        QSqlQuery query(database);
        if (!query.exec(statement))
            error = statement + QStringLiteral(": ") + query.lastError().text();
    }
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("forms-student"));
    return error;
}

QString TstKoldarMainForms::handedInAttempt(QString *error)
{
    if (mAttemptKey.isEmpty()) {
        QString key;
        *error = handInAttempt(mDemo.accounts.value(QStringLiteral("Student")), &key);
        if (error->isEmpty())
            mAttemptKey = key;
    }
    return mAttemptKey;
}

void TstKoldarMainForms::studentStartsTheTest(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminPage *home = pages->page(STUDENT_HOME_PAGE);
    QVERIFY(home);
    auto *heading = home->findChild<QLabel *>(QStringLiteral("labelTaskHeading"));
    auto *start = home->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(heading && start);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && heading->text() == DemoTest
                                 && start->isEnabled(),
                             30000);
    QTest::mouseClick(start, Qt::LeftButton);
    const auto drillShown = [&window] {
        const QList<QWidget *> widgets = window.findChildren<QWidget *>();
        return std::any_of(widgets.cbegin(), widgets.cend(),
                           [](const QWidget *widget) { return widget->inherits("TDrillForm") && widget->isVisible(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(drillShown(), 60000);
    // Leaving the program writes the entry under way; the attempt stays open.
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
}

void TstKoldarMainForms::formOpensFromItsHost_data()
{
    // The access level (as the demo school prints it) that may open the form, the host (a
    // toolbar page or the Settings menu), the control on it (an object name, or the menu
    // entry's text; the host's own name for a page that is the form) and the class of the form
    // or dialog that comes up (or of the page it hosts).
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("form");

    const auto row = [](const char *name, const char *level, const char *host, const char *control, const char *form) {
        QTest::newRow(name) << QString::fromLatin1(level) << QString::fromLatin1(host) << QString::fromLatin1(control)
                            << QString::fromLatin1(form);
    };
    // Settings menu.
    row("settings sound", "Teacher", "Settings", "Sound", "TfrmAdminSoundPic");
    row("settings groups and topics", "Teacher", "Settings", "Groups and Topics", "TfrmAdminTopic");
    row("settings language", "Admin", "Settings", "Language", "TfrmAdminLanguage");
    row("settings users and passwords", "Admin", "Settings", "Users and Passwords", "TUserSystemSettings");
    row("settings scoring", "Admin", "Settings", "Scoring", "TScoringSystemSettings");
    // People: the class settings of the shown class, each tab its own form.
    row("people class metronome", "Teacher", "People", "actionClassMetro", "TClassMetroPage");
    row("people class topics", "Teacher", "People", "actionClassTopics", "TClassTopicsPage");
    row("people class teachers", "Teacher", "People", "actionClassProfessor", "TClassProfessorPage");
    // People: the options of a students' import from a small file the user chooses.
    row("people import users", "Teacher", "People", "actionImport", "TUserImportOptionsForm");
    // Library: the question editor on a new question, the notation editor on a new score.
    row("library new question", "Teacher", "Library", "actionNewQuestion", "TAdminContentQuestion");
    row("library new notation", "Teacher", "Library", "actionNewNotation", "TNotationEditorUser");
    // Courses and Tests: the shown course's entries and dialogs, export and import.
    row("courses entries", "Teacher", "Courses", "btnEditEntries", "TCourseEntriesPage");
    row("courses time limit", "Teacher", "Courses", "btnTimeLimit", "TCourseTimeLimitEditor");
    row("courses options", "Teacher", "Courses", "btnSettingsCourse", "TCourseSyllabusOptions");
    row("courses export", "Teacher", "Courses", "actionExportCourse", "QFileDialog");
    row("courses import", "Teacher", "Courses", "actionImportCourse", "TXmlImportDialog");
    row("tests entries", "Teacher", "Tests", "btnEditEntries", "TCourseEntriesPage");
    row("tests time slots", "Teacher", "Tests", "btnTimeslots", "TCourseTimeslotEditor");
    // Syllabus: on the supplied syllabus, its options and its levels' topics.
    row("syllabus drill options", "Teacher", "Syllabus", "actionDrillOptions", "TSyllabusOptionsPage");
    row("syllabus levels topics", "Teacher", "Syllabus", "btnEditTopics", "TfrmAdminTopic");
    // Syllabus: the level edit window on a level of the school's own syllabus, editable there.
    row("syllabus edit level", "Teacher", "School syllabus", "actionEditLevel", "TLevelEditForm");
    // Syllabus: a level of the school's syllabus copied to a second syllabus of the school's own.
    row("syllabus copy level to syllabus", "Teacher", "School syllabus", "actionCopyToSyllabus",
        "TAdminCopyLevelSyllabusForm");
    // Course entries: the drill-percentage form of a new level drill of the shown course.
    row("course entries drill percentages", "Teacher", "Course entries", "setEntryDrillPercentageParams",
        "TAdminCourseDrillPercentageForm");
    // Course entries: the entries' copy to another task, and the play options of the new drill.
    row("course entries copy to task", "Teacher", "Course entries", "actionCopyEntriesToTask",
        "TCopyEntriesToTaskForm");
    row("course entries play options", "Teacher", "Course entries", "btnPlayOptions", "TCourseEntryPlayOptions");
    // Course entries: the library's questions chosen for a new library drill.
    row("course entries select questions", "Teacher", "Course entries library", "btnSelectQuestions",
        "TSelectContentQuestionsForm");
    // Grading: the editor on the handed-in test.
    row("grading editor", "Teacher", "Grading", "btnGrade", "TAdminGradingEditor");
    // Messages: the school's messages page itself, from its toolbar button.
    row("messages page", "Teacher", "Messages", "Messages", "TAdminMessagePage");
    // Notation: the score settings dialog.
    row("notation score settings", "Teacher", "Notation", "btnSettings", "TNotationEditorSettings");
}

void TstKoldarMainForms::formOpensFromItsHost()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainForms::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QFETCH(QString, level);
    QVERIFY2(mDemo.accounts.contains(level), qPrintable(level));
    QFETCH(QString, host);
    if (host == QLatin1String("Grading")) {
        QString error;
        QVERIFY2(!handedInAttempt(&error).isEmpty(), qPrintable(error));
    }
    QProcessEnvironment more;
    // An export's proposed file goes to a home folder of the row's own.
    QFETCH(QString, control);
    if (control.startsWith(QLatin1String("actionExport")) || control.startsWith(QLatin1String("actionImport"))) {
        const QString home = mFolder.filePath(QStringLiteral("home-") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(home));
        more.insert(QStringLiteral("HOME"), home);
    }
    more.insert(QString::fromLatin1(StudentVariable), mDemo.accounts.value(QStringLiteral("Student")).loginName);
    const QString function = QStringLiteral("formOpensFromItsHost:") + QString::fromLatin1(QTest::currentDataTag());
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, function, &output, mDemo.accounts.value(level).loginName, QString(), more),
             "the window's step failed");
}

void TstKoldarMainForms::formOpensFromItsLtiHost_data()
{
    // As the table above, with the launch's options of the service's launch link (the
    // handed-in attempt named where ATTEMPT stands) and, for the grading editor, its mode.
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("launch");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("mode");

    const auto row = [](const char *name, const char *level, const QStringList &launch, const char *host,
                        const char *control, const char *form, int mode) {
        QTest::newRow(name) << QString::fromLatin1(level) << launch << QString::fromLatin1(host)
                            << QString::fromLatin1(control) << QString::fromLatin1(form) << mode;
    };
    const auto launch = [](const char *kind, const QString &argument) {
        return QStringList{QString::fromLatin1(kind), argument};
    };
    // The grading editor the window opens for the platform's attempts, as the launch says:
    // to grade them, to show their grades only, or the student's own review.
    row("lti grading launch", "Teacher", launch("--launch-grading", AttemptKeyArgument), "Launch", "",
        "TAdminGradingEditor", int(gemGrade));
    row("lti grades launch", "Teacher", launch("--launch-grades", AttemptKeyArgument), "Launch", "",
        "TAdminGradingEditor", int(gemViewOnly));
    row("lti task view launch", "Student", launch("--launch-view", AttemptKeyArgument), "Launch", "",
        "TAdminGradingEditor", int(gemStudentReview));
    // The pages with the panel of the launch's task, and their forms.
    row("lti task tests entries", "Teacher", launch("--launch-task", QStringLiteral("unit-1")), "Tests",
        "btnEditEntries", "TCourseEntriesPage", -1);
    row("lti task courses entries", "Teacher", launch("--launch-task", QStringLiteral("unit-1")), "Courses",
        "btnEditEntries", "TCourseEntriesPage", -1);
}

void TstKoldarMainForms::formOpensFromItsLtiHost()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainForms::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QFETCH(QString, level);
    QVERIFY2(mDemo.accounts.contains(level), qPrintable(level));
    QFETCH(QStringList, launch);
    if (launch.contains(AttemptKeyArgument)) {
        QString error;
        const QString attempt = handedInAttempt(&error);
        QVERIFY2(!attempt.isEmpty(), qPrintable(error));
        launch.replace(launch.indexOf(AttemptKeyArgument), attempt);
    }
    const QString loginName = mDemo.accounts.value(level).loginName;
    QString error;
    const QString url = mDemo.launchUrl(loginName, launch, &error);
    QVERIFY2(!url.isEmpty(), qPrintable(error));
    QProcessEnvironment more;
    more.insert(Steps.launchVariable(), url);
    QFETCH(QString, host);
    QFETCH(QString, form);
    if (host == LaunchHost)
        more.insert(QString::fromLatin1(LaunchFormVariable), form);
    const QString function = QStringLiteral("formOpensFromItsLtiHost:") + QString::fromLatin1(QTest::currentDataTag());
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, function, &output, loginName, QString(), more), "the window's step failed");
}

void TstKoldarMainForms::checkLaunchForm(TKoldarMain &window, TFormUser &user)
{
    QFETCH(QString, form);
    QFETCH(int, mode);
    QVERIFY(TProgramSettings::instance()->mLtiSession);
    // The sign-in ran the launch: its form came up, in the launch's mode, and the user
    // closed it with its close button.
    QVERIFY2(user.dialogs.contains(form), qPrintable(QStringLiteral("dialogs: ") + user.dialogs.join(QLatin1Char(' '))));
    QCOMPARE(user.editorModes, QList<int>{mode});
    // Then the launch ends: the window says it closes, and does. No other box came.
    const QString appName = TProgramSettings::instance()->appName();
    const QString closing = QStringLiteral("%1: %2 will now close.").arg(appName, appName);
    QStringList boxes = rowBoxes(user);
    boxes.removeIf([&closing](const QString &box) { return box.endsWith(closing); });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.boxes.filter(closing), QStringList{closing});
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
    QVERIFY(window.formStack().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TstKoldarMainForms::newQuestionWaitsForTheLibraryRead()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainForms::pressNewQuestionWhileReading,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("newQuestionWaitsForTheLibraryRead"), &output,
                       mDemo.accounts.value(QStringLiteral("Teacher")).loginName),
             "the window's step failed");
}

void TstKoldarMainForms::pressNewQuestionWhileReading(TKoldarMain &window, TFormUser &user)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->isVisible(), 30000);
    QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
    QAction *libraryButton = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY(libraryButton && libraryButton->isVisible() && libraryButton->isEnabled());
    // The page comes up and starts its read once the event loop runs; the press comes after
    // that start, while the read's request runs.
    libraryButton->trigger();
    auto *library = window.findChild<TAdminContentFilePage *>();
    QVERIFY(library);
    auto *questions = library->findChild<TAdminContentQuestionListPage *>();
    QVERIFY(questions);
    auto *newQuestion = questions->findChild<QAbstractButton *>(QStringLiteral("btnNew"));
    QVERIFY(newQuestion);
    bool pressedWhileReading = false;
    bool pressed = false;
    QTimer::singleShot(0, library, [&] {
        pressedWhileReading = library->reloading();
        newQuestion->click();
        pressed = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 60000);
    QVERIFY(pressedWhileReading);
    QTRY_VERIFY_WITH_TIMEOUT((TContentQuestionData::instance()->isLoaded() && !library->reloading())
                                 || !rowBoxes(user).isEmpty(),
                             60000);
    QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
    // Once read, the page's commands are the user's again: nothing was made meanwhile.
    QVERIFY(library->isEnabled() && newQuestion->isEnabled());
    QVERIFY(window.formStack().isEmpty());
}

QStringList TstKoldarMainForms::rowBoxes(const TFormUser &user) const
{
    return ownBoxes(user.boxes + asks());
}

TAdminPage *TstKoldarMainForms::openHost(TKoldarMain &window, TMainPages &pages, const QString &host, TFormUser &user)
{
    TAdminPage *page = nullptr;
    [&] {
        if (host == EntriesHost || host == LibraryEntriesHost) {
            // The entries page of the shown course, on a new level drill assessed by
            // percentages, or on a new library drill.
            TAdminPage *courses = openHost(window, pages, QStringLiteral("Courses"), user);
            QVERIFY(courses);
            courses->findChild<QAbstractButton *>(QStringLiteral("btnEditEntries"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty() && window.formStack().constLast()->isVisible(), 30000);
            TAdminForm *entriesForm = window.formStack().constLast();
            page = entriesForm->findChild<TCourseEntriesPage *>();
            QVERIFY(page);
            // A new entry made a level drill on the first syllabus with topics, its first topic
            // and level.
            // The page's commands sit in its form's caption row.
            auto *insert = entriesForm->findChild<QAbstractButton *>(QStringLiteral("btnInsertEntry"));
            auto *levelDrill = page->findChild<QRadioButton *>(QStringLiteral("entryTypeDrillLevel"));
            auto *libraryDrill = page->findChild<QRadioButton *>(QStringLiteral("entryTypeDrillLibrary"));
            auto *showAll = page->findChild<QCheckBox *>(QStringLiteral("cbShowAllSyllabi"));
            auto *percentages = page->findChild<QAbstractButton *>(QStringLiteral("useAssessmentPercentagesTrue"));
            QVERIFY(insert && levelDrill && libraryDrill && showAll && percentages);
            insert->click();
            if (host == LibraryEntriesHost) {
                libraryDrill->click();
                QVERIFY(libraryDrill->isChecked());
                QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
                return;
            }
            levelDrill->click();
            auto *syllabi = page->findChild<TComboBox *>(QStringLiteral("syllabusLookup"));
            auto *topics = page->findChild<TComboBox *>(QStringLiteral("topicLookup"));
            QVERIFY(syllabi && topics);
            if (topics->count() == 0 && !showAll->isChecked())
                showAll->click();
            for (int row = 0; topics->count() == 0 && row < syllabi->count(); ++row)
                syllabi->setCurrentIndex(row);
            QVERIFY2(topics->count() > 0, qPrintable(QString::number(syllabi->count())));
            if (topics->currentIndex() < 0)
                topics->setCurrentIndex(0);
            percentages->click();
            QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
            return;
        }
        const QString pageHost = host == SchoolSyllabusHost ? QStringLiteral("Syllabus") : host;
        QVERIFY2(HostPages.contains(pageHost), qPrintable(host));
        const int pageId = HostPages.value(pageHost);
        QAction *button = pages.toolBarAction(pageId);
        QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(host));
        button->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(pages.currentPage() && pages.currentPage()->pageId() == pageId
                                     && pages.currentPage()->isVisible(),
                                 30000);
        page = pages.currentPage();
        if (pageHost == QLatin1String("Syllabus")) {
            // The supplied syllabus, or the school's own, and its first level, whose forms open
            // to be looked at (and on the school's own, edited).
            auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
            QVERIFY(list);
            const auto syllabusRow = [list, &host] {
                if (host != SchoolSyllabusHost)
                    return list->rowOfValue(SuppliedSyllabus);
                const QList<QListWidgetItem *> items = list->findItems(SchoolSyllabus, Qt::MatchExactly);
                return items.isEmpty() ? -1 : list->row(items.constFirst());
            };
            const auto listed = [list] {
                QStringList names;
                for (int row = 0; row < list->count(); ++row)
                    names.append(list->item(row)->text());
                return names.join(QLatin1Char(';'));
            };
            QTRY_VERIFY2_WITH_TIMEOUT(syllabusRow() >= 0, qPrintable(listed()), 30000);
            list->setCurrentRow(syllabusRow());
            auto *levels = page->findChild<TListWidget *>(QStringLiteral("levelList"));
            QVERIFY(levels);
            QTRY_VERIFY_WITH_TIMEOUT(levels->count() > 0, 30000);
            levels->setCurrentRow(0);
        } else if (host == QLatin1String("Library")) {
            // The page reads the library once the event loop runs; its commands wait for it.
            auto *library = qobject_cast<TAdminContentFilePage *>(page);
            QVERIFY(library);
            QTRY_VERIFY_WITH_TIMEOUT(TContentQuestionData::instance()->isLoaded() && !library->reloading(), 60000);
        } else if (host == QLatin1String("Grading")) {
            // The handed-in test checked in the table.
            auto *table = page->findChild<TTableWidget *>(QStringLiteral("taskList"));
            QVERIFY(table);
            const QString login = QStringLiteral("(%1)").arg(qEnvironmentVariable(StudentVariable));
            const auto studentRow = [table, &login] {
                for (int row = 0; row < table->rowCount(); ++row) {
                    if (table->item(row, 1)->text().endsWith(login) && table->item(row, 2)->text() == DemoTest)
                        return row;
                }
                return -1;
            };
            QTRY_VERIFY_WITH_TIMEOUT(studentRow() >= 0, 30000);
            table->item(studentRow(), 0)->setCheckState(Qt::Checked);
        } else if (host == QLatin1String("Courses") || host == QLatin1String("Tests")) {
            auto *courses = qobject_cast<TAdminCoursesPage *>(page);
            QVERIFY(courses);
            QTRY_VERIFY_WITH_TIMEOUT(courses->shownCourse() > 0, 30000);
            // Launched from a platform's task, the page shows the task's panel; else not.
            const bool launched = qstrcmp(QTest::currentTestFunction(), "formOpensFromItsLtiHost") == 0;
            QCOMPARE(TProgramSettings::instance()->mLtiSession, launched);
            const auto *panel = page->findChild<QWidget *>(QStringLiteral("ltiTask"));
            QVERIFY(panel);
            QCOMPARE(panel->isVisible(), launched);
        } else if (host == QLatin1String("People")) {
            auto *people = qobject_cast<TAdminClassesPage *>(page);
            QVERIFY(people);
            QTRY_VERIFY_WITH_TIMEOUT(people->shownClass() > 0, 30000);
        }
        QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
    }();
    return QTest::currentTestFailed() ? nullptr : page;
}

QString TstKoldarMainForms::exportShownCourse(TAdminPage *page)
{
    QString path;
    TScriptedAnswers::install([&path](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Export course")) {
            path = asking.text;
            return int(QDialog::Accepted);
        }
        return noteAsks(asking);
    });
    page->findChild<QAction *>(QStringLiteral("actionExportCourse"))->trigger();
    TScriptedAnswers::install(noteAsks);
    return path;
}

void TstKoldarMainForms::completeForm(QWidget *form, const QString &formClass)
{
    if (formClass == QLatin1String("TSelectContentQuestionsForm")) {
        // A library drill needs its questions: one of the school's found by text and included.
        auto *byText = form->findChild<QRadioButton *>(QStringLiteral("searchText"));
        auto *search = form->findChild<QLineEdit *>(QStringLiteral("search"));
        auto *matching = form->findChild<QTreeWidget *>(QStringLiteral("matching"));
        auto *selected = form->findChild<QTreeWidget *>(QStringLiteral("selected"));
        auto *include = form->findChild<QAbstractButton *>(QStringLiteral("btnInclude"));
        QVERIFY(byText && search && matching && selected && include);
        byText->click();
        QVERIFY(search->isEnabled());
        QTest::keyClicks(search, QStringLiteral("melody"));
        QTRY_VERIFY_WITH_TIMEOUT(matching->topLevelItemCount() > 0, 30000);
        matching->setCurrentItem(matching->topLevelItem(0));
        matching->topLevelItem(0)->setSelected(true);
        QTRY_VERIFY(include->isEnabled());
        include->click();
        QTRY_COMPARE_WITH_TIMEOUT(selected->topLevelItemCount(), 1, 30000);
        return;
    }
    if (formClass != QLatin1String("TAdminContentQuestion"))
        return;
    // A new question is kept only once it can be generated: named, a presentation with
    // its instructions.
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(name && name->isEnabled());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Opened from the Library"));
    auto *presentation = form->findChild<QRadioButton *>(QStringLiteral("questionTypePresentation"));
    QVERIFY(presentation && presentation->isEnabled());
    presentation->click();
    auto *editor = form->findChild<QWidget *>(QStringLiteral("htmlEditor"));
    QVERIFY(editor && editor->findChild<QTextEdit *>());
    QTest::keyClicks(editor->findChild<QTextEdit *>(), QStringLiteral("Listen."));
}

void TstKoldarMainForms::useWindow(TKoldarMain &window, TFormUser &user)
{
    if (Steps.step() == StudentStep) {
        studentStartsTheTest(window);
        return;
    }
    QFETCH(QString, host);
    QFETCH(QString, control);
    QFETCH(QString, form);
    if (host == LaunchHost) {
        checkLaunchForm(window, user);
        return;
    }
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->isVisible(), 30000);
    QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
    user.formClass = form;
    user.watching = true;

    std::function<void()> press;
    if (host == SettingsHost) {
        QAction *entry = menuEntry(pages->settingsMenu(), control);
        QVERIFY2(entry && entry->isEnabled(), qPrintable(control));
        press = [pages, entry] { pages->settingsMenu()->handleAction(entry); };
    } else {
        TAdminPage *page = openHost(window, *pages, host, user);
        if (!page)
            return;
        // A page that is the row's form itself: shown from its toolbar button, and left again
        // for the home page.
        if (control == host) {
            QVERIFY2(page->inherits(form.toLatin1().constData()), page->metaObject()->className());
            QVERIFY(pages->showPage(STUDENT_HOME_PAGE));
            QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == STUDENT_HOME_PAGE, 30000);
            QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
            return;
        }
        if (control == QLatin1String("actionCopyToSyllabus")) {
            // A level is copied only to another syllabus of the school's own: the shown one
            // copied first, its question answered, and a level of the copy shown.
            auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
            auto *copy = page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"));
            auto *levels = page->findChild<TListWidget *>(QStringLiteral("levelList"));
            QVERIFY(list && copy && levels);
            QTRY_VERIFY_WITH_TIMEOUT(copy->isEnabled(), 30000);
            QList<int> before;
            for (int row = 0; row < list->count(); ++row)
                before.append(list->rowValue(row));
            const qsizetype syllabi = before.size();
            // The copy is not yet offered to any class, which the page tells the user.
            answerYesTo(QStringLiteral("make a copy of syllabus '%1'").arg(SchoolSyllabus),
                        QStringLiteral("this syllabus is not currently available to any of your classes"));
            copy->click();
            QTRY_VERIFY2_WITH_TIMEOUT(list->count() == syllabi + 1 || !rowBoxes(user).isEmpty(),
                                      qPrintable(QString::number(list->count())), 60000);
            QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
            // The copy, the one new row, chosen as the user does.
            int copyRow = -1;
            for (int row = 0; row < list->count(); ++row) {
                if (!before.contains(list->rowValue(row)))
                    copyRow = row;
            }
            QVERIFY(copyRow >= 0);
            list->setCurrentRow(copyRow);
            // The copy keeps the name, which two syllabi may not share: the user renames it.
            auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
            QVERIFY(name);
            QTRY_VERIFY_WITH_TIMEOUT(name->isEnabled() && name->text() == SchoolSyllabus, 30000);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, SchoolSyllabus + QStringLiteral(" (second)"));
            QTRY_VERIFY_WITH_TIMEOUT(levels->count() > 0, 30000);
            levels->setCurrentRow(0);
        }
        if (control == QLatin1String("actionEditLevel")) {
            // The level edit window opens on a level of the interval topic, chosen by its topic
            // rather than by its place in the list: the list's first topic is the advanced
            // chord progressions, whose copied levels store chords the advanced level editor
            // offers no box for, so their editor refuses an untouched close by its own rule.
            auto *topics = page->findChild<TListWidget *>(QStringLiteral("topicList"));
            auto *levels = page->findChild<TListWidget *>(QStringLiteral("levelList"));
            QVERIFY(topics && levels);
            QTRY_VERIFY_WITH_TIMEOUT(topics->rowOfValue(LevelEditTopic) >= 0, 30000);
            topics->setCurrentRow(topics->rowOfValue(LevelEditTopic));
            QTRY_VERIFY_WITH_TIMEOUT(levels->count() > 0, 30000);
            levels->setCurrentRow(0);
            QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
        }
        QAction *action = page->findChild<QAction *>(control);
        QAbstractButton *button = page->findChild<QAbstractButton *>(control);
        QVERIFY2(action || button, qPrintable(host + QStringLiteral(": no ") + control));
        if (action)
            QTRY_VERIFY2_WITH_TIMEOUT(action->isEnabled(), qPrintable(control), 30000);
        else
            QTRY_VERIFY2_WITH_TIMEOUT(button->isEnabled(), qPrintable(control), 30000);
        // The students' import asks first whether the user is ready, then for a file: a small
        // one written to the row's home folder.
        if (form == QLatin1String("TUserImportOptionsForm")) {
            user.archive = QDir::home().filePath(QStringLiteral("students.csv"));
            QFile csv(user.archive);
            QVERIFY(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(csv.write("LOGIN_NAME,PASSWORD\nimported.student,Imported-Secret1\n") > 0);
            csv.close();
            answerYesTo(QStringLiteral("Are you ready to choose your file?"));
        }
        // The import chooses an archive of the shown course, exported from the page first.
        if (form == QLatin1String("TXmlImportDialog")) {
            user.archive = exportShownCourse(page);
            QVERIFY2(QFile::exists(user.archive), qPrintable(user.archive));
        }
        press = [action, button] {
            if (action)
                action->trigger();
            else
                button->click();
        };
    }

    // Pressed from a timer of its own: a dialog runs while the press does.
    QTimer::singleShot(0, &window, press);
    const auto shownForm = [&window, &form]() -> TAdminForm * {
        if (window.formStack().isEmpty())
            return nullptr;
        TAdminForm *top = window.formStack().constLast();
        return top->isVisible() && showsClass(top, form) ? top : nullptr;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shownForm() || user.dialogs.contains(form) || !rowBoxes(user).isEmpty(),
                              qPrintable(QStringLiteral("dialogs: ") + user.dialogs.join(QLatin1Char(' '))), 30000);
    QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));

    const auto stillOpen = [&window]() -> QString {
        QStringList open;
        for (const TAdminForm *left : window.formStack())
            open.append(QString::fromLatin1(left->metaObject()->className())
                        + (left->isVisible() ? QStringLiteral(" (shown)") : QStringLiteral(" (hidden)")));
        return QStringLiteral("still open: ") + open.join(QStringLiteral(", "));
    };
    if (TAdminForm *shown = shownForm()) {
        completeForm(shown, form);
        if (QTest::currentTestFailed())
            return;
        // Closed with its window's close button, as a user's click comes; it leaves the stack
        // before the forms it came from are closed.
        QTimer::singleShot(0, shown, &QWidget::close);
        QTRY_VERIFY2_WITH_TIMEOUT(!window.formStack().contains(shown) || !rowBoxes(user).isEmpty(),
                                  qPrintable(stillOpen()), 30000);
    }
    // A dialog's host form is closed after it, as the user goes back to the pages.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() || !rowBoxes(user).isEmpty(), 30000);
    while (!window.formStack().isEmpty() && rowBoxes(user).isEmpty() && !shownForm()) {
        const qsizetype open = window.formStack().size();
        QTimer::singleShot(0, window.formStack().constLast(), &QWidget::close);
        QTRY_VERIFY_WITH_TIMEOUT(window.formStack().size() < open || !rowBoxes(user).isEmpty(), 30000);
    }
    // The dialogs the user closed as they came, the forms once closed.
    QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty() || !rowBoxes(user).isEmpty(), qPrintable(stillOpen()),
                              30000);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() || !rowBoxes(user).isEmpty(), 30000);
    QVERIFY2(rowBoxes(user).isEmpty(), qPrintable(rowBoxes(user).join(QLatin1Char('\n'))));
    QTRY_VERIFY_WITH_TIMEOUT(pages->pageStack()->isEnabled(), 30000);
    // Nothing of the window's own asks came either, the box of an unregistered form among them.
    for (const QString &box : user.boxes + asks())
        QVERIFY2(!box.contains(QLatin1String("Unexpected form number")), qPrintable(box));
}

} // namespace KoldarMainFormsCases

QTEST_MAIN(KoldarMainFormsCases::TstKoldarMainForms)
#include "tst_koldar_main_forms.moc"
