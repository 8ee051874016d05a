// A student of the demo school practises the instrument ranges in the main window, signed
// in to the local service in its own process: the topic opened on the practice page, the
// woodwind level picked in the chooser, each question answered by clicking a bar (the first
// one wrongly, the offer of another try declined), with the result page after each, each
// range on two staves that stand apart; the rows of the run are then read back through the
// service as the school's teacher. Another student sets a level of their own in the topic's
// editor, from the chooser's Custom Level, and practises it (the double bass's and the
// guitar's ranges, in both clefs, drawn as they sound: an octave below their written notes).

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/clef_type.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_drill_form.h"
#include "topics/z_insran/z_insran_level.h"
#include "topics/z_insran/z_insran_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

constexpr int InsRanRoadTopicNum = 142;
constexpr int InsRanRoadSyllabusNum = 47;
// The level practised: the flute, oboe, clarinet and bassoon.
constexpr int InsRanRoadLevel = 142002;
const QList<int> InsRanRoadLevels{142001, 142002, 142003, 142004};
const QList<int> InsRanRoadWoodwind{4, 5, 6, 7};
constexpr int InsRanRoadQuestions = 4;

const TWindowStep::TStepVariables InsRanRoadSteps("KD_INSRAN");

// The custom level's instruments and the professional ranges its bars show, at concert
// pitch (MIDI numbers, middle C 60): the double bass from E1 to G4, the guitar from E2 to B4.
constexpr int InsRanRoadDoubleBass = 12;
constexpr int InsRanRoadGuitar = 11;
const QHash<int, QPair<int, int>> InsRanRoadSounding{{InsRanRoadDoubleBass, {28, 67}}, {InsRanRoadGuitar, {40, 71}}};

using TPracticeRoad::TPractisingStudent;

// The pitch of the note drawn in bar n of part p of the score.
int insRanRoadDrawnMidi(TNotation &score, int p, int n)
{
    TNotationMeasure *measure = score.Part(p) ? score.Part(p)->Measure(n) : nullptr;
    TNotationEvent *event = measure && measure->Voice(0) ? measure->Voice(0)->Event(0) : nullptr;
    return event ? TPitch(TNoteName(event->NoteName()), event->Octave()).midiNote() : -1;
}

// Clicks the upper staff of bar n on its middle line, as a mouse would.
void insRanRoadClickBar(TNotation &score, int n)
{
    const TNotationBar *bar = score.BarAt(n);
    QVERIFY(bar && bar->System());
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    const bool bass = measure->clefType == TClefTypeNS::ctBass;
    const int middleLine = bass ? staffPosition(TNoteNameNS::nnD, 4, false, TClefTypeNS::ctBass, 0)
                                : staffPosition(TNoteNameNS::nnB, 5, false, TClefTypeNS::ctTreble, 0);
    const QPoint pixels(score.UnitsToPixels(bar->System()->x + bar->x + (column ? column->x : 0)),
                        score.UnitsToPixels(bar->System()->y + bar->y + measure->y + middleLine));
    QWidget *inner = score.InnerWidget();
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// On the result page each of the views' ranges stands on two staves apart, four staff spaces
// (ten units each) at least.
void insRanRoadStavesApart(const TPracticeRoad::TResultSeen &seen, int views)
{
    QCOMPARE(seen.staffGaps.size(), views);
    for (const int gap : seen.staffGaps)
        QVERIFY2(gap >= 40, qPrintable(QStringLiteral("staves %1 units apart").arg(gap)));
}

} // namespace

class TstKoldarMainInstrumentRanges : public QObject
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

