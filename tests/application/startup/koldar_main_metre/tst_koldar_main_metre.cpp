// A student of the demo school practises metre recognition in the main window, signed in
// to the local service in its own process: the topic opened on the practice page, a
// supplied level picked in the chooser, each question answered by choosing a time
// signature or a metre type or by clicking bar lines into the rhythm (the first one
// wrongly, the offer of another try declined), with the result page after each; the staff
// hides the time signature a question asks and shows the question's own to the others
// (the empty bars of the metre-type question, the unbarred rhythm); the rows
// of the run are then read back through the service as the school's teacher. Another
// student sets a level of their own in the topic's editor, from the chooser's Custom
// Level, and practises it.

#include "metre_staff_click.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/time_sig_data.h"
#include "content/topics/topic_level.h"
#include "forms/level_custom_form.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "forms/results/course/test_entry_grid.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "topics/z_metrec/z_metrec_drill_form.h"
#include "topics/z_metrec/z_metrec_level.h"
#include "topics/z_metrec/z_metrec_level_editor.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/check_box_list.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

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

// Clicks a bar line into the one bar the question shows before the event at offset.
void clickBarLineAt(TZMetRecDrillForm &form, int offset)
{
    TNotation *notation = form.notation();
    const TNotationBar *shown = notation->BarAt(0);
    int index = 0;
    const TNotationDivision *column = shown->EventDivisionAt(offset, index);
    QVERIFY(column);
    clickOnTheStaff(notation, notation->UnitsToPixels(shown->System()->x + shown->x + column->x));
}

// Clicks into the gap that follows the event ending at offset in the first bar shown, one
// pixel right of the event's right edge; true when that event has no beam to the next one.
bool clickJustAfterTheEventBefore(TZMetRecDrillForm &form, int offset)
{
    TNotation *notation = form.notation();
    const TNotationBar *shown = notation->BarAt(0);
    int index = 0;
    const TNotationDivision *next = shown->EventDivisionAt(offset, index);
    const TNotationDivision *before = shown->DivisionBeforeOffset(offset);
    if (!next || next->offset != offset || !before || before->kind != NotationDivisionEvents) {
        QTest::qFail("no note before the bar's start", __FILE__, __LINE__);
        return false;
    }
    const int left = shown->System()->x + shown->x;
    const int x = notation->UnitsToPixels(left + before->x + before->bounds.x2) + 1;
    const int gapEnd = left + next->x + next->bounds.x1;
    if (notation->PixelsToUnits(x) >= gapEnd) {
        QTest::qFail("no gap between the notes", __FILE__, __LINE__);
        return false;
    }
    clickOnTheStaff(notation, x);
    const TNotationVoice *voice = notation->Part(0)->MeasureAt(0)->VoiceAt(0);
    const TNotationEvent *last = voice && voice->Count() > 0 ? voice->Event(voice->Count() - 1) : nullptr;
    return last && !last->BeamFullAny(0) && !last->BeamFullAny(1);
}

// Clicks a bar line into the one bar the question shows, before the event that starts bar
// n of the correctly barred rhythm.
void clickBarLineBefore(TZMetRecDrillForm &form, const TZMetRecDrill &drill, int bar)
{
    const QSharedPointer<TNotationScore> barred = drill.barredScore();
    int offset = 0;
    for (int b = 0; b < bar; ++b)
        offset += barred->BarAt(b)->Length();
    clickBarLineAt(form, offset);
}

// Where a bar line may be clicked into the one bar the question shows although the correctly
// barred rhythm has none: the start of an event that is not the start of a bar and has no
// beam to the event before it (a click inside a beamed group puts the line before the group); -1
// when the rhythm has no such place.
int offsetOutOfPlace(TZMetRecDrillForm &form, const TZMetRecDrill &drill)
{
    const QSharedPointer<TNotationScore> barred = drill.barredScore();
    QList<int> barStarts;
    int start = 0;
    for (int b = 0; b < drill.numBars; ++b) {
        barStarts << start;
        start += barred->BarAt(b)->Length();
    }
    const TNotationVoice *voice = form.notation()->Part(0)->MeasureAt(0)->VoiceAt(0);
    for (int e = 1; e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        if (!barStarts.contains(event->offset) && !event->BeamFullAny(0))
            return event->offset;
    }
    return -1;
}

