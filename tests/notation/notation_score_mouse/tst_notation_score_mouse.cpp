#include "../notation_score_cursor/cursor_score_fixture.h"

#include "content/music/note_name.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/symbols/notation_prompt.h"

#include <QtTest/QtTest>

using namespace TNotationMouseModeNS;

namespace {

const QString FourQuarters = QStringLiteral("4=C 4=D 4=E 4=F");

} // namespace

class tst_NotationScoreMouse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void modeSwitch_data();
    void modeSwitch();
    void beamingSpacingStays();
    void modeSwitchClearsHighlights();
    void leaving_data();
    void leaving();
    void promptDuration();
    void delegateTakesTheMouse();
    void idleDelegateLeavesTheModes();
    void highlightClick_data();
    void highlightClick();
    void timeSigSelect();
    void answerPartSelect();
    void clicksWithoutEffect_data();
    void clicksWithoutEffect();
    void noteClickShowsTheNextPrompt();
};

void tst_NotationScoreMouse::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationScoreMouse::modeSwitch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("kind");

    // The note value the prompt had before stays unless the mode is a tool.
    QTest::newRow("Nothing") << int(Nothing) << false << 4;
    QTest::newRow("HighlightEventBG") << int(HighlightEventBG) << false << 4;
    QTest::newRow("EditingNotes") << int(EditingNotes) << true << 4;
    QTest::newRow("EditingBarLines") << int(EditingBarLines) << true << -5;
    QTest::newRow("EditingBeamingHard") << int(EditingBeamingHard) << true << -6;
    QTest::newRow("EditingBeamingEasy") << int(EditingBeamingEasy) << true << -6;
    QTest::newRow("SelectSticky") << int(SelectSticky) << true << 4;
    QTest::newRow("EditingFiguredBass") << int(EditingFiguredBass) << true << 4;
}

// The prompt is active from mode 3 on; the bar-line and beam tools set their prompt kind.
void tst_NotationScoreMouse::modeSwitch()
{
    QFETCH(int, mode);
    QFETCH(bool, active);
    QFETCH(int, kind);

    TCursorScore score(1, {FourQuarters});
    score.prompt->duration = 4;
    score.MouseModeSet(mode, false);

    QCOMPARE(score.mouseMode, mode);
    QCOMPARE(score.prompt->active, active);
    QCOMPARE(score.prompt->duration, kind);
    if (!active)
        QCOMPARE(score.prompt->placed, false);
}

void tst_NotationScoreMouse::beamingSpacingStays()
{
    TCursorScore score(1, {FourQuarters});
    score.minimumEventSpacing = 1;
    score.MouseModeSet(EditingBeamingEasy, false);
    QCOMPARE(score.minimumEventSpacing, 1);
    score.MouseModeSet(EditingBeamingHard, false);
    QCOMPARE(score.minimumEventSpacing, 3);
    score.MouseModeSet(EditingNotes, false);
    QCOMPARE(score.minimumEventSpacing, 3);
}

void tst_NotationScoreMouse::modeSwitchClearsHighlights()
{
    TCursorScore score(1, {FourQuarters});
    TNotationEvent *event = score.measure(0, 0)->VoiceAt(0)->Event(1);
    score.HighlightToggle(event, true);
    QVERIFY(event->highlighted);

    score.MouseModeSet(SelectToPlay, false);
    QVERIFY(event->highlighted);
    score.MouseModeSet(HighlightEventFG, true);
    QVERIFY(!event->highlighted);
}

void tst_NotationScoreMouse::leaving_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("SelectToPlay") << int(SelectToPlay) << true;
    QTest::newRow("SelectToDelete") << int(SelectToDelete) << true;
    QTest::newRow("SelectToClear") << int(SelectToClear) << true;
    QTest::newRow("SelectSticky") << int(SelectSticky) << true;
    QTest::newRow("EditingNotes") << int(EditingNotes) << false;
    QTest::newRow("HighlightEventFG") << int(HighlightEventFG) << false;
}

// Leaving marks the mouse outside, drops the prompt and its highlight, and in the
// selection modes the selection.
void tst_NotationScoreMouse::leaving()
{
    QFETCH(int, mode);
    QFETCH(bool, cleared);

    TCursorScore score(1, {FourQuarters});
    score.MouseModeSet(mode, false);
    score.hover(score.columnPoint(0, 0, 0));
    const TNotationSelection held{0, 0, 0, 0, 0, -1};
    score.selection = held;
    TNotationEvent *event = score.measure(0, 0)->VoiceAt(0)->Event(0);
    score.prompt->CurrentEventSet(event);
    score.prompt->Place(10, 10);
    QVERIFY(event->highlighted);

    score.MouseLeave();

    QCOMPARE(score.cursor.x, -1);
    QCOMPARE(score.cursor.y, -1);
    QCOMPARE(score.cursor.singleSystem, false);
    QCOMPARE(score.prompt->placed, false);
    QVERIFY(!event->highlighted);
    QCOMPARE(score.selection == TNotationSelection(), cleared);
    QCOMPARE(score.selection == held, !cleared);
}

