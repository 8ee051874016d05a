// A student of the demo school practises the musical terms in the main window, signed in
// to the local service in its own process: the topic opened on the practice page, the tempo
// terms level picked in the chooser, each term answered by ticking a meaning (the first one
// wrongly, the offer of another try declined), with the result page's message after each;
// the rows of the run are then read back through the service as the school's teacher.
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
#include "content/reference/term.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/resources/search_paths.h"
#include "forms/lesson_viewer.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_drill_form.h"
#include "topics/z_ter/z_ter_level.h"
#include "topics/z_ter/z_ter_info_widget.h"
#include "topics/z_ter/z_ter_level_editor.h"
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

constexpr int TermsTopicNum = 132;
constexpr int SyllabusNum = 47;
constexpr int PractisedLevel = 132001;
const QList<int> SyllabusLevels{132001, 132002, 132003, 132004, 132005};
const QStringList TempoTerms{"Adagio", "Allegro", "Andante", "Largo", "Moderato", "Presto"};
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_TER");

using TSignIn::TAccount;

// The student who also notes each result page's message.
using TTermsStudent = TPracticeRoad::TMessagesStudent;

} // namespace

class TstKoldarMainTerms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();
    void lessonShowsTheTerms();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TTermsStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TTermsStudent &student);
    void showLesson(TKoldarMain &window, TTermsStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainTerms::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainTerms::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainTerms::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainTerms::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerms::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("ter-teacher"), account.loginName, SyllabusNum,
                                       TermsTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainTerms::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerms::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             
             "the custom level's practice in the window failed");
}

void TstKoldarMainTerms::practiseSuppliedLevel(TKoldarMain &window, TTermsStudent &student)
{
    TZTerDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, TermsTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Tempo terms")}});
    if (QTest::currentTestFailed())
        return;

    TZTerDrillForm *form = nullptr;
    QStringList asked;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZTerDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        const QString term = drill->termText();
        QVERIFY2(TempoTerms.contains(term), qPrintable(term));
        QVERIFY(!asked.contains(term));
        asked.append(term);
        QCOMPARE(form->questionLabel()->text(), term);
        const QString right = drill->rightMeaning();
        const bool answerRight = answered > 0;
        const int tick = answerRight ? drill->correctIndex : (drill->correctIndex + 1) % TZTerDrill::ChoiceCount;
        const QString ticked = drill->meanings.at(tick);
        TPracticeRoad::chooseAndSubmit(*form, tick);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, answerRight);
        QCOMPARE(student.messages.constLast(),
                 answerRight ? QStringLiteral("The meaning of <i>'%1'</i> is:<br> <i>'%2'</i>.").arg(term, right)
                             : QStringLiteral("The meaning of <i>'%1'</i> is<br><i>'%2'</i>.<br><br>You chose "
                                              "<i>'%3'</i>.")
                                   .arg(term, right, ticked));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closeDrillForm(window, *form, student);
}

// From the chooser's Custom Level the topic's editor comes up on an empty level, which Start
// refuses; the student includes two terms, which are then asked.
void TstKoldarMainTerms::practiseCustomLevel(TKoldarMain &window, TTermsStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZTerLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, TermsTopicNum, customForm, editor, 10000);
    if (QTest::currentTestFailed())
        return;
    TSelectAvailable *picker = editor->termSelector();
    QCOMPARE(picker->includedList()->count(), 0);
    QCOMPARE(picker->availableList()->count(), TTermData::instance()->count());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You must select some terms!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZTerDrillForm *>());

    // Legato and Staccato, from the style terms.
    for (const int number : {8, 9}) {
        TPracticeRoad::includeFromPicker(picker, number);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(picker->includedList()->count(), 2);
    QTest::mouseClick(start, Qt::LeftButton);

    TZTerDrill *drill = nullptr;
    TZTerLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZTerDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZTerDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        const QString term = drill->termText();
        QVERIFY2(term == QLatin1String("Legato") || term == QLatin1String("Staccato"), qPrintable(term));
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

// The chooser's Lessons button opens the topic's lessons course, "Styles and Forms", whose term
// panel lists the terms the page names, sorted, with the first one's meaning.
void TstKoldarMainTerms::lessonShowsTheTerms()
{
    if (Steps.inWindowProcess()) {
        // The lesson packs as the build makes them, and the lesson objects the program's
        // main registers.
        setupSearchPaths();
        registerLessonObjects();
        QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerms::showLesson);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("lessonShowsTheTerms"), &output),
             "the lesson in the window failed");
}

void TstKoldarMainTerms::showLesson(TKoldarMain &window, TTermsStudent &)
{
    TLessonRunner *runner = nullptr;
    TPracticeRoad::openTopicLessons(window, SyllabusNum, TermsTopicNum, runner);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(runner->entryCount, 1);
    QTRY_COMPARE_WITH_TIMEOUT(runner->currentLessonNum, 18, 30000);
    TZTerInfoWidget *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = runner->viewer->findChild<TZTerInfoWidget *>()), 30000);
    const auto *list = panel->findChild<QListWidget *>(QStringLiteral("termList"));
    QVERIFY(list);
    QStringList listed;
    for (int row = 0; row < list->count(); ++row)
        listed.append(list->item(row)->text());
    QCOMPARE(listed, (QStringList{QStringLiteral("Adagio"), QStringLiteral("Allegro"), QStringLiteral("Andante")}));
}

QTEST_MAIN(TstKoldarMainTerms)
#include "tst_koldar_main_terms.moc"
