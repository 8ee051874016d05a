// The demo school's teacher in the main window, signed in through the real login dialog to
// the local service: a question made on the Library page, a new course made on the Courses
// page, whose entries page gets a display text, a level drill and a library drill with that
// question chosen in the selection form; entries are moved and deleted, the library drill
// and the display text previewed, and the page left. The rows are read back through the
// service on a connection of their own. On the school's "Getting Started" an entry moved
// up stays there when the entries are opened again. Each sign-in runs in a process of its
// own. The entries window leaves the main window's toolbar and status line in sight.

#include "course_entries_road_support.h"
#include "library_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/question_runner_base.h"
#include "application/program_identity.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/lesson_viewer.h"
#include "forms/main/main_pages.h"
#include "topics/drill/drill_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_COURSE_ENTRIES");

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TCourseEntriesRoad::choose;
using TCourseEntriesRoad::command;
using TCourseEntriesRoad::openEntries;

// The page of the toolbar button, opened; null when the button or the page is missing.
TAdminCoursesPage *openCourses(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QAction *button = pages ? pages->toolBarAction(ADMIN_COURSE_COURSE) : nullptr;
    if (!button || !button->isVisible())
        return nullptr;
    button->trigger();
    QTest::qWaitFor([pages] { return pages->currentPage() && pages->currentPage()->pageId() == ADMIN_COURSE_COURSE; },
                    30000);
    return qobject_cast<TAdminCoursesPage *>(pages->currentPage());
}

// The page's entries as "number|type", in list order.
QStringList kinds(const TCourseEntriesPage &page)
{
    QStringList rows;
    for (const TCourseEntryPtr &entry : page.entries())
        rows << QStringLiteral("%1|%2").arg(entry->ENTRY_NUM).arg(int(entry->ENTRY_TYPE));
    return rows;
}

QString kind(int entryNum, TEntryType type)
{
    return QStringLiteral("%1|%2").arg(entryNum).arg(int(type));
}

QString entriesSql(int courseNum)
{
    return QStringLiteral("SELECT ENTRY_NUM || '|' || ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY "
                          "ENTRY_NUM")
        .arg(courseNum);
}

QString questionsSql(int courseNum)
{
    return QStringLiteral("SELECT ENTRY_NUM || '|' || QUESTION_NUM FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = %1 "
                          "ORDER BY ENTRY_NUM, QUESTION_SEQ_NUM")
        .arg(courseNum);
}

} // namespace

class TstKoldarMainCourseEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherBuildsTheEntriesOfANewCourse();
    void aMovedEntryStaysMoved();

private:
    void buildEntries(TKoldarMain &window, TSignIn::TUser &teacher);
    void moveEntry(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCourseEntries::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCourseEntries::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question")) {
            if (asking.text.contains(QLatin1String("assigned to all classes")))
                return QMessageBox::No;
            if (asking.text.startsWith(QLatin1String("Are you sure you wish to delete entry #")))
                return QMessageBox::Yes;
        }
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainCourseEntries::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCourseEntries::teacherBuildsTheEntriesOfANewCourse()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourseEntries::buildEntries, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherBuildsTheEntriesOfANewCourse"), &output, teacher.loginName),
             "the teacher's window failed");
    // Read again on a connection of its own: the course the window made, by its description.
    QString error;
    const QString course = QStringLiteral("(SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_DESC = 'Tonic and intervals.')");
    const QStringList stored = TLibraryRoad::throughService(
        mDemo, teacher,
        {QStringLiteral("SELECT ENTRY_NUM || '|' || ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY "
                        "ENTRY_NUM")
             .arg(course),
         QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = %1 AND ENTRY_NUM = 2").arg(course),
         QStringLiteral("SELECT DISPLAY_DESC FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND ENTRY_NUM = 1").arg(course)},
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(stored.mid(0, 3), (QStringList{kind(1, TEntryType::cetDisplay), kind(2, TEntryType::cetDrillLibrary),
                                           QStringLiteral("1")}));
    QVERIFY2(stored.value(3).contains(QLatin1String("Welcome to the course.")), qPrintable(stored.join(QLatin1Char('\n'))));
}

