// A student of the demo school practises the instrument knowledge topic in the main window,
// signed in to the local service in its own process: the topic opened on the practice page,
// the families level picked in the chooser, each question answered by ticking an answer
// (the first one wrongly, the offer of another try declined), with the result page's
// message after each; the rows of the run are then read back through the service as the
// school's teacher. Another student sets a level of their own in the topic's editor, from
// the chooser's Custom Level, and practises it; the topic's lessons course opens the
// guitar page with its facts panel.

#include "instrument_level_support.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "test_paths.h"

#include "application/program_identity.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/reference/instrument_data.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/resources/search_paths.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/lesson_viewer.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_inskno/z_inskno_drill.h"
#include "topics/z_inskno/z_inskno_drill_form.h"
#include "topics/z_inskno/z_inskno_info_widget.h"
#include "topics/z_inskno/z_inskno_level.h"
#include "topics/z_inskno/z_inskno_level_editor.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/drill/drill_button_box.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

constexpr int KnowledgeTopicNum = 151;
constexpr int SyllabusNum = 47;
constexpr int PractisedLevel = 151001;
const QList<int> SyllabusLevels{151001, 151002, 151003, 151004};
const QList<int> FamilyLevelInstruments{1, 2, 3, 12, 4, 5, 6, 7, 8, 9, 10, 15, 20, 18};
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_INSKNO");

using TSignIn::TAccount;
using TInstrumentLevel::includeInstrument;

// The student who also notes each result page's message.
using TKnowledgeStudent = TPracticeRoad::TMessagesStudent;

} // namespace

class TstKoldarMainInstrumentKnowledge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();
    void lessonShowsTheGuitar();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TKnowledgeStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TKnowledgeStudent &student);
    void showLesson(TKoldarMain &window, TKnowledgeStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainInstrumentKnowledge::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainInstrumentKnowledge::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainInstrumentKnowledge::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainInstrumentKnowledge::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentKnowledge::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             qPrintable(output));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("inskno-teacher"), account.loginName, SyllabusNum,
                                       KnowledgeTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainInstrumentKnowledge::practiseSuppliedLevel(TKoldarMain &window, TKnowledgeStudent &student)
{
    TZInsKnoDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, KnowledgeTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Instrument families")}});
    if (QTest::currentTestFailed())
        return;

    TZInsKnoDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsKnoDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->instrument);
        QVERIFY2(FamilyLevelInstruments.contains(drill->instrument->number), qPrintable(drill->instrumentName()));
        QCOMPARE(drill->questionIndex, 0);
        const QString question = drill->questionText;
        const QString instrument = drill->instrumentName();
        QCOMPARE(form->questionLabel()->text(), question);
        QCOMPARE(form->instrumentLabel()->text(), instrument);
        const QString right = drill->correctText();
        const bool answerRight = answered > 0;
        const int tick = answerRight ? drill->correctIndex
                                     : (drill->correctIndex + 1) % int(drill->choices.size());
        const QString ticked = drill->choices.at(tick);
        TPracticeRoad::chooseAndSubmit(*form, tick);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, answerRight);
        QCOMPARE(student.messages.constLast(),
                 QStringLiteral("The answer to the question <i>'%1' (%2)</i> is <i>'%3'</i>.<br><br>%4")
                     .arg(question, instrument, right,
                          answerRight ? QString() : QStringLiteral("Your answer was <i>'%1'</i>.").arg(ticked)));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainInstrumentKnowledge::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentKnowledge::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on a new level, which Start
// refuses; with the tuning asked of a flute and a trumpet Start is refused again; with the
// violin and the cello included the student is asked how they are tuned.
void TstKoldarMainInstrumentKnowledge::practiseCustomLevel(TKoldarMain &window, TKnowledgeStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZInsKnoLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, KnowledgeTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    for (const TCheckBoxWrap *box : editor->questionBoxes())
        QVERIFY(!box->isChecked());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one question type!")).size() == 1, 30000);

    auto *tuning = editor->questionBoxes().at(TZInsKnoLevel::StringTuningQuestion)->findChild<QCheckBox *>();
    QVERIFY(tuning && tuning->isVisible());
    TPracticeRoad::clickIndicator(tuning);
    for (const int number : {4, 8}) {
        includeInstrument(editor->instrumentPage(), number);
        if (QTest::currentTestFailed())
            return;
    }
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("string-related questions")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZInsKnoDrillForm *>());

    for (const int number : {1, 3}) {
        includeInstrument(editor->instrumentPage(), number);
        if (QTest::currentTestFailed())
            return;
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TZInsKnoDrill *drill = nullptr;
    TZInsKnoLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(level->instruments.instruments.size(), 4);

    TZInsKnoDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsKnoDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionIndex, TZInsKnoLevel::StringTuningQuestion);
        QVERIFY2(drill->instrument->number == 1 || drill->instrument->number == 3, qPrintable(drill->drillInfo()));
        TPracticeRoad::chooseAndSubmit(*form, drill->correctIndex);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainInstrumentKnowledge::lessonShowsTheGuitar()
{
    if (Steps.inWindowProcess()) {
        // The lesson packs as the build makes them, and the lesson objects the program's
        // main registers.
        setupSearchPaths();
        registerLessonObjects();
        QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentKnowledge::showLesson);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("lessonShowsTheGuitar"), &output), qPrintable(output));
}

// The chooser's Lessons button opens the topic's lessons course, whose facts panel lists
// the guitar the page names, with its answers.
void TstKoldarMainInstrumentKnowledge::showLesson(TKoldarMain &window, TKnowledgeStudent &)
{
    TLessonRunner *runner = nullptr;
    TPracticeRoad::openTopicLessons(window, SyllabusNum, KnowledgeTopicNum, runner);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(runner->entryCount, 1);
    QTRY_COMPARE_WITH_TIMEOUT(runner->currentLessonNum, 17, 30000);
    TZInsKnoInfoWidget *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = runner->viewer->findChild<TZInsKnoInfoWidget *>()), 30000);
    QCOMPARE(panel->insNumbers(), QStringLiteral("11"));
    QCOMPARE(panel->instrumentList()->count(), 1);
    QCOMPARE(panel->instrumentList()->item(0)->text(), QStringLiteral("Guitar"));
    QCOMPARE(panel->answerFields().at(0)->text(), QStringLiteral("Strings"));
    QCOMPARE(panel->answerFields().at(7)->text(), QStringLiteral("Six"));
    QCOMPARE(panel->answerFields().at(8)->text(), QStringLiteral("E A D G B E"));
}

QTEST_MAIN(TstKoldarMainInstrumentKnowledge)
#include "tst_koldar_main_instrument_knowledge.moc"