// The note value and dots go to the prompt; with refresh the hover runs again where the
// mouse is, without it the cursor is left alone.
void tst_NotationScoreMouse::promptDuration()
{
    TCursorScore score(1, {FourQuarters, FourQuarters});
    TRecordingDelegate tool;
    score.activeDelegate = &tool;
    score.MouseModeSet(EditingNotes, false);
    const QPoint point = score.columnPoint(1, 0, 0);
    score.hover(point);
    const int moves = int(tool.moves.size());
    const int updates = score.updates;

    score.PromptDurationSet(8, 1, false);
    QCOMPARE(score.prompt->duration, 8);
    QCOMPARE(score.prompt->dotCount, 1);
    QCOMPARE(tool.moves.size(), moves);
    QVERIFY(score.updates > updates);

    score.PromptDurationSet(2, 0, true);
    QCOMPARE(score.prompt->duration, 2);
    QCOMPARE(score.prompt->dotCount, 0);
    QCOMPARE(tool.moves.size(), moves + 1);
    QCOMPARE(tool.moves.last(), point);

    score.MouseLeave();
    score.PromptDurationSet(4, 0, true);
    QCOMPARE(score.prompt->duration, 4);
    QCOMPARE(tool.moves.size(), moves + 1);
    score.activeDelegate = nullptr;
}

// An active edit tool gets the press before each hit test, the move in units, the click
// and the leave, and the mode's own click does not run. After a click the hover is
// recomputed at the same place.
void tst_NotationScoreMouse::delegateTakesTheMouse()
{
    TCursorScore score(1, {FourQuarters});
    score.MouseModeSet(HighlightEventFG, false);
    TRecordingDelegate tool;
    score.activeDelegate = &tool;
    score.zoom = 200;
    // D hangs below the staff, 25 units under the middle line.
    const QPoint point = score.columnPoint(0, 2400, 0, 25);
    const TNotationEvent *event = score.measure(0, 0)->VoiceAt(0)->Event(1);

    // Below mode 3 the prompt is inactive: the hit test still asks the tool first.
    score.MouseMove(score.UnitsToPixels(point.x()), score.UnitsToPixels(point.y()));
    QCOMPARE(tool.presses, 1);
    QCOMPARE(tool.moves.size(), 0);

    score.MouseModeSet(EditingNotes, false);
    tool.presses = 0;
    tool.moves.clear();
    score.clickAt(point);
    QCOMPARE(tool.clicks, 1);
    // The move, then the hover after the click.
    QCOMPARE(tool.presses, 2);
    QCOMPARE(tool.moves.size(), 2);
    QCOMPARE(tool.moves.first(), point);
    QCOMPARE(tool.moves.last(), point);

    score.MouseModeSet(HighlightEventFG, false);
    score.clickAt(point);
    QCOMPARE(tool.clicks, 2);
    QVERIFY(!event->highlighted);

    score.MouseLeave();
    QCOMPARE(tool.leaves, 1);
    score.activeDelegate = nullptr;
}

// A tool that is held but not in use leaves the mouse to the mode.
void tst_NotationScoreMouse::idleDelegateLeavesTheModes()
{
    TCursorScore score(1, {FourQuarters});
    TRecordingDelegate tool;
    tool.active = false;
    score.activeDelegate = &tool;
    score.MouseModeSet(HighlightEventFG, false);
    const TNotationEvent *event = score.measure(0, 0)->VoiceAt(0)->Event(1);

    score.clickAt(score.columnPoint(0, 2400, 0, 25));
    score.MouseLeave();

    QVERIFY(event->highlighted);
    QCOMPARE(tool.presses + tool.clicks + tool.leaves + int(tool.moves.size()), 0);
    score.activeDelegate = nullptr;
}

void tst_NotationScoreMouse::highlightClick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreground");

    QTest::newRow("foreground") << int(HighlightEventFG) << true;
    QTest::newRow("background") << int(HighlightEventBG) << false;
}

// A click on an event switches its highlight on in the highlight colour, a second click
// off; a click beside the notes changes nothing.
void tst_NotationScoreMouse::highlightClick()
{
    QFETCH(int, mode);
    QFETCH(bool, foreground);

    TCursorScore score(1, {FourQuarters});
    score.highlightColor = QColor(Qt::magenta);
    score.MouseModeSet(mode, false);
    TNotationEvent *event = score.measure(0, 0)->VoiceAt(0)->Event(2);
    // E sits on the bottom line, 20 units below the middle line.
    const QPoint onE = score.columnPoint(0, 2 * 2400, 0, 20);

    score.clickAt(onE);
    QVERIFY(event->highlighted);
    QCOMPARE(score.highlightedSymbols.Count(), 1);
    if (foreground) {
        QCOMPARE(event->color, QColor(Qt::magenta));
        QCOMPARE(event->backgroundColor, QColor(Qt::transparent));
    } else {
        QCOMPARE(event->backgroundColor, QColor(Qt::magenta));
    }

    score.clickAt(onE);
    QVERIFY(!event->highlighted);

    const TNotationBar *bar = score.BarAt(0);
    score.clickAt({score.barLeft(0) + bar->bounds.x2 + 30, score.staffMiddle(0, 0)});
    QCOMPARE(score.highlightedSymbols.Count(), 0);
}

