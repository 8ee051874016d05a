// A student of the demo school practises the instrument keys topic in the main window,
// signed in to the local service in its own process: the topic opened on the practice page,
// the level of every transposing instrument picked in the chooser, each question answered
// by ticking a key (the first one wrongly, the offer of another try declined), with the
// result page's message after each; the rows of the run are then read back through the
// service as the school's teacher. Another student sets a level of their own in the topic's
// editor, from the chooser's Custom Level, and practises it; the topic's lessons course
// opens the guitar page with its keys panel.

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
#include "topics/z_inskey/z_inskey_drill.h"
#include "topics/z_inskey/z_inskey_drill_form.h"
#include "topics/z_inskey/z_inskey_info_widget.h"
#include "topics/z_inskey/z_inskey_level.h"
#include "topics/z_inskey/z_inskey_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

constexpr int KeysTopicNum = 144;
constexpr int SyllabusNum = 47;
constexpr int PractisedLevel = 144004;
const QList<int> SyllabusLevels{144001, 144002, 144003, 144004};
const QList<int> LevelInstruments{5, 34, 8, 15, 16, 17, 31, 32, 36};
constexpr int Questions = 4;

const TWindowStep::TStepVariables Steps("KD_INSKEY");

using TSignIn::TAccount;
using TInstrumentLevel::includeInstrument;

// The student who also notes each result page's message.
using TKeysStudent = TPracticeRoad::TMessagesStudent;

} // namespace

class TstKoldarMainInstrumentKeys : public QObject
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
    void practiseSuppliedLevel(TKoldarMain &window, TKeysStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TKeysStudent &student);
    void showLesson(TKoldarMain &window, TKeysStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainInstrumentKeys::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainInstrumentKeys::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainInstrumentKeys::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainInstrumentKeys::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentKeys::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             qPrintable(output));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("inskey-teacher"), account.loginName, SyllabusNum,
                                       KeysTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainInstrumentKeys::practiseSuppliedLevel(TKoldarMain &window, TKeysStudent &student)
{
    TZInsKeyDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, KeysTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("All transposing instruments in all their keys")}});
    if (QTest::currentTestFailed())
        return;

    TZInsKeyDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsKeyDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->instrument);
        QVERIFY2(LevelInstruments.contains(drill->instrument->number), qPrintable(drill->drillInfo()));
        if (drill->questionType == 1)
            QVERIFY(drill->instrument->number == 5 || drill->instrument->number == 8);
        QCOMPARE(form->questionLabel()->text(), drill->questionText);
        const QStringList keys = drill->slotTexts();
        QCOMPARE(keys.size(), drill->questionType == 0 ? 7 : 6);
        const QString message = drill->correctMessage;
        const bool answerRight = answered > 0;
        const int tick = answerRight ? drill->correctIndex : (drill->correctIndex + 1) % int(keys.size());
        const QString ticked = keys.at(tick);
        TPracticeRoad::chooseAndSubmit(*form, tick);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, answerRight);
        QCOMPARE(student.messages.constLast(),
                 answerRight ? message : message + QStringLiteral("<br><br>You chose %1.").arg(ticked));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainInstrumentKeys::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentKeys::practiseCustomLevel);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on a new level asking the
// common key; the other keys asked instead of a flute and an oboe, Start is refused; with
// the trumpet included the student is asked its other key.
void TstKoldarMainInstrumentKeys::practiseCustomLevel(TKoldarMain &window, TKeysStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZInsKeyLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, KeysTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(editor->commonKeyBox()->isChecked());
    QVERIFY(!editor->otherKeysBox()->isChecked());

    TPracticeRoad::clickIndicator(editor->commonKeyBox());
    TPracticeRoad::clickIndicator(editor->otherKeysBox());
    for (const int number : {4, 6}) {
        includeInstrument(editor->instrumentPage(), number);
        if (QTest::currentTestFailed())
            return;
    }
    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("found in more than one key")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZInsKeyDrillForm *>());

    includeInstrument(editor->instrumentPage(), 8);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(start, Qt::LeftButton);

    TZInsKeyDrill *drill = nullptr;
    TZInsKeyLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZInsKeyDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsKeyDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, 1);
        QCOMPARE(drill->instrument->number, 8);
        QCOMPARE(drill->questionText, QStringLiteral("The common Trumpet is in the key of Bb.\nWhich of these keys is "
                                                     "it also found in?"));
        QCOMPARE(drill->slotTexts().at(drill->correctIndex), QStringLiteral("C"));
        TPracticeRoad::chooseAndSubmit(*form, drill->correctIndex);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.messages.constLast(), QStringLiteral("The Trumpet is also in the key of C."));
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainInstrumentKeys::lessonShowsTheGuitar()
{
    if (Steps.inWindowProcess()) {
        setupSearchPaths();
        registerLessonObjects();
        QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentKeys::showLesson);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("lessonShowsTheGuitar"), &output), qPrintable(output));
}

// The chooser's Lessons button opens the topic's lessons course, whose keys panel lists the
// guitar the page names with its one key, in the range view the page asks for.
void TstKoldarMainInstrumentKeys::showLesson(TKoldarMain &window, TKeysStudent &)
{
    TLessonRunner *runner = nullptr;
    TPracticeRoad::openTopicLessons(window, SyllabusNum, KeysTopicNum, runner);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(runner->entryCount, 1);
    QTRY_COMPARE_WITH_TIMEOUT(runner->currentLessonNum, 17, 30000);
    TZInsKeyInfoWidget *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = runner->viewer->findChild<TZInsKeyInfoWidget *>()), 30000);
    QCOMPARE(panel->insNumbers(), QStringLiteral("11"));
    QVERIFY(panel->showRange());
    QCOMPARE(panel->instrumentList()->count(), 1);
    QCOMPARE(panel->instrumentList()->item(0)->text(), QStringLiteral("Guitar"));
    QCOMPARE(panel->keyList()->count(), 1);
    QCOMPARE(panel->keyList()->item(0)->text(), QStringLiteral("C Major (Common)"));
}

QTEST_MAIN(TstKoldarMainInstrumentKeys)
#include "tst_koldar_main_instrument_keys.moc"
