// A student of the demo school practises metre recognition in the main window, signed in
// to the local service in its own process: the topic opened on the practice page, a
// supplied level picked in the chooser, each question answered by choosing a time
// signature or a metre type or by clicking bar lines into the rhythm (the first one
// wrongly, the offer of another try declined), with the result page after each; the rows
// of the run are then read back through the service as the school's teacher. Another
// student sets a level of their own in the topic's editor, from the chooser's Custom
// Level, and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/note_name.h"
#include "content/music/time_sig_data.h"
#include "content/topics/topic_level.h"
#include "forms/level_custom_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_division.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "topics/z_metrec/z_metrec_drill_form.h"
#include "topics/z_metrec/z_metrec_level.h"
#include "topics/z_metrec/z_metrec_level_editor.h"
#include "widget/controls/check_box_list.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int MetreTopicNum = 122;
constexpr int SyllabusNum = 47;
// The level practised: 2/4, 3/4 and 4/4, every question type.
constexpr int PractisedLevel = 122002;
const QList<int> SyllabusLevels{122001, 122002, 122003, 122004, 122005};
constexpr int Questions = 4;

const TWindowStep::TStepVariables Steps("KD_METREC");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;

// Clicks a bar line into the one bar the question shows, before the event that starts bar
// n of the correctly barred rhythm.
void clickBarLineBefore(TZMetRecDrillForm &form, const TZMetRecDrill &drill, int bar)
{
    TNotation *notation = form.notation();
    const QSharedPointer<TNotationScore> barred = drill.barredScore();
    int offset = 0;
    for (int b = 0; b < bar; ++b)
        offset += barred->BarAt(b)->Length();
    const TNotationBar *shown = notation->BarAt(0);
    int index = 0;
    const TNotationDivision *column = shown->EventDivisionAt(offset, index);
    QVERIFY(column);
    const QPoint units(shown->System()->x + shown->x + column->x,
                       shown->System()->y + shown->y + shown->Measure(0)->y
                           + staffPosition(TNoteNameNS::nnB, 5, false, TClefTypeNS::ctTreble, 0));
    const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
    QWidget *inner = notation->InnerWidget();
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// Answers the question shown, rightly or wrongly, and submits.
void answer(TZMetRecDrillForm &form, const TZMetRecDrill &drill, bool right)
{
    if (drill.questionType == TZMetRecDrill::BarLineType) {
        QTRY_VERIFY_WITH_TIMEOUT(form.notation()->isVisible(), 10000);
        QCOMPARE(form.notation()->Part(0)->MeasureCount(), 1);
        // A wrong answer leaves the rhythm in one bar; a right one gets every bar line,
        // from the last back so that the first bar keeps its place.
        if (right) {
            for (int bar = drill.numBars - 1; bar > 0; --bar)
                clickBarLineBefore(form, drill, bar);
            QCOMPARE(form.notation()->Part(0)->MeasureCount(), drill.numBars);
        }
    } else {
        const int chosen = right ? drill.correctIndex : (drill.correctIndex + 1) % int(drill.choiceTexts.size());
        QRadioButton *button = form.answerButton(chosen);
        QVERIFY(button);
        QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 10000);
        QCOMPARE(button->text(), drill.choiceTexts.at(chosen));
        TPracticeRoad::chooseAnswer(button);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(form.isAnswerComplete(), QString());
    TPracticeRoad::submitAnswer(form);
}

} // namespace

class TstKoldarMainMetre : public QObject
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

void TstKoldarMainMetre::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainMetre::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainMetre::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainMetre::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainMetre::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("metrec-teacher"), account.loginName, SyllabusNum,
                                       MetreTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainMetre::practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TZMetRecDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, MetreTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Duple, triple or quadruple")},
                                       {SyllabusLevels.at(4), QStringLiteral("Irregular metres")}});
    if (QTest::currentTestFailed())
        return;

    TZMetRecDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZMetRecDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY2(QList<int>({6, 7, 8}).contains(drill->timeSigNum), qPrintable(drill->drillInfo()));
        QVERIFY(form->notation()->isVisible());
        const bool right = answered > 0;
        answer(*form, *drill, right);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TPracticeRoad::TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainMetre::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainMetre::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                                  QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on an empty level; starting
// it tells the student a level needs a question type; with the metre-type question over
// 2/4 and 6/8 ticked, the student practises it.
void TstKoldarMainMetre::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZMetRecLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, MetreTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *meterType = editor->findChild<QCheckBox *>(QStringLiteral("qtypeWhichMeterType"));
    QVERIFY(meterType && meterType->isVisible() && !meterType->isChecked());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one question type!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZMetRecDrillForm *>());

    QTest::mouseClick(meterType, Qt::LeftButton, Qt::NoModifier, QPoint(5, meterType->height() / 2));
    QVERIFY(meterType->isChecked());
    auto *timeSigs = editor->findChild<TCheckBoxList *>(QStringLiteral("timesigs"));
    QVERIFY(timeSigs && timeSigs->isVisible());
    for (const char *name : {"2/4", "6/8"}) {
        const QList<QListWidgetItem *> items = timeSigs->findItems(QLatin1String(name), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        QListWidgetItem *item = items.first();
        timeSigs->scrollToItem(item);
        // The first click makes the row current, a click on the current row ticks it.
        for (int click = 0; click < 2 && item->checkState() != Qt::Checked; ++click)
            QTest::mouseClick(timeSigs->viewport(), Qt::LeftButton, Qt::NoModifier,
                              timeSigs->visualItemRect(item).center());
        QCOMPARE(item->checkState(), Qt::Checked);
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TPractiseRunner *runner = nullptr;
    TZMetRecDrill *drill = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner())
                                 && (drill = qobject_cast<TZMetRecDrill *>(runner->currentDrill())), 10000);
    auto *level = qobject_cast<TZMetRecLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->levelName, QStringLiteral("Custom Level"));
    QCOMPARE(level->check(), QString());
    QCOMPARE(level->rhythm.timeSigs.size(), 2);

    TZMetRecDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZMetRecDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, int(TZMetRecDrill::MeterType));
        QCOMPARE(drill->choiceTexts.size(), 2);
        QCOMPARE(drill->choiceTexts.value(drill->correctIndex), TTimeSigData::meterTypeName(drill->timeSigNum));
        answer(*form, *drill, true);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainMetre)
#include "tst_koldar_main_metre.moc"
