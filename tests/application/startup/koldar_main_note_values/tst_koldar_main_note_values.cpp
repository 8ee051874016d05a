// A student of the demo school practises note values in the main window, signed in to the
// local service in its own process: the topic opened on the practice page, a supplied
// level picked in the chooser, each note or rest named by choosing its answer button (the
// first one wrongly, the offer of another try declined), with the result page after each;
// the rows of the run are then read back through the service as the school's teacher.
// Another student sets a level of their own in the topic's editor, from the chooser's
// Custom Level, and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/topic_level.h"
#include "forms/level_custom_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/level_editor/select_durations.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "topics/z_rhynot/z_rhynot_drill_form.h"
#include "topics/z_rhynot/z_rhynot_level.h"
#include "topics/z_rhynot/z_rhynot_level_editor.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

namespace {

constexpr int NoteValueTopicNum = 121;
constexpr int NoteValueSyllabusNum = 47;
// The level practised: whole, half, quarter and eighth notes and their rests.
constexpr int PractisedNoteValueLevel = 121003;
const QList<int> NoteValueLevels{121001, 121002, 121003, 121004, 121005};
constexpr int NoteValueQuestions = 4;

const TWindowStep::TStepVariables NoteValueSteps("KD_RHYNOT");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;

// Ticks the answer button at the index, once the new question's buttons show, and submits.
void answerNoteValue(TZRhyNotDrillForm &form, int chosen)
{
    auto *button = form.findChild<QRadioButton *>(QStringLiteral("answer%1").arg(chosen + 1));
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 10000);
    TPracticeRoad::chooseAnswer(button);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(form.isAnswerComplete(), QString());
    TPracticeRoad::submitAnswer(form);
}

} // namespace

class TstKoldarMainNoteValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainNoteValues::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(NoteValueSteps.inWindowProcess(), NoteValueSteps.folderVariable(), mFolder, mDemo,
                                    &error),
             qPrintable(error));
}

void TstKoldarMainNoteValues::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainNoteValues::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainNoteValues::suppliedLevelIsPractisedAndStored()
{
    if (NoteValueSteps.inWindowProcess()) {
        NoteValueSteps.inWindow(mIdentity, this, &TstKoldarMainNoteValues::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed =
        NoteValueSteps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("rhynot-teacher"), account.loginName, NoteValueSyllabusNum,
                                       NoteValueTopicNum, PractisedNoteValueLevel, NoteValueQuestions,
                                       NoteValueQuestions - 1, TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainNoteValues::practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TZRhyNotDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, NoteValueSyllabusNum, NoteValueTopicNum, NoteValueLevels,
                                      PractisedNoteValueLevel, drill,
                                      {{PractisedNoteValueLevel, QStringLiteral("Rests")}});
    if (QTest::currentTestFailed())
        return;

    TZRhyNotDrillForm *form = nullptr;
    for (int answered = 0; answered < NoteValueQuestions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhyNotDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QCOMPARE(drill->choices.size(), 6);
        const TDuration asked(drill->questionNote.duration, drill->questionNote.dotted, drill->questionNote.rest);
        QVERIFY(asked.dotted == 0 && QList<int>({1, 2, 4, 8}).contains(asked.duration));
        const auto *notation = form->findChild<TNotation *>(QStringLiteral("notation"));
        QVERIFY(notation && notation->isVisible());
        const bool right = answered > 0;
        const int chosen = right ? drill->answerIndex : (drill->answerIndex + 1) % 6;
        const QString correctName = drill->durationName(drill->answerIndex);
        const QString chosenName = drill->durationName(chosen);
        QVERIFY(!correctName.isEmpty());
        answerNoteValue(*form, chosen);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TPracticeRoad::TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - %1").arg(correctName));
        QCOMPARE(seen.bottomCaption, right ? QString() : QStringLiteral("Your answer - %1").arg(chosenName));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == NoteValueQuestions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainNoteValues::customLevelIsSetAndPractised()
{
    if (NoteValueSteps.inWindowProcess()) {
        NoteValueSteps.inWindow(mIdentity, this, &TstKoldarMainNoteValues::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = NoteValueSteps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                                           QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on an empty level; starting
// it tells the student a level needs a value; with the dotted crotchet and the quaver rest
// ticked in the grid the student practises it.
void TstKoldarMainNoteValues::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZRhyNotLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, NoteValueSyllabusNum, NoteValueTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *selector = editor->findChild<TSelectDurations *>(QStringLiteral("selectDurations"));
    QVERIFY(selector && selector->isVisible());
    auto *grid = selector->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QVERIFY(grid);

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one note or rest!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZRhyNotDrillForm *>());

    for (const TDuration &value : {TDuration(4, 1, false), TDuration(8, 0, true)}) {
        int row = 0;
        int column = 0;
        QVERIFY(selector->cellOf(value, row, column));
        grid->scrollToItem(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
        QCOMPARE(grid->item(row, column)->checkState(), Qt::Checked);
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TZRhyNotDrill *drill = nullptr;
    TZRhyNotLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(level->duration.durations.size(), 2);

    TZRhyNotDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhyNotDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Shortest first: the quaver rest, then the dotted crotchet.
        QCOMPARE(drill->choices.size(), 2);
        QCOMPARE(drill->choices.at(0), TDuration(8, 0, true));
        QCOMPARE(drill->choices.at(1), TDuration(4, 1, false));
        answerNoteValue(*form, drill->answerIndex);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainNoteValues)
#include "tst_koldar_main_note_values.moc"
