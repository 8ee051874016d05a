#include "../notation_score_cursor/cursor_score_fixture.h"

#include "notation/fonts/notation_fonts.h"
#include "notation/voice/notation_voice.h"

#include <QtTest/QtTest>

using namespace TNotationMouseModeNS;
using namespace TNotationPlayModeNS;
using namespace TNotationSelectModeNS;

Q_DECLARE_METATYPE(TNotationSelection)

namespace {

const QString FourQuarters = QStringLiteral("4=C 4=D 4=E 4=F");
constexpr int Quarter = 2400;

// Three staves of three bars.
struct TSelectionScore : TCursorScore
{
    TSelectionScore() : TCursorScore(3, {FourQuarters, FourQuarters, FourQuarters}) {}

    // Inside the staff of part, over the second note of bar, away from every edge.
    QPoint inside(int bar, int part) const { return columnPoint(bar, Quarter, part, 5); }
    // On the top line of part's staff over the closing bar line of bar.
    QPoint barLineEdge(int bar, int part) const { return barLinePoint(bar, part, -20); }
    // Over the clef of the first bar of the system, in the middle of the staff.
    QPoint header(int part) const { return {barLeft(0) + 8, staffMiddle(0, part) + 5}; }
};

bool measureSelected(const TNotationScore &score, int bar, int part)
{
    const TNotationMeasure *measure = score.BarAt(bar)->Measure(part);
    return measure->IsSelected(score.Part(part), -1);
}

} // namespace

class tst_NotationScoreSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hoverScopes_data();
    void hoverScopes();
    void hoverReportsChangesOnly();
    void modeHover_data();
    void modeHover();
    void stickyHoverOverLockedPart();
    void stickyMeasure();
    void stickyMeasureKeepsEmptyMeasures();
    void stickyBar_data();
    void stickyBar();
    void stickyPartAndAll();
    void stickyEvent();
    void stickyRefused();
    void clearClick();
};

void tst_NotationScoreSelection::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationScoreSelection::hoverScopes_data()
{
    QTest::addColumn<int>("scopes");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("scope");
    QTest::addColumn<TNotationSelection>("selection");

    const TNotationSelection all{0, 0, 0, 2, 2, -1};
    QTest::newRow("measure inside the staff") << 15 << "inside" << int(PlayMeasure)
                                              << TNotationSelection{1, 1, 0, 1, 1, -1};
    QTest::newRow("between staves over a bar line: all") << 15 << "barLineEdge" << int(PlayAll) << all;
    QTest::newRow("bar line within the staff: part") << 15 << "barLineMiddle" << int(PlayPart)
                                                     << TNotationSelection{1, 0, 0, 1, 2, -1};
    QTest::newRow("staff edge inside the bar: bar") << 15 << "staffEdge" << int(PlayBar)
                                                    << TNotationSelection{0, 1, 0, 2, 1, -1};
    QTest::newRow("header: part") << 15 << "header" << int(PlayPart) << TNotationSelection{1, 0, 0, 1, 2, -1};
    QTest::newRow("delete scopes inside: bar") << 4 << "inside" << int(PlayBar)
                                               << TNotationSelection{0, 1, 0, 2, 1, -1};
    QTest::newRow("delete scopes at the edge: bar") << 4 << "barLineEdge" << int(PlayBar)
                                                    << TNotationSelection{0, 1, 0, 2, 1, -1};
    QTest::newRow("bar and all at a staff edge: all") << 5 << "staffEdge" << int(PlayAll) << all;
    QTest::newRow("bar and part over the header: part") << 6 << "header" << int(PlayPart)
                                                        << TNotationSelection{1, 0, 0, 1, 2, -1};
    QTest::newRow("part scope alone") << 2 << "inside" << int(PlayPart) << TNotationSelection{1, 0, 0, 1, 2, -1};
    QTest::newRow("part and all at a staff edge") << 3 << "staffEdge" << int(PlayAll) << all;
    QTest::newRow("event") << (32 | 8) << "event" << int(PlayEvent)
                           << TNotationSelection{1, 1, 2 * Quarter, 1, 1, 2 * Quarter};
    QTest::newRow("all alone") << 1 << "inside" << int(PlayAll) << all;
    QTest::newRow("nothing allowed") << 16 << "inside" << 0 << TNotationSelection();
}

// The scope follows where the pointer is: inside a measure, on a staff edge, over the bar
// line or the header of the system; each scope covers its parts and bars.
void tst_NotationScoreSelection::hoverScopes()
{
    QFETCH(int, scopes);
    QFETCH(QString, where);
    QFETCH(int, scope);
    QFETCH(TNotationSelection, selection);

    TSelectionScore score;
    QPoint point;
    if (where == QLatin1String("inside"))
        point = score.inside(1, 1);
    else if (where == QLatin1String("barLineEdge"))
        point = score.barLineEdge(1, 1);
    else if (where == QLatin1String("barLineMiddle"))
        point = score.barLinePoint(1, 1, 5);
    else if (where == QLatin1String("header"))
        point = score.header(1);
    else if (where == QLatin1String("staffEdge"))
        point = score.columnPoint(1, Quarter, 1, -21);
    else
        point = score.columnPoint(1, 2 * Quarter, 1, 20);
    score.hover(point);
    if (where.startsWith(QLatin1String("barLine")))
        QCOMPARE(score.cursor.division->kind, NotationDivisionBarEnd);
    if (where == QLatin1String("event"))
        QVERIFY(score.cursor.event);

    QCOMPARE(score.SelectionHover(point.x(), point.y(), scopes), scope != 0);
    QCOMPARE(score.selectionScope, scope);
    QCOMPARE(score.selection, selection);
}