// A click on the time signature highlights it alone; clicking it again takes the
// highlight away.
void tst_NotationScoreMouse::timeSigSelect()
{
    TCursorScore score(1, {FourQuarters, FourQuarters});
    score.BarAt(0)->timeShown = true;
    score.Relayout();
    TNotationMeasure *measure = score.measure(0, 0);
    QVERIFY2(measure->IndexOf(&measure->timeSig) >= 0, "the fixture needs a time signature to click");
    TNotationEvent *other = score.measure(1, 0)->VoiceAt(0)->Event(0);
    score.HighlightToggle(other, true);
    score.MouseModeSet(SelectTimeSig, false);
    const QPoint onTimeSig(score.barLeft(0) + measure->x + measure->timeSig.x, score.staffMiddle(0, 0));

    score.clickAt(onTimeSig);
    QCOMPARE(score.cursor.symbol, &measure->timeSig);
    QVERIFY(measure->timeSig.highlighted);
    QVERIFY(!other->highlighted);
    QCOMPARE(score.highlightedSymbols.Count(), 1);

    score.clickAt(onTimeSig);
    QVERIFY(!measure->timeSig.highlighted);
    QCOMPARE(score.highlightedSymbols.Count(), 0);
}

// Only an editable part under the pointer becomes the highlighted answer part, and only
// one at a time.
void tst_NotationScoreMouse::answerPartSelect()
{
    TCursorScore score(3, {FourQuarters});
    score.Part(2)->editable = false;
    score.MouseModeSet(DrillSelectAnswerPart, false);

    score.clickAt(score.columnPoint(0, 2400, 0));
    QVERIFY(score.Part(0)->highlighted);
    score.clickAt(score.columnPoint(0, 2400, 1));
    QVERIFY(!score.Part(0)->highlighted);
    QVERIFY(score.Part(1)->highlighted);
    score.clickAt(score.columnPoint(0, 2400, 2));
    QVERIFY(score.Part(1)->highlighted);
    QVERIFY(!score.Part(2)->highlighted);
}

void tst_NotationScoreMouse::clicksWithoutEffect_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("Nothing") << int(Nothing);
    QTest::newRow("SelectToDelete") << int(SelectToDelete);
    QTest::newRow("FourPartChecking") << int(FourPartChecking);
    QTest::newRow("DrillLibraryRadios") << int(DrillLibraryRadios);
    QTest::newRow("DrillLibraryCheckboxes") << int(DrillLibraryCheckboxes);
    QTest::newRow("SelectToPlay") << int(SelectToPlay);
}

// These modes leave the score as it is on a click: no highlight, no edit, no change of
// the notes.
void tst_NotationScoreMouse::clicksWithoutEffect()
{
    QFETCH(int, mode);

    TCursorScore score(1, {FourQuarters, FourQuarters});
    score.MouseModeSet(mode, false);
    const QByteArray before = score.SaveData(false);

    score.clickAt(score.columnPoint(1, 2400, 0));

    QCOMPARE(score.modified, false);
    QCOMPARE(score.highlightedSymbols.Count(), 0);
    QCOMPARE(score.SaveData(false), before);
    // The hover after the click has found the place again.
    QCOMPARE(score.cursor.bar, score.BarAt(1));
}

// A click in EditingNotes enters the prompt's note; the hover that follows places the
// prompt again at once.
void tst_NotationScoreMouse::noteClickShowsTheNextPrompt()
{
    TCursorScore score(1, {QStringLiteral("1r")});
    score.MouseModeSet(EditingNotes, false);
    score.PromptDurationSet(4, 0, false);
    // G stands on the second line, 10 units below the middle line.
    score.clickAt(score.columnPoint(0, 0, 0, 10));

    const TNotationVoice *voice = score.measure(0, 0)->VoiceAt(0);
    const TNotationEvent *first = voice->Event(0);
    QVERIFY(!first->rest);
    QCOMPARE(first->duration, 4);
    QCOMPARE(first->notes.Item(0)->noteName, int(TNoteNameNS::nnG));
    QVERIFY(score.modified);
    QVERIFY(score.prompt->placed);
    QVERIFY(score.prompt->shown);
}

QTEST_MAIN(tst_NotationScoreMouse)
#include "tst_notation_score_mouse.moc"
