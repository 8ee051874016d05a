// A student of the demo school practises the concepts in the main window, signed in to the
// local service in its own process: the topic opened on the practice page, the first
// concepts level picked in the chooser, each concept answered by ticking a definition (the
// first one wrongly, the offer of another try declined), with the result page's message
// after each; the rows of the run are then read back through the service as the school's
// teacher.
// Another student sets a level of their own in the topic's editor, from the chooser's
// Custom Level, and practises it; the topic's lessons course opens the page with its panel.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "test_paths.h"

#include "application/program_identity.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/reference/concept.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/resources/search_paths.h"
#include "forms/lesson_viewer.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_con/z_con_drill.h"
#include "topics/z_con/z_con_drill_form.h"
#include "topics/z_con/z_con_level.h"
#include "topics/z_con/z_con_info_widget.h"
#include "topics/z_con/z_con_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

constexpr int ConceptsTopicNum = 133;
constexpr int SyllabusNum = 47;
constexpr int PractisedLevel = 133001;
const QList<int> SyllabusLevels{133001, 133002, 133003, 133004, 133005};
const QList<int> LevelConcepts{4, 7, 8, 9};
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_CON");

using TSignIn::TAccount;

// The student who also notes each result page's message.
using TConceptsStudent = TPracticeRoad::TMessagesStudent;

} // namespace

class TstKoldarMainConcepts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();
    void lessonShowsTheConcepts();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TConceptsStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TConceptsStudent &student);
    void showLesson(TKoldarMain &window, TConceptsStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainConcepts::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainConcepts::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainConcepts::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainConcepts::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainConcepts::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("con-teacher"), account.loginName, SyllabusNum,
                                       ConceptsTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainConcepts::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainConcepts::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             
             "the custom level's practice in the window failed");
}

void TstKoldarMainConcepts::practiseSuppliedLevel(TKoldarMain &window, TConceptsStudent &student)
{
    TZConDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, ConceptsTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Pitch, rhythm and the staff")}});
    if (QTest::currentTestFailed())
        return;

    TZConDrillForm *form = nullptr;
    QList<int> asked;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZConDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->currentConcept);
        const int number = drill->currentConcept->number;
        QVERIFY2(LevelConcepts.contains(number), qPrintable(drill->drillInfo()));
        QVERIFY(!asked.contains(number));
        asked.append(number);
        const QString text = drill->conceptText;
        QVERIFY(!text.contains(QStringLiteral("[[")));
        QCOMPARE(form->questionLabel()->text(), text);
        const QString right = drill->rightDefinition();
        const bool answerRight = answered > 0;
        const int tick = answerRight ? drill->correctIndex : (drill->correctIndex + 1) % TZConDrill::ChoiceCount;
        const QString ticked = drill->definitions.at(tick);
        TPracticeRoad::chooseAndSubmit(*form, tick);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, answerRight);
        QCOMPARE(student.messages.constLast(),
                 answerRight ? QStringLiteral("<i>%1</i><br>The answer is <i>%2</i>.").arg(text, right)
                             : QStringLiteral("<i>%1</i><br>The answer is <i>%2</i>.<br><br>You chose "
                                              "<i>%3</i>.")
                                   .arg(text, right, ticked));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closeDrillForm(window, *form, student);
}

// From the chooser's Custom Level the topic's editor comes up on an empty level, which Start
// refuses; the student includes two concepts, which are then asked.
void TstKoldarMainConcepts::practiseCustomLevel(TKoldarMain &window, TConceptsStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZConLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, ConceptsTopicNum, customForm, editor, 10000);
    if (QTest::currentTestFailed())
        return;
    TSelectAvailable *picker = editor->conceptSelector();
    QCOMPARE(picker->includedList()->count(), 0);
    QCOMPARE(picker->availableList()->count(), TConceptData::instance()->count());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You must select some terms!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZConDrillForm *>());

    // What is a scale? and What is a chord?
    for (const int number : {1, 2}) {
        TPracticeRoad::includeFromPicker(picker, number);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(picker->includedList()->count(), 2);
    QTest::mouseClick(start, Qt::LeftButton);

    TZConDrill *drill = nullptr;
    TZConLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZConDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZConDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY(drill->currentConcept);
        const int number = drill->currentConcept->number;
        QVERIFY2(number == 1 || number == 2, qPrintable(drill->drillInfo()));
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

// The chooser's Lessons button opens the topic's lessons course, "Hearing Cadences", whose concept
// panel lists the concepts the page names, sorted, with the first one's meaning.
void TstKoldarMainConcepts::lessonShowsTheConcepts()
{
    if (Steps.inWindowProcess()) {
        // The lesson packs as the build makes them, and the lesson objects the program's
        // main registers.
        setupSearchPaths();
        registerLessonObjects();
        QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
        Steps.inWindow(mIdentity, this, &TstKoldarMainConcepts::showLesson);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("lessonShowsTheConcepts"), &output),
             "the lesson in the window failed");
}

void TstKoldarMainConcepts::showLesson(TKoldarMain &window, TConceptsStudent &)
{
    TLessonRunner *runner = nullptr;
    TPracticeRoad::openTopicLessons(window, SyllabusNum, ConceptsTopicNum, runner);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(runner->entryCount, 1);
    QTRY_COMPARE_WITH_TIMEOUT(runner->currentLessonNum, 15, 30000);
    TZConInfoWidget *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = runner->viewer->findChild<TZConInfoWidget *>()), 30000);
    const auto *list = panel->findChild<QListWidget *>(QStringLiteral("conceptList"));
    QVERIFY(list);
    QStringList listed;
    for (int row = 0; row < list->count(); ++row)
        listed.append(list->item(row)->text());
    QCOMPARE(listed, (QStringList{QStringLiteral("What is a cadence?")}));
}

QTEST_MAIN(TstKoldarMainConcepts)
#include "tst_koldar_main_concepts.moc"
