// A student of the demo school practises the chord-scale relationship topic end to end: the
// window signs in to the local service in its own process, the topic is opened on the
// practice page and a supplied level picked in the chooser; scales are ticked (the first
// one wrongly, whose offer of another try is declined), each answer followed by its result
// page. The rows the run stored are read back through the service as the school's teacher.
// Another student makes a level in the level editor of the chooser's Custom Level and
// practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "notation/controls/jazz_chord_frame.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "topics/z_choscarel/z_choscarel_drill_form.h"
#include "topics/z_choscarel/z_choscarel_level.h"
#include "topics/level_editor/select_available.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

// Each test slot is entered in two processes. The outer one calls Steps.run with the slot's name
// and waits for the outcome; the window process takes the inWindowProcess branch, where
// Steps.inWindow hands a TKoldarMain and a student to one of the two practice methods. Those click
// through the forms, while TPractisingStudent answers the windows that come up and records them.
// The length of its results list tells the practice methods how far the run has got, so each
// submit is followed by a wait on it.
constexpr int TopicNum = 116;
constexpr int SyllabusNum = 47;
// Half-diminished and diminished chords.
constexpr int PractisedLevel = 116002;
const QList<int> SyllabusLevels{116001, 116002, 116003, 116004, 116005};
// With the first answer wrong and the others right, 4 questions give 3 right ones, which
// suppliedLevelPractised passes on as Questions - 1. The rule itself is the "right" flag in
// practise, so the two have to change together.
constexpr int Questions = 4;

const TWindowStep::TStepVariables Steps("KD_CHOSCAREL");

using TSignIn::TAccount;

// What one result page showed. An empty message means that its label was missing or hidden.
struct TResultSeen
{
    bool correct = false;
    QString message;
};

// Plays the student: signs in, declines each offer to try a wrong answer again and
// continues from each result page, keeping what the pages said.
class TPractisingStudent : public TSignIn::TUser
{
public:
    explicit TPractisingStudent(TAccount account)
        : TUser(std::move(account))
    {
    }

    // Window titles of the retry forms. The student declines each, so a wrong answer leaves one
    // entry and a right one should leave none.
    QStringList retryOffers;
    QList<TResultSeen> results;

private:
    // Gives true for the two kinds of form handled here and false for other windows. A form whose
    // page or button box cannot be found also gives false, with nothing recorded or marked.
    bool answer(QWidget *window) override
    {
        if (auto *result = qobject_cast<TResultDesktopForm *>(window)) {
            TResultPageMobile *page = result->page();
            if (!page)
                return false;
            window->setProperty("answered", true);
            const auto *label = page->findChild<QLabel *>(QStringLiteral("messageText"));
            // The text is taken only from a visible label, so a hidden leftover message cannot
            // pass for one the student saw.
            results.append({page->property("correct").toBool(),
                            label && label->isVisible() ? label->text() : QString()});
            // A page without this button is still recorded and still counts as answered; only the
            // press is left out.
            if (QAbstractButton *yes = page->yesButton())
                pressLater(yes);
            return true;
        }
        if (auto *retry = qobject_cast<TRetryForm *>(window)) {
            auto *buttons = retry->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            if (!buttons)
                return false;
            window->setProperty("answered", true);
            retryOffers.append(retry->windowTitle());
            pressLater(buttons->button(QDialogButtonBox::No));
            return true;
        }
        return false;
    }
};

} // namespace

// QtTest runs the private slots by itself. The two practice methods stay outside that section
// because they need a window and a student, which Steps.inWindow supplies.
class TstKoldarMainChoScaRel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelPractised();
    void customLevelPractised();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);

    QTemporaryDir mFolder;
    // Filled by startTestCase; the slots take the account names and the check of the stored rows
    // from it.
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainChoScaRel::initTestCase()
{
    QString error;
    // When this fails QtTest runs none of the test slots, so they can rely on mDemo and mFolder
    // being set up.
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainChoScaRel::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainChoScaRel::cleanup()
{
    // Runs after each slot, a failed one included; a true result from finishTest fails the test.
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainChoScaRel::suppliedLevelPractised()
{
    // The return keeps the window process from going on to Steps.run and launching a window
    // process in its turn.
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainChoScaRel::practise);
        return;
    }

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    // The string repeats the name of this slot, so renaming the slot means changing it here too.
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelPractised"), &output),
             "the practice in the window failed");

    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("choscarel-teacher"), account.loginName, SyllabusNum,
                                       TopicNum, PractisedLevel, Questions, Questions - 1);
}

// The school's second student makes a level of two chords from the chooser's Custom
// Level, after being told that a level needs chords, and answers its first question.
void TstKoldarMainChoScaRel::customLevelPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainChoScaRel::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // Checked before the launch, so that a demo school without this login fails here and not as a
    // failed sign-in in the window.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelPractised"), &output, QStringLiteral("student2")),
             "the custom level's practice in the window failed");
}

