// A question answered by recording, on a computer that records nothing (Zentoria attaches no
// sound input), in the main window signed in through the real login dialog to the local
// service in a process of its own. The demo school's teacher presses Library, makes a new
// question in the question list, makes it a recording question in the question editor, names
// it and writes its instructions, and closes the editor, which stores it. The list's Preview
// runs it as a drill in the window: the question shows its instructions and says that there is
// no microphone where the recording's duration goes, Start Recording is off and does nothing
// when pressed, and Submit asks for a recording instead of taking an empty one. The teacher
// then makes a test of that one question on the Tests page, assigned to every class. The demo
// school's first student, in a sign-in of their own, starts the test from the home page and
// meets the question as the preview showed it; leaving it leaves the test to be resumed. The
// question and the test are read back through the service.

#include "course_entries_road_support.h"
#include "courses_road_support.h"
#include "library_road_support.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "content/course/course_type_enums.h"
#include "application/program_identity.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_question.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_RECORD_QUESTION");
const QString TeacherStep = QStringLiteral("teacher");
const QString StudentStep = QStringLiteral("student");

const QString QuestionName = QStringLiteral("Sing the tonic");
const QString Instructions = QStringLiteral("Sing the tonic of the key.");
const QString NoMicrophone = QStringLiteral("No microphone: nothing can be recorded on this computer.");
const QString TestName = QStringLiteral("Singing check");
const QString TestDescription = QStringLiteral("The tonic, sung.");

// Every box the step's window asked the user, as "kind: title: text".
QStringList asked;

// The drill form of a running preview, if one is on show.
TDrillForm *previewForm(TKoldarMain &window)
{
    TSingleDrillRunner *runner = window.singleDrillRunner();
    const auto *questions = runner ? runner->findChild<TQuestionRunnerBase *>() : nullptr;
    TDrillForm *form = questions ? questions->currentForm() : nullptr;
    return form && form->isVisible() ? form : nullptr;
}

// On the record question's form: the microphone's absence said where the duration goes, the
// recording not offered and nothing done when Start Recording is pressed all the same, and
// Submit asking for a recording, the question staying; no other box. The caller looks at
// QTest::currentTestFailed().
void saysThereIsNoMicrophone(TDrillForm &form)
{
    QVERIFY2(TAudioSystem::instance()->microphoneProblem() == NoMicrophone,
             qPrintable(TAudioSystem::instance()->microphoneProblem()));
    auto *duration = form.findChild<QLabel *>(QStringLiteral("recordingDuration"));
    QVERIFY(duration);
    QTRY_COMPARE_WITH_TIMEOUT(duration->text(), NoMicrophone, 10000);
    QVERIFY(duration->isVisible());
    auto *start = form.findChild<QPushButton *>(QStringLiteral("btnRecordStart"));
    QVERIFY(start && start->isVisible());
    QVERIFY(!start->isEnabled());
    asked.clear();
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(duration->text(), NoMicrophone);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));

    const auto *buttons = form.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QVERIFY(buttons);
    QPushButton *submit = buttons->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible() && submit->isEnabled());
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 10000);
    QCOMPARE(asked, QStringList{QStringLiteral("warning: Answer incomplete: You must record some sound.")});
    QVERIFY(form.isVisible());
    QCOMPARE(duration->text(), NoMicrophone);
}

} // namespace

using TLibraryRoad::TLibrarian;

class TstKoldarMainRecordQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void recordQuestionSaysThereIsNoMicrophone();