// What the question's staff shows of a time signature: none over the rhythm whose time
// signature the question asks; over the empty bars of the metre-type question (the metre
// of that time signature is what it asks) and over the unbarred rhythm of the bar-line
// question, the question's own.
void checkTimeSignatureShown(TZMetRecDrillForm &form, const TZMetRecDrill &drill)
{
    TNotation *notation = form.notation();
    QCOMPARE(notation->PartCount(), 1);
    QVERIFY(notation->BarCount() > 0);
    QStringList shown;
    for (int bar = 0; bar < notation->BarCount(); ++bar) {
        const TNotationMeasure *measure = notation->Part(0)->MeasureAt(bar);
        if (measure->showTimeSig)
            shown << TTimeSigData::timeSigName(measure->meterCode);
    }
    const QStringList expected = drill.questionType == TZMetRecDrill::TimeSigType
                                     ? QStringList()
                                     : QStringList{TTimeSigData::timeSigName(drill.timeSigNum)};
    QCOMPARE(shown, expected);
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
    void barLineOutOfPlaceCountsAlikeInTheResults();
    void barLineClickedJustAfterANoteGoesAfterIt();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student);
    void practiseBarLineOutOfPlace(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    void practiseBarLinesClickedAfterNotes(TKoldarMain &window, TPractisingStudent &student);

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
        checkTimeSignatureShown(*form, *drill);
        if (QTest::currentTestFailed())
            return;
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

void TstKoldarMainMetre::barLineOutOfPlaceCountsAlikeInTheResults()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainMetre::practiseBarLineOutOfPlace);
        return;
    }
    // The school's second student, whose stored practice of the topic is this test's alone
    // (the custom level practised in the other test is not stored).
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("barLineOutOfPlaceCountsAlikeInTheResults"), &output,
                                  QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// The first level answered rightly up to its first bar-line question, which gets one bar
// line out of place; the practice's detailed score as the drill counted it is what the
// home page's practice results list for the topic.
void TstKoldarMainMetre::practiseBarLineOutOfPlace(TKoldarMain &window, TPractisingStudent &student)
{
    TZMetRecDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, MetreTopicNum, SyllabusLevels, SyllabusLevels.at(0), drill);
    if (QTest::currentTestFailed())
        return;

    // A bar-line question whose rhythm has a place for a bar line out of place comes among
    // the first forty (each question is one of three kinds).
    TZMetRecDrillForm *form = nullptr;
    bool misplaced = false;
    for (int answered = 0; answered < 40 && !misplaced; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZMetRecDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(form->notation()->isVisible(), 10000);
        checkTimeSignatureShown(*form, *drill);
        if (QTest::currentTestFailed())
            return;
        int outOfPlace = -1;
        if (drill->questionType == TZMetRecDrill::BarLineType)
            outOfPlace = offsetOutOfPlace(*form, *drill);
        if (outOfPlace > 0) {
            clickBarLineAt(*form, outOfPlace);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(form->notation()->Part(0)->MeasureCount(), 2);
            QCOMPARE(form->isAnswerComplete(), QString());
            TPracticeRoad::submitAnswer(*form);
            misplaced = true;
        } else {
            answer(*form, *drill, true);
        }
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
    }
    QVERIFY2(misplaced, "no bar-line question came with a place for a bar line out of place");
    QVERIFY(!student.results.constLast().correct);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == student.results.size(), 30000);
    // More items were marked wrong than the question expected: the bar line out of place
    // and the one missing.
    QVERIFY2(drill->counters.cxcor + drill->counters.cxinc > drill->counters.cxexp, qPrintable(drill->drillInfo()));
    const QString score = QStringLiteral("%1 / %2").arg(drill->counters.cxcor).arg(drill->counters.complexTotal());
    TPracticeRoad::closePractice(window, *form, student);
    if (QTest::currentTestFailed())
        return;

    // Home, Results, Practice: the topic's detailed score.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *homeAction = pages->toolBarAction(STUDENT_HOME_PAGE);
    QVERIFY(homeAction && homeAction->isVisible());
    homeAction->trigger();
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    Ui::MainPageStudentHome *homeForm = home->form();
    QTreeWidgetItem *practice = nullptr;
    for (QTreeWidgetItemIterator it(homeForm->homeTasks); *it && !practice; ++it) {
        if ((*it)->type() == int(hiResultsPractice))
            practice = *it;
    }
    QVERIFY(practice);
    homeForm->homeTasks->setCurrentItem(practice);
    const TTableWidget *topics = homeForm->pracTopics->bodyTable();
    QStringList listed;
    QTRY_VERIFY_WITH_TIMEOUT(topics->isVisible() && topics->rowCount() >= 1, 30000);
    for (int row = 0; row < topics->rowCount(); ++row) {
        if (topics->item(row, 0)->data(Qt::UserRole).toInt() != MetreTopicNum)
            continue;
        for (int column = 1; column < topics->columnCount(); ++column) {
            if (topics->item(row, column) && topics->item(row, column)->text().contains(QLatin1Char('/')))
                listed << topics->item(row, column)->text();
        }
    }
    QCOMPARE(listed, QStringList{score});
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

    TZMetRecDrill *drill = nullptr;
    TZMetRecLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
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

