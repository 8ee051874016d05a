// A student of the demo school practises beaming in the main window, signed in to the
// local service in its own process: the topic opened on the practice page, a supplied
// level picked in the chooser, the beams of each rhythm drawn with the mouse between the
// stems (the first answer sent without beams, the offer of another try declined), with
// the result page after each; the rows of the run are then read back through the service
// as the school's teacher. Another student sets a level of their own in the topic's
// editor, from the chooser's Custom Level, and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/topic_level.h"
#include "forms/level_custom_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_bea/z_bea_drill.h"
#include "topics/z_bea/z_bea_drill_form.h"
#include "topics/z_bea/z_bea_level.h"
#include "topics/z_bea/z_bea_level_editor.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

constexpr int BeamingTopicNum = 155;
constexpr int SyllabusNum = 47;
// The level practised: quarters and eighths in 2/4, 3/4 and 4/4.
constexpr int PractisedLevel = 155001;
const QList<int> SyllabusLevels{155001, 155002, 155003, 155004};
constexpr int Questions = 3;
constexpr int FullBeam = TNotationBeamStyleNS::BeamFull;

const TWindowStep::TStepVariables Steps("KD_BEA");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;

QPoint measureOrigin(const TNotation &notation, int bar)
{
    const TNotationBar *b = notation.BarAt(bar);
    const TNotationMeasure *measure = b->Measure(0);
    return QPoint(b->System()->x + b->x + measure->x, b->System()->y + b->y + measure->y);
}

// The pointer moves over the widget: sent to it directly, whichever window lies on top.
void hoverAt(QWidget *widget, const QPoint &pixels)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pixels), widget->mapToGlobal(QPointF(pixels)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Clicks between the stems of two neighbouring notes of a bar, a third of the way down from
// their ends, where a hand's click lands and the entry prompt offers to join those two notes.
void clickBetween(TNotation &notation, int bar, int left)
{
    const TNotationVoice *voice = notation.BarAt(bar)->Measure(0)->VoiceAt(0);
    const TNotationEvent *first = voice->Event(left);
    const TNotationEvent *second = voice->Event(left + 1);
    QWidget *inner = notation.InnerWidget();
    QPoint pixels;
    for (int step = 0; step < 25; ++step) {
        const int dx = (step % 2 ? 1 : -1) * (step + 1) / 2;
        const QPoint origin = measureOrigin(notation, bar);
        const auto stemEnd = [&](const TNotationEvent *e) {
            return origin + QPoint(e->division->x + e->x + e->stemEnd.x, e->division->y + e->y + e->stemEnd.y);
        };
        const QPoint a = stemEnd(first);
        const QPoint b = stemEnd(second);
        const QPoint units((a.x() + b.x()) / 2 + dx, a.y() + 9);
        pixels = QPoint(notation.UnitsToPixels(units.x()), notation.UnitsToPixels(units.y()));
        hoverAt(inner, pixels);
        if (notation.prompt->VoiceEvent(0) == first && notation.prompt->VoiceEvent(1) == second)
            break;
    }
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// Where each note of the staff stands on screen, bar by bar: the pixel column of its stem
// and the height of its staff.
QList<QPoint> notePlaces(const TNotation &notation)
{
    QList<QPoint> places;
    const TNotationPart *part = notation.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationVoice *voice = notation.BarAt(m)->Measure(0)->VoiceAt(0);
        const QPoint origin = measureOrigin(notation, m);
        for (int i = 0; i < voice->Count(); ++i) {
            const TNotationEvent *e = voice->Event(i);
            places << QPoint(notation.UnitsToPixels(origin.x() + e->division->x + e->x + e->stemEnd.x),
                             notation.UnitsToPixels(origin.y()));
        }
    }
    return places;
}

// Draws the first-level beams of the part by clicks; no click moves a note of the staff.
void drawBeamsOf(TNotation &notation, const TNotationPart &part)
{
    const QList<QPoint> shown = notePlaces(notation);
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationVoice *voice = part.MeasureAt(m)->VoiceAt(0);
        for (int i = 0; i + 1 < voice->Count(); ++i) {
            if (voice->Event(i)->beams[1][0].style != FullBeam)
                continue;
            clickBetween(notation, m, i);
            QCOMPARE(notePlaces(notation), shown);
        }
    }
}