void TstKoldarMainInstrumentRanges::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(InsRanRoadSteps.inWindowProcess(), InsRanRoadSteps.folderVariable(), mFolder,
                                    mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainInstrumentRanges::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainInstrumentRanges::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainInstrumentRanges::suppliedLevelIsPractisedAndStored()
{
    if (InsRanRoadSteps.inWindowProcess()) {
        InsRanRoadSteps.inWindow(mIdentity, this, &TstKoldarMainInstrumentRanges::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed =
        InsRanRoadSteps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TSignIn::TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("insran-teacher"), account.loginName,
                                       InsRanRoadSyllabusNum, InsRanRoadTopicNum, InsRanRoadLevel,
                                       InsRanRoadQuestions, InsRanRoadQuestions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainInstrumentRanges::practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TZInsRanDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, InsRanRoadSyllabusNum, InsRanRoadTopicNum, InsRanRoadLevels,
                                      InsRanRoadLevel, drill, {{InsRanRoadLevel, QStringLiteral("Woodwind")}});
    if (QTest::currentTestFailed())
        return;

    TZInsRanDrillForm *form = nullptr;
    for (int answered = 0; answered < InsRanRoadQuestions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsRanDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered,
                                 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->instrument);
        QVERIFY2(InsRanRoadWoodwind.contains(drill->instrument->number), qPrintable(drill->instrument->name.text()));
        const QString label = drill->rangeLabel;
        QVERIFY(label.contains(drill->instrument->name.text()));
        TNotation *score = form->notation();
        QVERIFY(score->isVisible());
        QCOMPARE(score->BarCount(), TZInsRanDrill::ChoiceCount);
        QCOMPARE(form->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));

        const bool right = answered > 0;
        const int chosen = right ? drill->correctIndex : (drill->correctIndex + 1) % TZInsRanDrill::ChoiceCount;
        insRanRoadClickBar(*score, chosen);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(drill->answerIndex, chosen);
        QCOMPARE(form->isAnswerComplete(), QString());
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, right);
        QCOMPARE(student.results.constLast().title,
                 right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(student.results.constLast().topCaption, QStringLiteral("<qt>Correct - %1</qt>").arg(label));
        QCOMPARE(student.results.constLast().bottomCaption, right ? QString() : QStringLiteral("Your answer"));
        insRanRoadStavesApart(student.results.constLast(), right ? 1 : 2);
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == InsRanRoadQuestions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainInstrumentRanges::customLevelIsSetAndPractised()
{
    if (InsRanRoadSteps.inWindowProcess()) {
        InsRanRoadSteps.inWindow(mIdentity, this, &TstKoldarMainInstrumentRanges::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = InsRanRoadSteps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                                            QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on an empty level; starting
// it tells the student to choose a range type; with the professional range and two
// instruments included, the student practises them.
void TstKoldarMainInstrumentRanges::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZInsRanLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, InsRanRoadSyllabusNum, InsRanRoadTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!editor->comfortableBox()->isChecked() && !editor->professionalBox()->isChecked());
    auto *included = editor->instrumentSelector()->findChild<TListWidget *>(QStringLiteral("includedList"));
    QVERIFY(included);
    QCOMPARE(included->count(), 0);

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one range type!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZInsRanDrillForm *>());

    QCheckBox *professional = editor->professionalBox();
    QTest::mouseClick(professional, Qt::LeftButton, Qt::NoModifier, QPoint(5, professional->height() / 2));
    QVERIFY(professional->isChecked());
    auto *available = editor->instrumentSelector()->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(available);
    const QList<int> chosen{InsRanRoadDoubleBass, InsRanRoadGuitar};
    for (const int instrumentNum : chosen) {
        int row = 0;
        while (row < available->count() && available->rowValue(row) != instrumentNum)
            ++row;
        QVERIFY2(row < available->count(), qPrintable(QString::number(instrumentNum)));
        QListWidgetItem *item = available->item(row);
        available->scrollToItem(item);
        QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier,
                          available->visualItemRect(item).center());
        QTest::mouseClick(editor->instrumentSelector()->findChild<QToolButton *>(QStringLiteral("btnInclude")),
                          Qt::LeftButton);
    }
    QCOMPARE(included->count(), 2);
    QTest::mouseClick(start, Qt::LeftButton);

    TPractiseRunner *runner = nullptr;
    TZInsRanDrill *drill = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner())
                                 && (drill = qobject_cast<TZInsRanDrill *>(runner->currentDrill())),
                             10000);
    auto *level = qobject_cast<TZInsRanLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->levelName, QStringLiteral("Custom Level"));
    QCOMPARE(level->check(), QString());

    TZInsRanDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsRanDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered,
                                 30000);
        QVERIFY(drill->instrument);
        QVERIFY2(chosen.contains(drill->instrument->number), qPrintable(drill->drillInfo()));
        QVERIFY(drill->professional);
        // The right bar holds the sounding range: its high note on the upper staff, its low
        // note on the lower one.
        const QPair<int, int> sounding = InsRanRoadSounding.value(drill->instrument->number);
        QCOMPARE(insRanRoadDrawnMidi(*form->notation(), 0, drill->correctIndex), sounding.second);
        QCOMPARE(insRanRoadDrawnMidi(*form->notation(), 1, drill->correctIndex), sounding.first);
        insRanRoadClickBar(*form->notation(), drill->correctIndex);
        if (QTest::currentTestFailed())
            return;
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        insRanRoadStavesApart(student.results.constLast(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainInstrumentRanges)
#include "tst_koldar_main_instrument_ranges.moc"