void TstKoldarMainCourseEntries::buildEntries(TKoldarMain &window, TSignIn::TUser &teacher)
{
    // A question of the school's library, made on the Library page.
    TAdminContentFilePage *library = TLibraryRoad::openLibrary(window);
    QVERIFY2(library, "no Library page");
    auto *list = library->findChild<TAdminContentQuestionListPage *>();
    QVERIFY(list);
    QSignalSpy requests(list, &TAdminPage::showAdmin);
    auto *newQuestion = list->findChild<QAction *>(QStringLiteral("actionNewQuestion"));
    QVERIFY(newQuestion && newQuestion->isEnabled());
    newQuestion->trigger();
    QVERIFY(!requests.isEmpty());
    const int questionNum = requests.constFirst().at(2).toInt();
    QVERIFY(questionNum >= 1000000);
    TLibraryRoad::writePresentation(window, questionNum, QStringLiteral("Tonic by ear"), QStringLiteral("Sing the tonic."),
                                    teacher);
    if (QTest::currentTestFailed())
        return;

    // A new course on the Courses page, and its entries page.
    TAdminCoursesPage *courses = openCourses(window);
    QVERIFY(courses);
    QTRY_VERIFY_WITH_TIMEOUT(courses->shownCourse() > 0, 30000);
    auto *newCourse = courses->findChild<QAction *>(QStringLiteral("actionNewCourse"));
    QVERIFY(newCourse && newCourse->isEnabled());
    newCourse->trigger();
    const int courseNum = courses->shownCourse();
    QVERIFY(courseNum >= 1000000);
    // The courses page saves the course, which needs a description, before the entries open.
    auto *description = courses->findChild<QWidget *>(QStringLiteral("courseDesc"));
    QVERIFY(description);
    QTest::keyClicks(description, QStringLiteral("Tonic and intervals."));
    QPointer<TCourseEntriesPage> page = openEntries(window, *courses);
    QVERIFY(page);
    QCOMPARE(page->course()->COURSE_NUM, courseNum);
    QVERIFY(page->entries().isEmpty());

    // A display text with its words.
    command(*page, "btnInsertEntry")->click();
    QCOMPARE(kinds(*page), QStringList{kind(1, TEntryType::cetDisplay)});
    auto *text = page->findChild<HtmlEditor *>(QStringLiteral("entryDisplayText"));
    QVERIFY(text);
    QTest::keyClicks(text->textEdit(), QStringLiteral("Welcome to the course."));

    // A level drill: a new entry turned into one, on the first syllabus, topic and level.
    command(*page, "btnInsertEntry")->click();
    QCOMPARE(page->entryNum(), 2);
    page->findChild<QRadioButton *>(QStringLiteral("entryTypeDrillLevel"))->click();
    QCOMPARE(page->entries().at(1)->ENTRY_TYPE, TEntryType::cetDrillLevel);
    // The first syllabus offered that has topics, and its first topic and level.
    auto *syllabi = page->findChild<TComboBox *>(QStringLiteral("syllabusLookup"));
    auto *topics = page->findChild<TComboBox *>(QStringLiteral("topicLookup"));
    if (topics->count() == 0 && !page->findChild<QCheckBox *>(QStringLiteral("cbShowAllSyllabi"))->isChecked())
        page->findChild<QCheckBox *>(QStringLiteral("cbShowAllSyllabi"))->click();
    for (int row = 0; topics->count() == 0 && row < syllabi->count(); ++row)
        syllabi->setCurrentIndex(row);
    QVERIFY2(syllabi->currentValue() > 0 && topics->count() > 0, qPrintable(QString::number(syllabi->count())));
    if (topics->currentIndex() < 0)
        topics->setCurrentIndex(0);
    QVERIFY(topics->currentValue() > 0);
    QVERIFY(page->findChild<TComboBox *>(QStringLiteral("levelLookup"))->currentValue() > 0);

    // A library drill after it, with the library's question chosen in the selection form.
    command(*page, "btnInsertEntry")->click();
    QCOMPARE(page->entryNum(), 3);
    page->findChild<QRadioButton *>(QStringLiteral("entryTypeDrillLibrary"))->click();
    QCOMPARE(page->entries().at(2)->ENTRY_TYPE, TEntryType::cetDrillLibrary);
    page->findChild<QAbstractButton *>(QStringLiteral("btnSelectQuestions"))->click();
    QVERIFY2(TCourseEntriesRoad::chooseQuestion(window, questionNum, QStringLiteral("Tonic by ear")), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QTRY_COMPARE_WITH_TIMEOUT(page->entries().at(2)->drill()->getQuestionNums(false), QList<int>{questionNum}, 30000);

    // The library drill moved up above the level drill, then the level drill deleted.
    QVERIFY(choose(*page, 3));
    QVERIFY(command(*page, "btnUpEntry")->isEnabled());
    command(*page, "btnUpEntry")->click();
    QCOMPARE(page->entryNum(), 2);
    QCOMPARE(kinds(*page), (QStringList{kind(1, TEntryType::cetDisplay), kind(2, TEntryType::cetDrillLibrary),
                                        kind(3, TEntryType::cetDrillLevel)}));
    QVERIFY(choose(*page, 3));
    command(*page, "btnDeleteEntry")->click();
    QCOMPARE(kinds(*page), (QStringList{kind(1, TEntryType::cetDisplay), kind(2, TEntryType::cetDrillLibrary)}));
    QCOMPARE(page->entryNum(), 2);

    // The library drill previews in the window's single-drill runner.
    command(*page, "btnRunEntry")->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.singleDrillRunner(), 30000);
    QVERIFY(window.singleDrillRunner()->params());
    QCOMPARE(window.singleDrillRunner()->params()->entry().ENTRY_TYPE, TEntryType::cetDrillLibrary);
    QCOMPARE(window.singleDrillRunner()->params()->entry().drill()->getQuestionNums(false), QList<int>{questionNum});
    const auto *questions = window.singleDrillRunner()->findChild<TQuestionRunnerBase *>();
    QVERIFY(questions);
    QTRY_VERIFY_WITH_TIMEOUT(questions->currentForm() && questions->currentForm()->isVisible(), 30000);
    questions->currentForm()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.singleDrillRunner(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(page && page->isVisible(), 30000);

    // The display text previews in a lesson viewer.
    QVERIFY(choose(*page, 1));
    command(*page, "btnRunEntry")->click();
    QPointer<TLessonViewer> viewer = page->findChild<TLessonViewer *>();
    QVERIFY(viewer);
    QTRY_VERIFY_WITH_TIMEOUT(viewer->isVisible(), 30000);
    viewer->close();
    QTRY_VERIFY_WITH_TIMEOUT(!viewer, 30000);

    // Leaving the page writes what is left; the service holds it, numbered densely.
    page->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisible(), 30000);
    const QSqlDatabase database = window.session().database();
    QCOMPARE(TSignIn::rowsOf(database, entriesSql(courseNum)),
             (QStringList{kind(1, TEntryType::cetDisplay), kind(2, TEntryType::cetDrillLibrary)}));
    QCOMPARE(TSignIn::rowsOf(database, questionsSql(courseNum)), QStringList{QStringLiteral("2|%1").arg(questionNum)});
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainCourseEntries::aMovedEntryStaysMoved()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourseEntries::moveEntry, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("aMovedEntryStaysMoved"), &output, teacher.loginName),
             "the teacher's window failed");
    // The school's two entries, exchanged, read on a connection of its own.
    QString error;
    const QStringList stored = TLibraryRoad::throughService(
        mDemo, teacher,
        {QStringLiteral("SELECT e.ENTRY_NUM || '|' || e.ENTRY_TITLE FROM G_COURSE_ENTRY e JOIN G_COURSE c ON c.COURSE_NUM "
                        "= e.COURSE_NUM WHERE c.COURSE_NAME = 'Getting Started' ORDER BY e.ENTRY_NUM")},
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(stored, (QStringList{QStringLiteral("1|Key signatures"), QStringLiteral("2|Intervals")}));
}