// The joins of each bar, "1" a note beamed to the next at the first level: "110 0110".
QString joins(const TNotationPart &part)
{
    QStringList bars;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationVoice *voice = part.MeasureAt(m)->VoiceAt(0);
        QString bar;
        for (int i = 0; i + 1 < voice->Count(); ++i)
            bar += voice->Event(i)->beams[1][0].style == FullBeam ? QLatin1Char('1') : QLatin1Char('0');
        bars << bar;
    }
    return bars.join(u' ');
}

// Draws the first accepted beaming, or none, and submits.
void answer(TZBeaDrill &drill, TZBeaDrillForm &form, bool withBeams)
{
    TNotation *notation = form.notation();
    QVERIFY(notation && notation->isVisible());
    QCOMPARE(notation->PartCount(), 1);
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingBeamingHard));
    QVERIFY(!notation->Part(0)->VoiceHasBeams(0));
    QVERIFY(drill.answerParts.Count() >= 1);
    if (withBeams) {
        drawBeamsOf(*notation, *drill.answerParts.Part(0));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(joins(*notation->Part(0)), joins(*drill.answerParts.Part(0)));
    }
    TPracticeRoad::submitAnswer(form);
}

} // namespace

class TstKoldarMainBeaming : public QObject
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

void TstKoldarMainBeaming::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainBeaming::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainBeaming::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainBeaming::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainBeaming::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("bea-teacher"), account.loginName, SyllabusNum,
                                       BeamingTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainBeaming::practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TZBeaDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, BeamingTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Eighth notes in simple time")}});
    if (QTest::currentTestFailed())
        return;

    TZBeaDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZBeaDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY2(QList<int>({6, 7, 8}).contains(drill->timeSigNum), qPrintable(drill->drillInfo()));
        const bool right = answered > 0;
        answer(*drill, *form, right);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TPracticeRoad::TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        // A rhythm sent without beams still has notes that need none: its score is not 0.
        if (right)
            QCOMPARE(seen.title, QStringLiteral("Excellent"));
        else
            QVERIFY(seen.title != QStringLiteral("Excellent"));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainBeaming::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainBeaming::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                                  QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// From the chooser's Custom Level the editor comes up on a level without time signatures;
// the student is told one is needed, ticks 4/4 with quarter notes and is told they need no
// beams, adds eighths and practises the level.
void TstKoldarMainBeaming::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZBeaLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, BeamingTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one time signature!")).size() == 1, 30000);
    QVERIFY(!window.findChild<TZBeaDrillForm *>());

    auto *timeSigs = editor->findChild<QListWidget *>(QStringLiteral("timesigs"));
    QVERIFY(timeSigs);
    QListWidgetItem *common = nullptr;
    for (int row = 0; row < timeSigs->count(); ++row) {
        QVERIFY(timeSigs->item(row)->text() != QStringLiteral("5/8"));
        if (timeSigs->item(row)->text() == QStringLiteral("4/4"))
            common = timeSigs->item(row);
    }
    QVERIFY(common);
    QTest::mouseClick(timeSigs->viewport(), Qt::LeftButton, Qt::NoModifier, timeSigs->visualItemRect(common).center());
    common->setCheckState(Qt::Checked);
    QCOMPARE(timeSigs->currentItem(), common);
    auto *durations = editor->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QVERIFY(durations);
    // Row 0 the plain notes, column 3 the quarter note, column 4 the eighth.
    QTableWidgetItem *quarter = durations->item(0, 3);
    QVERIFY(quarter);
    quarter->setCheckState(Qt::Checked);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You haven't selected any notes that need beaming for time signature of 4/4."))
                .size()
            == 1,
        30000);
    QVERIFY(!window.findChild<TZBeaDrillForm *>());
    QTableWidgetItem *eighth = durations->item(0, 4);
    QVERIFY(eighth);
    eighth->setCheckState(Qt::Checked);
    QTest::mouseClick(start, Qt::LeftButton);

    TZBeaDrill *drill = nullptr;
    TZBeaLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(level->rhythm.timeSigs.size(), 1);
    QCOMPARE(level->rhythm.timeSigs.constFirst()->timeSig, 8);

    TZBeaDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZBeaDrillForm *>()) && form->isVisible(), 30000);
    QCOMPARE(drill->timeSigNum, 8);
    answer(*drill, *form, true);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constLast().correct);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainBeaming)
#include "tst_koldar_main_beaming.moc"
