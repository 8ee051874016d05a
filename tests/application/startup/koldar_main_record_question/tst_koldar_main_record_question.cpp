// A question answered by recording, on a computer that records nothing (Zentoria attaches no
// sound input), in the main window signed in through the real login dialog to the local
// service in a process of its own. The demo school's teacher presses Library, makes a new
// question in the question list, makes it a recording question in the question editor, names
// it and writes its instructions, and closes the editor, which stores it. The list's Preview
// runs it as a drill in the window: the question shows its instructions and says that there is
// no microphone where the recording's duration goes, Start Recording is off and does nothing
// when pressed, and Submit asks for a recording instead of taking an empty one. The question is
// read back through the service.

#include "library_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/question_runner_base.h"
#include "application/program_identity.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_question.h"
#include "widget/admin/admin_ids.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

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

const QString QuestionName = QStringLiteral("Sing the tonic");
const QString Instructions = QStringLiteral("Sing the tonic of the key.");
const QString NoMicrophone = QStringLiteral("No microphone: nothing can be recorded on this computer.");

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

} // namespace

using TLibraryRoad::TLibrarian;

class TstKoldarMainRecordQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherPreviewsARecordQuestionWithoutAMicrophone();

private:
    void makeAndPreview(TKoldarMain &window, TLibrarian &teacher);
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
    // Every box is recorded; a warning is answered OK as the user closes it.
    asked.clear();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asked << asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text;
        if (asking.kind == QLatin1String("warning"))
            return int(QMessageBox::Ok);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainRecordQuestion::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainRecordQuestion::teacherPreviewsARecordQuestionWithoutAMicrophone()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainRecordQuestion::makeAndPreview);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QCOMPARE(teacher.loginName, QStringLiteral("teacher"));
    const QString stored = QStringLiteral("SELECT QUESTION_TYPE, APP_NUM, INSTRUCTIONS FROM C_CONTENT_QUESTION WHERE "
                                          "QUESTION_NAME = '%1'")
                               .arg(QuestionName);
    QString error;
    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {stored}, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherPreviewsARecordQuestionWithoutAMicrophone"), &output,
                       teacher.loginName),
             "the teacher's window failed");

    // The question is a recording question of the program, with its instructions.
    const QStringList question = TLibraryRoad::throughService(mDemo, teacher, {stored}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(question.size(), 1);
    QCOMPARE(question.constFirst().section(QLatin1Char('|'), 0, 1),
             QStringLiteral("%1|2").arg(int(TDrill::Question::Record)));
    QVERIFY2(question.constFirst().section(QLatin1Char('|'), 2).contains(Instructions),
             qPrintable(question.constFirst()));
}

void TstKoldarMainRecordQuestion::writeRecordQuestion(TKoldarMain &window, int questionNum, TLibrarian &teacher)
{
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *editor = qobject_cast<TAdminContentQuestion *>(window.formStack().constLast());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 30000);
    QCOMPARE(editor->shownQuestionNum(), questionNum);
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

void TstKoldarMainRecordQuestion::makeAndPreview(TKoldarMain &window, TLibrarian &teacher)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    TAdminContentQuestionListPage *list = page->questionListPage();
    QVERIFY2(list, "the library page holds no question list");

    // New question: the window asks for its editor.
    QSignalSpy requests(list, &TAdminPage::showAdmin);
    auto *newQuestion = list->findChild<QAction *>(QStringLiteral("actionNewQuestion"));
    QVERIFY(newQuestion && newQuestion->isEnabled());
    newQuestion->trigger();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.constFirst().at(0).toInt(), ADMIN_CONTENT_QUESTION);
    const int questionNum = requests.constFirst().at(2).toInt();
    QVERIFY(questionNum >= 1000000);
    writeRecordQuestion(window, questionNum, teacher);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TLibraryRoad::firstColumn(
                 window.session().database(),
                 QStringLiteral("SELECT QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum)),
             QStringList{QString::number(int(TDrill::Question::Record))});

    // The list's Preview runs the question as a drill in the window.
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
    QTRY_VERIFY2_WITH_TIMEOUT(instructions->text().contains(Instructions), qPrintable(instructions->text()), 10000);

    // Nothing can be recorded here: the question says so, without a box, and offers no
    // recording.
    QVERIFY2(TAudioSystem::instance()->microphoneProblem() == NoMicrophone,
             qPrintable(TAudioSystem::instance()->microphoneProblem()));
    auto *duration = form->findChild<QLabel *>(QStringLiteral("recordingDuration"));
    QVERIFY(duration);
    QTRY_COMPARE_WITH_TIMEOUT(duration->text(), NoMicrophone, 10000);
    QVERIFY(duration->isVisible());
    auto *start = form->findChild<QPushButton *>(QStringLiteral("btnRecordStart"));
    QVERIFY(start && start->isVisible());
    QVERIFY(!start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(duration->text(), NoMicrophone);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));

    // Submit takes no empty answer: it asks for a recording, and the question stays.
    const auto *buttons = form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QVERIFY(buttons);
    QPushButton *submit = buttons->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible() && submit->isEnabled());
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 10000);
    QCOMPARE(asked, QStringList{QStringLiteral("warning: Answer incomplete: You must record some sound.")});
    QCOMPARE(previewForm(window), form);
    QCOMPARE(duration->text(), NoMicrophone);

    // Closing the drill ends the preview.
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.singleDrillRunner(), 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainRecordQuestion)
#include "tst_koldar_main_record_question.moc"