private:
    // The steps in the window: the teacher's question, preview and test; the student's test.
    void teacherRoad(TKoldarMain &window, TLibrarian &teacher);
    void studentRoad(TKoldarMain &window, TPracticeRoad::TPractisingStudent &student);
    // The new question made and previewed: its number, 0 on a failure.
    int makeAndPreview(TKoldarMain &window, TLibrarian &teacher);
    void makeTest(TKoldarMain &window, int questionNum, TLibrarian &teacher);
    // The question editor on the new question: named, made a recording question, given its
    // instructions, and closed, which stores it.
    void writeRecordQuestion(TKoldarMain &window, int questionNum, TLibrarian &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainRecordQuestion::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainRecordQuestion::init()
{
    // Every box is recorded: a warning or a notice is answered OK as the user closes it, a
    // question Yes (the test assigned to every class, the test left), and the test's results
    // are closed.
    asked.clear();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asked << asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text;
        if (asking.kind == QLatin1String("warning") || asking.kind == QLatin1String("information"))
            return int(QMessageBox::Ok);
        if (asking.kind == QLatin1String("question"))
            return int(QMessageBox::Yes);
        if (asking.kind == QLatin1String("TSingleTestResultsForm"))
            return 0;
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainRecordQuestion::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainRecordQuestion::recordQuestionSaysThereIsNoMicrophone()
{
    if (Steps.inWindowProcess()) {
        if (Steps.step() == TeacherStep)
            Steps.inWindow(mIdentity, this, &TstKoldarMainRecordQuestion::teacherRoad);
        else
            Steps.inWindow(mIdentity, this, &TstKoldarMainRecordQuestion::studentRoad);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QCOMPARE(teacher.loginName, QStringLiteral("teacher"));
    const QString stored = QStringLiteral("SELECT QUESTION_TYPE, APP_NUM, INSTRUCTIONS FROM C_CONTENT_QUESTION WHERE "
                                          "QUESTION_NAME = '%1'")
                               .arg(QuestionName);
    const QString test = QStringLiteral("SELECT E.ENTRY_NUM, E.ENTRY_TYPE, Q.QUESTION_NAME FROM G_COURSE C JOIN "
                                        "G_COURSE_ENTRY E ON E.COURSE_NUM = C.COURSE_NUM JOIN G_COURSE_ENTRY_QUESTION "
                                        "EQ ON EQ.COURSE_NUM = E.COURSE_NUM AND EQ.ENTRY_NUM = E.ENTRY_NUM JOIN "
                                        "C_CONTENT_QUESTION Q ON Q.QUESTION_NUM = EQ.QUESTION_NUM WHERE "
                                        "C.COURSE_NAME = '%1'")
                             .arg(TestName);
    QString error;
    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {stored, test}, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("recordQuestionSaysThereIsNoMicrophone"), &output,
                       teacher.loginName, TeacherStep),
             "the teacher's window failed");
    // The question is a recording question of the program, with its instructions; the test
    // holds it as its one entry.
    const QStringList question = TLibraryRoad::throughService(mDemo, teacher, {stored}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(question.size(), 1);
    QCOMPARE(question.constFirst().section(QLatin1Char('|'), 0, 1),
             QStringLiteral("%1|2").arg(int(TDrill::Question::Record)));
    QVERIFY2(question.constFirst().section(QLatin1Char('|'), 2).contains(Instructions),
             qPrintable(question.constFirst()));
    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {test}, &error),
             QStringList{QStringLiteral("1|%1|%2")
                             .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary))
                             .arg(QuestionName)});

    QCOMPARE(mDemo.accounts.value(QStringLiteral("Student")).loginName, QStringLiteral("student1"));
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("recordQuestionSaysThereIsNoMicrophone"), &output, QString(),
                       StudentStep),
             "the student's window failed");
}

void TstKoldarMainRecordQuestion::teacherRoad(TKoldarMain &window, TLibrarian &teacher)
{
    const int questionNum = makeAndPreview(window, teacher);
    if (QTest::currentTestFailed())
        return;
    makeTest(window, questionNum, teacher);
}

void TstKoldarMainRecordQuestion::writeRecordQuestion(TKoldarMain &window, int questionNum, TLibrarian &teacher)
{
    TAdminContentQuestion *editor = TLibraryRoad::questionEditor(window, questionNum);
    QVERIFY(editor);
    auto *name = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(name && name->isEnabled());
    name->selectAll();
    QTest::keyClicks(name, QuestionName);
    // A school's library on the service offers questions answered by recording.
    auto *record = editor->findChild<QRadioButton *>(QStringLiteral("questionTypeRecord"));
    QVERIFY(record && record->isVisible() && record->isEnabled());
    record->click();
    QVERIFY(record->isChecked());
    auto *text = editor->findChild<HtmlEditor *>(QStringLiteral("htmlEditor"));
    QVERIFY(text);
    QTest::keyClicks(text->textEdit(), Instructions);
    teacher.boxes.clear();
    QTimer::singleShot(0, editor, &QWidget::close);
    QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))), 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