void TstKoldarMainMetre::barLineClickedJustAfterANoteGoesAfterIt()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainMetre::practiseBarLinesClickedAfterNotes);
        return;
    }
    // The school's first student, whose stored rows stay the supplied level's: a custom level
    // is not stored.
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("barLineClickedJustAfterANoteGoesAfterIt"), &output);
    QVERIFY2(passed, qPrintable(output));
}

// A custom level of bar-line questions in 3/4 with quarters and eighths: each bar line is
// clicked into the gap just right of the note that ends its bar, and every answer is right,
// up to a question in which such a note was no beamed group's last.
void TstKoldarMainMetre::practiseBarLinesClickedAfterNotes(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZMetRecLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, MetreTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *notate = editor->findChild<QCheckBox *>(QStringLiteral("qtypeNotate"));
    QVERIFY(notate && notate->isVisible() && !notate->isChecked());
    QTest::mouseClick(notate, Qt::LeftButton, Qt::NoModifier, QPoint(5, notate->height() / 2));
    QVERIFY(notate->isChecked());
    auto *timeSigs = editor->findChild<TCheckBoxList *>(QStringLiteral("timesigs"));
    QVERIFY(timeSigs && timeSigs->isVisible());
    const QList<QListWidgetItem *> items = timeSigs->findItems(QStringLiteral("3/4"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QListWidgetItem *triple = items.first();
    timeSigs->scrollToItem(triple);
    for (int click = 0; click < 2 && triple->checkState() != Qt::Checked; ++click)
        QTest::mouseClick(timeSigs->viewport(), Qt::LeftButton, Qt::NoModifier, timeSigs->visualItemRect(triple).center());
    QCOMPARE(triple->checkState(), Qt::Checked);
    QCOMPARE(timeSigs->currentItem(), triple);
    auto *durations = editor->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QVERIFY(durations);
    // Row 0 the plain notes, column 3 the quarter note, column 4 the eighth.
    for (const int column : {3, 4}) {
        QTableWidgetItem *value = durations->item(0, column);
        QVERIFY(value);
        value->setCheckState(Qt::Checked);
    }
    auto *barsMin = editor->findChild<QSpinBox *>(QStringLiteral("bars_min"));
    auto *barsMax = editor->findChild<QSpinBox *>(QStringLiteral("bars_max"));
    QVERIFY(barsMin && barsMax);
    barsMax->setValue(3);
    barsMin->setValue(2);
    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);

    TZMetRecDrill *drill = nullptr;
    TZMetRecLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZMetRecDrillForm *form = nullptr;
    bool afterALoneNote = false;
    for (int answered = 0; answered < 20 && !afterALoneNote; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZMetRecDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, int(TZMetRecDrill::BarLineType));
        QCOMPARE(drill->timeSigNum, 7);
        QTRY_VERIFY_WITH_TIMEOUT(form->notation()->isVisible(), 10000);
        QVERIFY(drill->numBars >= 2);
        const QSharedPointer<TNotationScore> barred = drill->barredScore();
        QList<int> barStarts;
        int barStart = 0;
        for (int bar = 1; bar < drill->numBars; ++bar)
            barStarts << (barStart += barred->BarAt(bar - 1)->Length());
        // From the last back, so that the first bar keeps its place.
        for (int bar = drill->numBars - 1; bar > 0; --bar) {
            const bool lone = clickJustAfterTheEventBefore(*form, barStarts.at(bar - 1));
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(form->notation()->Part(0)->MeasureCount(), drill->numBars - bar + 1);
            afterALoneNote = afterALoneNote || lone;
        }
        QCOMPARE(form->isAnswerComplete(), QString());
        TPracticeRoad::submitAnswer(*form);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY2(student.results.constLast().correct, qPrintable(drill->drillInfo()));
    }
    QVERIFY2(afterALoneNote, "no bar of the questions ended in a note without a beam");
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == student.results.size(), 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainMetre)
#include "tst_koldar_main_metre.moc"