// Goes from the chooser to the custom form, has an empty level refused, includes chords 31 and 32,
// then answers one question rightly and closes the drill before the level is through.
void TstKoldarMainChoScaRel::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, TopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *custom = chooser->findChild<QToolButton *>(QStringLiteral("btnCustomLevel"));
    QVERIFY(custom && custom->isVisible());
    QTest::mouseClick(custom, Qt::LeftButton);
    TLevelCustomForm *form = chooser->customForm();
    QVERIFY(form && form->isVisible());
    auto *select = form->findChild<TSelectAvailable *>(QStringLiteral("selectAvailable"));
    QVERIFY(select && select->isVisible());
    auto *start = form->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());

    // Nothing included: the level is refused.
    QTest::mouseClick(start, Qt::LeftButton);
    // Counts the boxes holding this text: exactly one has to come. The form must then still be
    // open, because the chords are added on that same form.
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You must select some chords!")).size() == 1, 30000);
    QVERIFY(form->isVisible());

    // The row is looked up by chord number on each pass, so the search holds even if including the
    // first chord moves the others up.
    for (const int chordNum : {31, 32}) {
        QListWidget *available = select->availableList();
        int row = -1;
        for (int i = 0; i < available->count(); ++i) {
            if (select->availableValue(i) == chordNum)
                row = i;
        }
        // A row of -1 means that the chord is not on offer; the failure then names its number.
        QVERIFY2(row >= 0, qPrintable(QString::number(chordNum)));
        available->setCurrentRow(row);
        auto *include = select->findChild<QToolButton *>(QStringLiteral("btnInclude"));
        QVERIFY(include && include->isEnabled());
        QTest::mouseClick(include, Qt::LeftButton);
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TZChoScaRelDrillForm *drillForm = nullptr;
    // The assignment sits inside the condition because the macro evaluates it again on each try:
    // the form may not exist yet when Start has been clicked.
    QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZChoScaRelDrillForm *>()) && drillForm->isVisible(),
                             30000);
    auto *drill = qobject_cast<TZChoScaRelDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill);
    auto *level = qobject_cast<TZChoScaRelLevel *>(drill->currentLevel());
    QVERIFY(level);
    QList<int> chords = level->chordNumbers();
    // Sorted so that the comparison does not depend on the order in which the level holds its
    // chords. It still fails on a missing, extra or doubled chord.
    std::sort(chords.begin(), chords.end());
    QCOMPARE(chords, (QList<int>{31, 32}));
    QVERIFY(drill->relation);
    // The buttons are named from 1 and answerIndex counts from 0: index 0 is "answer1".
    auto *button = drillForm->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(drill->answerIndex + 1));
    QVERIFY(button && button->isVisible());
    // Clicked near the left edge, at the radio mark, because the default point is the widget's
    // middle, which in a wide row can lie beyond the part that takes clicks.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
    QTest::mouseClick(drillForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(
                          TDrillButtonBox::Submit),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    // The form is closed only when it is back on show with the attempt counted; the end of the
    // practice is then seen by the runner being gone.
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == 1, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainChoScaRel::practise(TKoldarMain &window, TPractisingStudent &student)
{
    TZChoScaRelDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, TopicNum, SyllabusLevels, PractisedLevel, drill);
    // A failed check inside the helper returns only from the helper. Without this test the loop
    // would go on with a drill that may still be null.
    if (QTest::currentTestFailed())
        return;

    TZChoScaRelDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        // Looked up afresh for each question, so the loop does not depend on the form staying the
        // same object.
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZChoScaRelDrillForm *>()) && form->isVisible(), 30000);
        // The level's chords: minor seventh flat five and diminished seventh.
        const int chordNum = drill->relation->chord->chordNum;
        QVERIFY2(chordNum == 31 || chordNum == 32, qPrintable(QString::number(chordNum)));
        QCOMPARE(form->findChild<TJazzChordFrame *>(QStringLiteral("frame_jazzchord"))->chord(), drill->chordText);
        const bool right = answered > 0;
        const int count = int(drill->choiceTexts.size());
        // Chord 31 offers two scales and chord 32 three. There being more than one is also what
        // makes the wrong choice below possible.
        QCOMPARE(count, chordNum == 31 ? 2 : 3);
        // The wrong choice is the one after the right one, wrapping at the end: with 3 choices and
        // answerIndex 2, (2 + 1) % 3 ticks index 0, the button "answer1".
        const int ticked = right ? drill->answerIndex : (drill->answerIndex + 1) % count;
        auto *button = form->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(ticked + 1));
        QVERIFY(button && button->isVisible());
        // Ties the button's position to choiceTexts; otherwise a tick by index could land on
        // another scale than the one expected below.
        QCOMPARE(button->text(), drill->choiceTexts.at(ticked));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        // The next question replaces the drill's state once the result page is continued.
        const QString correctText = drill->choiceTexts.at(drill->answerIndex).toHtmlEscaped();
        const QString expected = right ? QStringLiteral("The answer was <i>%1</i>.").arg(correctText)
                                       : QStringLiteral("The correct answer was <i>%1</i>.  Your answer was <i>%2</i>.")
                                             .arg(correctText, drill->choiceTexts.at(ticked).toHtmlEscaped());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        // A reference into the list that the student appends to, so it is read before the next
        // wait lets events run.
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.message, expected);
        // The one offer comes from the first, wrong answer. The count staying at 1 in later rounds
        // shows that right answers bring no offer.
        QCOMPARE(student.retryOffers.size(), 1);
        // Keeps the next round from reading the old question: after the first answer att must be
        // 1, after the fourth 4.
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == answered + 1, 30000);
    }

    TPracticeRoad::closeDrillForm(window, *form, student);
}

QTEST_MAIN(TstKoldarMainChoScaRel)
#include "tst_koldar_main_choscarel.moc"