int TstKoldarMainRecordQuestion::makeAndPreview(TKoldarMain &window, TLibrarian &teacher)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    if (!page) {
        QTest::qFail("no Library page", __FILE__, __LINE__);
        return 0;
    }
    TAdminContentQuestionListPage *list = page->questionListPage();
    if (!list) {
        QTest::qFail("the library page holds no question list", __FILE__, __LINE__);
        return 0;
    }

    // New question: the window asks for its editor.
    const int questionNum = TLibraryRoad::newQuestion(*list);
    if (questionNum == 0) {
        QTest::qFail("New question made no question", __FILE__, __LINE__);
        return 0;
    }
    [&] {
        writeRecordQuestion(window, questionNum, teacher);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(TLibraryRoad::firstColumn(window.session().database(),
                                           QStringLiteral("SELECT QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE "
                                                          "QUESTION_NUM = %1")
                                               .arg(questionNum)),
                 QStringList{QString::number(int(TDrill::Question::Record))});

        // The list's Preview runs the question as a drill in the window, with its instructions.
        QTRY_COMPARE_WITH_TIMEOUT(list->shownNum(), questionNum, 10000);
        auto *preview = list->findChild<QToolButton *>(QStringLiteral("btnRunDrill"));
        QVERIFY(preview && preview->isEnabled());
        asked.clear();
        preview->click();
        QTRY_VERIFY_WITH_TIMEOUT(previewForm(window), 30000);
        QCOMPARE(window.singleDrillRunner()->params()->questionNum(), questionNum);
        TDrillForm *form = previewForm(window);
        auto *instructions = form->findChild<QLabel *>(QStringLiteral("instructions"));
        QVERIFY(instructions);
        QTRY_VERIFY2_WITH_TIMEOUT(instructions->text().contains(Instructions), qPrintable(instructions->text()),
                                  10000);
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
        saysThereIsNoMicrophone(*form);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(previewForm(window), form);

        // Closing the drill ends the preview.
        form->close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.singleDrillRunner(), 30000);
        QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    }();
    return QTest::currentTestFailed() ? 0 : questionNum;
}

void TstKoldarMainRecordQuestion::makeTest(TKoldarMain &window, int questionNum, TLibrarian &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    // A new test, assigned to every class (the question answered Yes), named and described.
    asked.clear();
    const int testNum = TCoursesRoad::newCourse(*tests, TestName, TestDescription);
    QVERIFY(testNum > 0);
    QVERIFY2(asked.filter(QStringLiteral("assigned to all classes")).size() == 1,
             qPrintable(asked.join(QLatin1Char('\n'))));
    QVERIFY2(tests->scrapePage(), qPrintable(asked.join(QLatin1Char('\n')) + teacher.boxes.join(QLatin1Char('\n'))));

    // Its one entry: the question, chosen from the library.
    QPointer<TCourseEntriesPage> entries = TCourseEntriesRoad::openEntries(window, *tests);
    QVERIFY(entries);
    QCOMPARE(entries->course()->COURSE_NUM, testNum);
    QVERIFY2(TCourseEntriesRoad::insertLibraryEntry(window, *entries, questionNum, QuestionName),
             qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(entries->entries().size(), 1);
    // Leaving the entries writes them.
    entries->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!entries || !entries->isVisible(), 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainRecordQuestion::studentRoad(TKoldarMain &window, TPracticeRoad::TPractisingStudent &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    Ui::MainPageStudentHome *form = home->form();
    // The test is among the student's tasks, and started.
    QTreeWidgetItem *row = nullptr;
    QStringList listed;
    for (QTreeWidgetItemIterator it(form->homeTasks); *it && !row; ++it) {
        listed << (*it)->text(0);
        if (((*it)->type() == int(hiPriorityTest) || (*it)->type() == int(hiTest)) && (*it)->text(0).contains(TestName))
            row = *it;
    }
    QVERIFY2(row, qPrintable(listed.join(QLatin1Char('\n'))));
    form->homeTasks->setCurrentItem(row);
    QTRY_COMPARE(form->labelTaskHeading->text(), TestName);
    QVERIFY(form->btnStart->isEnabled());
    asked.clear();
    QTest::mouseClick(form->btnStart, Qt::LeftButton);
    QPointer<TTestRunner> runner = window.testRunner();
    QVERIFY2(runner, qPrintable(asked.join(QLatin1Char('\n'))));

    // The question as the teacher's preview showed it.
    TDrillForm *question = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT(runner && (question = runner->currentDrillForm()) && question->isVisible(),
                              qPrintable(asked.join(QLatin1Char('\n'))), 60000);
    auto *instructions = question->findChild<QLabel *>(QStringLiteral("instructions"));
    QVERIFY(instructions);
    QTRY_VERIFY2_WITH_TIMEOUT(instructions->text().contains(Instructions), qPrintable(instructions->text()), 10000);
    saysThereIsNoMicrophone(*question);
    if (QTest::currentTestFailed())
        return;

    // Leaving the question leaves the test, which can be resumed.
    asked.clear();
    question->close();
    QTRY_VERIFY2_WITH_TIMEOUT(!window.testRunner(), qPrintable(asked.join(QLatin1Char('\n'))), 30000);
    QCOMPARE(asked, QStringList{QStringLiteral("information: %1: You have not completed all of the entries.\n\nYou "
                                               "may resume at a later date.")
                                    .arg(TestName)});
    QVERIFY2(TLibraryRoad::ownBoxes(student.boxes).isEmpty(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainRecordQuestion)
#include "tst_koldar_main_record_question.moc"