void TstKoldarMainCourseEntries::moveEntry(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminCoursesPage *courses = openCourses(window);
    QVERIFY(courses);
    QTRY_VERIFY_WITH_TIMEOUT(courses->shownCourse() > 0, 30000);
    auto *tree = courses->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QVERIFY(tree);
    const QList<QTreeWidgetItem *> named = tree->findItems(QStringLiteral("Getting Started"), Qt::MatchExactly);
    QCOMPARE(named.size(), 1);
    tree->setCurrentItem(named.constFirst());
    QTRY_COMPARE_WITH_TIMEOUT(courses->shownCourse(), tree->currentValue(), 30000);
    const int courseNum = courses->shownCourse();
    QCOMPARE(window.session().courses()->findCourse(courseNum)->COURSE_NAME.text(), QStringLiteral("Getting Started"));
    QPointer<TCourseEntriesPage> page = openEntries(window, *courses);
    QVERIFY(page);
    // The entries window stands below the main window's toolbar and above its status line,
    // both in sight.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages && page->window() != &window && page->window()->isVisible());
    const QRect frame = page->window()->frameGeometry();
    const int toolBarBottom = pages->toolBarStack()->mapToGlobal(QPoint(0, pages->toolBarStack()->height())).y();
    QVERIFY2(frame.top() >= toolBarBottom, qPrintable(QStringLiteral("%1 %2").arg(frame.top()).arg(toolBarBottom)));
    QVERIFY(frame.bottom() < window.statusBar()->mapToGlobal(QPoint(0, 0)).y());
    QVERIFY(page->entries().size() >= 2);
    const QString first = page->entries().at(0)->ENTRY_TITLE.text();
    const QString second = page->entries().at(1)->ENTRY_TITLE.text();
    QVERIFY(choose(*page, 2));
    command(*page, "btnUpEntry")->click();
    QCOMPARE(page->entryNum(), 1);
    QCOMPARE(page->entries().at(0)->ENTRY_TITLE.text(), second);
    page->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisible(), 30000);

    // Opened again, the entries are read anew, the moved one still first.
    page = openEntries(window, *courses);
    QVERIFY(page);
    QCOMPARE(page->entries().at(0)->ENTRY_TITLE.text(), second);
    QCOMPARE(page->entries().at(1)->ENTRY_TITLE.text(), first);
    page->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisible(), 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainCourseEntries)
#include "tst_koldar_main_course_entries.moc"