void tst_NotationScoreSelection::hoverReportsChangesOnly()
{
    TSelectionScore score;
    const QPoint point = score.inside(1, 1);
    score.hover(point);
    QVERIFY(score.SelectionHover(point.x(), point.y(), 15));
    const int updates = score.updates;
    QVERIFY(!score.SelectionHover(point.x(), point.y(), 15));
    QCOMPARE(score.updates, updates);

    // Without a system under the pointer nothing is chosen.
    score.CursorReset(point.x(), point.y());
    QCOMPARE(score.cursor.system, nullptr);
    QVERIFY(!score.SelectionHover(point.x(), point.y(), 15));
    QCOMPARE(score.selection, (TNotationSelection{1, 1, 0, 1, 1, -1}));
}

void tst_NotationScoreSelection::modeHover_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<int>("sticky");
    QTest::addColumn<int>("scope");

    QTest::newRow("play by measure") << int(SelectToPlay) << int(PlayMeasure) << 0 << int(PlayMeasure);
    QTest::newRow("play by bar") << int(SelectToPlay) << int(PlayBar) << 0 << int(PlayBar);
    QTest::newRow("delete") << int(SelectToDelete) << 0 << 0 << int(PlayBar);
    QTest::newRow("clear") << int(SelectToClear) << 0 << 0 << int(PlayMeasure);
    QTest::newRow("sticky parts") << int(SelectSticky) << 0 << int(PlayPart) << int(PlayPart);
    QTest::newRow("no selection mode") << int(EditingNotes) << int(PlayMeasure) << int(PlayMeasure) << 0;
}

// Moving the mouse in a selection mode selects with that mode's scopes.
void tst_NotationScoreSelection::modeHover()
{
    QFETCH(int, mode);
    QFETCH(int, playMode);
    QFETCH(int, sticky);
    QFETCH(int, scope);

    TSelectionScore score;
    score.playMode = playMode;
    score.stickySelectScope = sticky;
    score.MouseModeSet(mode, false);
    const QPoint point = score.inside(1, 1);
    score.MouseMove(score.UnitsToPixels(point.x()), score.UnitsToPixels(point.y()));

    QCOMPARE(score.selectionScope, scope);
}

// Over a part that may not be edited the sticky selection offers nothing, unless it
// selects bars, which cover every part.
void tst_NotationScoreSelection::stickyHoverOverLockedPart()
{
    TSelectionScore score;
    score.Part(2)->editable = false;
    score.stickySelectScope = PlayMeasure;
    score.MouseModeSet(SelectSticky, false);
    score.hover(score.inside(1, 1));
    QCOMPARE(score.selection, (TNotationSelection{1, 1, 0, 1, 1, -1}));
    score.hover(score.inside(1, 2));
    QCOMPARE(score.selection, TNotationSelection());

    score.stickySelectScope = PlayBar;
    score.hover(score.inside(1, 2));
    QCOMPARE(score.selection, (TNotationSelection{0, 1, 0, 2, 1, -1}));
}

// A click selects the whole measure under the pointer, the next click unselects it; in a
// measure-highlighting show mode the measure's highlight flips instead.
void tst_NotationScoreSelection::stickyMeasure()
{
    TSelectionScore score;
    score.stickySelectScope = PlayMeasure;
    score.MouseModeSet(SelectSticky, false);
    const QPoint point = score.inside(1, 1);

    score.clickAt(point);
    QVERIFY(measureSelected(score, 1, 1));
    QVERIFY(score.measure(1, 1)->VoiceAt(0)->Event(3)->highlighted);
    QVERIFY(!measureSelected(score, 1, 0));
    QVERIFY(!measureSelected(score, 0, 1));
    QVERIFY(score.modified);
    score.clickAt(point);
    QVERIFY(!measureSelected(score, 1, 1));

    score.selectShowMode = SelectModeHighlightMeasures;
    score.clickAt(point);
    QVERIFY(score.measure(1, 1)->highlighted);
    QVERIFY(!measureSelected(score, 1, 1));
    score.clickAt(point);
    QVERIFY(!score.measure(1, 1)->highlighted);
}

// While an author marks an extract, a measure that holds only rests is not selected.
void tst_NotationScoreSelection::stickyMeasureKeepsEmptyMeasures()
{
    TCursorScore score(1, {FourQuarters, QStringLiteral("1r")});
    score.keepEditingState = true;
    score.stickySelectScope = PlayMeasure;
    score.MouseModeSet(SelectSticky, false);

    score.clickAt(score.columnPoint(1, 0, 0, 5));
    QVERIFY(!measureSelected(score, 1, 0));
    score.clickAt(score.columnPoint(0, Quarter, 0, 5));
    QVERIFY(measureSelected(score, 0, 0));
}

void tst_NotationScoreSelection::stickyBar_data()
{
    QTest::addColumn<int>("showMode");
    QTest::addColumn<bool>("lockedPartTaken");

    QTest::newRow("notes") << int(SelectModeHighlightNotes) << false;
    QTest::newRow("measures") << int(SelectModeHighlightMeasures) << false;
    QTest::newRow("bars") << int(SelectModeHighlightBars) << true;
}

// A bar click marks the bar's measures (of the editable parts only, unless whole bars
// are shown), and the next one unmarks them.
void tst_NotationScoreSelection::stickyBar()
{
    QFETCH(int, showMode);
    QFETCH(bool, lockedPartTaken);

    TSelectionScore score;
    score.Part(2)->editable = false;
    score.selectShowMode = showMode;
    score.stickySelectScope = PlayBar;
    score.MouseModeSet(SelectSticky, false);
    const bool notes = showMode == SelectModeHighlightNotes;
    const auto marked = [&](int part) {
        return notes ? measureSelected(score, 1, part) : score.measure(1, part)->highlighted;
    };
    const QPoint point = score.inside(1, 0);

    score.clickAt(point);
    QVERIFY(marked(0));
    QVERIFY(marked(1));
    QCOMPARE(marked(2), lockedPartTaken);
    QVERIFY(notes ? !measureSelected(score, 0, 0) : !score.measure(0, 0)->highlighted);

    score.clickAt(point);
    QVERIFY(!marked(0));
    QVERIFY(!marked(1));
    QVERIFY(!marked(2));
}

void tst_NotationScoreSelection::stickyPartAndAll()
{
    TSelectionScore score;
    score.Part(2)->editable = false;
    score.stickySelectScope = PlayPart;
    score.MouseModeSet(SelectSticky, false);

    score.clickAt(score.inside(1, 1));
    for (int bar = 0; bar < 3; ++bar) {
        QVERIFY(measureSelected(score, bar, 1));
        QVERIFY(!measureSelected(score, bar, 0));
    }
    score.clickAt(score.inside(2, 1));
    QVERIFY(!measureSelected(score, 0, 1));

    score.stickySelectScope = PlayAll;
    score.clickAt(score.inside(1, 0));
    for (int bar = 0; bar < 3; ++bar) {
        QVERIFY(measureSelected(score, bar, 0));
        QVERIFY(measureSelected(score, bar, 1));
        QVERIFY(!measureSelected(score, bar, 2));
    }
    score.clickAt(score.inside(0, 1));
    QVERIFY(!measureSelected(score, 2, 0));
    QVERIFY(!measureSelected(score, 0, 1));
}

// With the event scope a click flips the one event under the pointer.
void tst_NotationScoreSelection::stickyEvent()
{
    TSelectionScore score;
    score.stickySelectScope = PlayEvent | PlayMeasure;
    score.MouseModeSet(SelectSticky, false);
    const TNotationVoice *voice = score.measure(1, 1)->VoiceAt(0);
    // E, the third note, sits on the bottom line, 20 units below the middle line.
    const QPoint onE = score.columnPoint(1, 2 * Quarter, 1, 20);

    score.clickAt(onE);
    QCOMPARE(score.selectionScope, int(PlayEvent));
    QVERIFY(voice->Event(2)->highlighted);
    QVERIFY(!voice->Event(1)->highlighted);
    QVERIFY(!voice->Event(3)->highlighted);
    score.clickAt(onE);
    QVERIFY(!voice->Event(2)->highlighted);
}

// Nothing is marked without a valid selection or over a part that may not be edited.
void tst_NotationScoreSelection::stickyRefused()
{
    TSelectionScore score;
    score.stickySelectScope = PlayMeasure;
    score.MouseModeSet(SelectSticky, false);
    score.hover(score.inside(1, 1));
    score.selection = TNotationSelection();
    score.SelectionToggle();
    QVERIFY(!measureSelected(score, 1, 1));
    QVERIFY(!score.modified);

    score.hover(score.inside(1, 1));
    score.Part(1)->editable = false;
    score.SelectionToggle();
    QVERIFY(!measureSelected(score, 1, 1));
    QVERIFY(!score.modified);
}

// SelectToClear empties what the hover selected: here the measure under the pointer.
void tst_NotationScoreSelection::clearClick()
{
    TSelectionScore score;
    score.MouseModeSet(SelectToClear, false);
    score.clickAt(score.inside(1, 1));

    QCOMPARE(score.measure(1, 1)->HasEvents(-1), false);
    QVERIFY(score.measure(1, 0)->HasEvents(-1));
    QVERIFY(score.measure(0, 1)->HasEvents(-1));
}

QTEST_MAIN(tst_NotationScoreSelection)
#include "tst_notation_score_selection.moc"
