/*
 * Checks how columns of simultaneous notation events are ordered, laid out, spaced and labelled. A
 * TNotationEventDivision holds the events at one offset, and a bar column gathers several of those
 * so that they are measured and moved together. The layout tests build columns on the stack, fill
 * them through the Events helper, call Layout on the column and then read positions back. The
 * separation and placing tests probe trial offsets one unit apart, so the gaps they expect are
 * exact. Offsets and durations share a unit in which a quarter is 2400 and a sixteenth 600.
 */
#include "content/music/note_name.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_measure_label.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TNotationStemDirectionNS;
using namespace TNotationAccidentalTypeNS;

namespace {

// The sign to draw is given apart from the name: {nnCsh, 5, accSharp} asks for a C sharp with its
// sign, while rows without a sign pass 0.
struct Pitch
{
    int name;
    int octave;
    int accidental;
};

// Events owned by the test; columns only refer to them.
class Events
{
public:
    // The pointers returned by add() and rest() live as long as this object. Tests declare it
    // after their columns, and locals are destroyed in reverse order, so the events go first and
    // the columns then hold stale pointers until their own end.
    ~Events() { qDeleteAll(mEvents); }

    // Lays the event out by itself before the column receives it. Whatever depends on other events
    // in the column, such as the sideways shift of a second voice, needs a later Layout on the
    // column. The code is the note value, 4 for a quarter and 16 for a sixteenth, and the stem is
    // passed on as a wish.
    TNotationEvent *add(TNotationEventDivision &column, const QList<Pitch> &pitches, int code, int stem,
                        int dots = 0)
    {
        auto *event = new TNotationEvent;
        event->duration = code;
        event->dotCount = dots;
        event->stemDirectionWanted = stem;
        // The sign is overwritten after NoteAdd, so the row alone decides which sign a note
        // carries, whatever its name suggests.
        for (const Pitch &p : pitches)
            event->notes.NoteAdd(p.name, p.octave, false, false)->accidentalType = p.accidental;
        event->LayoutPrepare(false, true, true, false);
        event->Layout();
        event->BoundsUpdate(true);
        DivisionEventAdd(&column, event);
        mEvents.append(event);
        return event;
    }

    // Same order as add(), but with no notes and no bounds step. The rest flag is set before the
    // layout calls so that they already see a rest.
    TNotationEvent *rest(TNotationEventDivision &column, int code, int stem, int dots)
    {
        auto *event = new TNotationEvent;
        event->rest = true;
        event->duration = code;
        event->dotCount = dots;
        event->stemDirectionWanted = stem;
        event->LayoutPrepare(false, true, true, false);
        event->Layout();
        DivisionEventAdd(&column, event);
        mEvents.append(event);
        return event;
    }

private:
    QList<TNotationEvent *> mEvents;
};

// Compares heights only and ignores x. The comparison is strict, so rectangles that merely touch
// do not overlap: 0..5 and 5..9 give 5 < 5, which is false.
bool verticalOverlap(const TNotationRect &a, const TNotationRect &b)
{
    return a.y1 < b.y2 && b.y1 < a.y2;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Since the class
// is declared in a .cpp file, the .moc include at the end has to stay for Q_OBJECT to link.
class tst_NotationEventDivision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyColumn();
    void durations_data();
    void durations();
    void nearestColumn_data();
    void nearestColumn();
    void stepBack();
    void separation();
    void dots_data();
    void dots();
    void accidentalStacking_data();
    void accidentalStacking();
    void place();
    void extents();
    void barColumn();
    void labels_data();
    void labels();
    void labelsCollide();
};

void tst_NotationEventDivision::initTestCase()
{
    // Runs once ahead of the tests, since the layouts and glyph rectangles they compare are
    // measured from the notation fonts.
    notationFontsLoad();
}

void tst_NotationEventDivision::emptyColumn()
{
    TNotationEventDivision column;
    column.BoundsUpdate(true);
    // With nothing in it a column still claims a width of 24 and a height of 1, so spacing has
    // something to work with. The same 12 returns as the left extent of an empty bar column in
    // barColumn().
    QCOMPARE(column.bounds, TNotationRect(-12, 0, 12, 1));
    QCOMPARE(column.ShortestDuration(), 0);
    QVERIFY(!column.HasContent());
}

void tst_NotationEventDivision::durations_data()
{
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QList<int>>("durations");

    // Each column lasts until the next one and the last of several gets 0, but a column that
    // stands alone expects 9600.
    QTest::newRow("one column") << QList<int>{9600} << QList<int>{9600};
    QTest::newRow("two columns") << QList<int>{0, 4800} << QList<int>{4800, 0};
    QTest::newRow("three, sorted first") << QList<int>{2400, 0, 7200} << QList<int>{2400, 4800, 0};
}

void tst_NotationEventDivision::durations()
{
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, durations);

    TNotationEventDivisionList list;
    for (int offset : offsets)
        list.DivisionGet(offset);
    // Asking again for an offset that exists must return the same column. The count check below
    // would fail if this call had added a second one.
    QCOMPARE(list.DivisionGet(offsets.first()), list.DivisionAt(offsets.first()));
    QCOMPARE(list.Count(), offsets.size());
    // Sorting has to come before the durations, which are distances to the right-hand neighbour.
    // Offsets 2400, 0, 7200 become 0, 2400, 7200 and give 2400, 4800, 0.
    list.DivisionsSort();
    list.DurationsSet();
    for (int i = 0; i < durations.size(); ++i) {
        if (i > 0)
            QVERIFY(list.Division(i - 1)->offset < list.Division(i)->offset);
        QCOMPARE(list.Division(i)->duration, durations.at(i));
    }
}

void tst_NotationEventDivision::nearestColumn_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inGap");

    // Columns: a leading sign over -5..5, events at 40 and 80 over -10..10, the bar end
    // at 120 over -2..2; margin 2.
    QTest::newRow("before everything") << -20 << 0 << true;
    QTest::newRow("on the leading sign") << 3 << 0 << false;
    // The first events start at 40 - 10 = 30 and the margin widens that to 28, the lowest x that
    // still counts as on them.
    QTest::newRow("just inside the margin") << 28 << 1 << false;
    QTest::newRow("on the first events") << 40 << 1 << false;
    // 60 lies past 50 + 2 and short of 70 - 2, so it is in a gap, and the index names the column
    // to its right.
    QTest::newRow("between the events") << 60 << 2 << true;
    // 100 is also clear of both neighbours, which reach to 92 and from 116, yet the space before
    // the bar end is not reported as a gap.
    QTest::newRow("after the last events") << 100 << 3 << false;
    QTest::newRow("on the bar end") << 120 << 3 << false;
    QTest::newRow("beyond the bar") << 400 << 3 << false;
}

void tst_NotationEventDivision::nearestColumn()
{
    QFETCH(int, x);
    QFETCH(int, index);
    QFETCH(bool, inGap);

    TNotationBarDivisionList list;
    // The leading sign and the first events share offset 0 and differ in kind alone, so a bar
    // column is identified by both values together.
    const struct
    {
        int kind, offset, x, half;
    } columns[] = {{2, 0, 0, 5}, {8, 0, 40, 10}, {8, 4800, 80, 10}, {11, 9600, 120, 2}};
    for (const auto &c : columns) {
        TNotationDivision *column = list.DivisionGet(c.kind, c.offset);
        column->x = c.x;
        column->bounds = TNotationRect(-c.half, -20, c.half, 20);
    }
    // Starts at an index no row expects, so a call that leaves the results untouched fails.
    int foundIndex = -1;
    bool foundGap = false;
    list.NearestColumn(x, 2, foundIndex, foundGap);
    QCOMPARE(foundIndex, index);
    QCOMPARE(foundGap, inGap);
}

// Beamed columns lead back to the column where their run begins, but never onto a
// leading sign.
void tst_NotationEventDivision::stepBack()
{
    TNotationBarDivisionList bar;
    TNotationEventDivisionList measure;
    Events events;
    TNotationDivision *clef = bar.DivisionGet(2, 0);
    QList<TNotationEvent *> eighths;
    // Eighths are 1200 apart. The clef takes index 0 in the bar, which puts the event columns at
    // indices 1 to 4, one higher than i.
    for (int i = 0; i < 4; ++i) {
        TNotationEventDivision *column = measure.DivisionGet(1200 * i);
        eighths.append(events.add(*column, {{nnG, 5, 0}}, 8, StemUp));
        bar.DivisionGet(8, 1200 * i)->Append(column);
    }
    // The first three are beamed in full; the fourth stands alone.
    eighths[1]->BeamSet(0, 0, TNotationBeamStyleNS::BeamFull, 0, eighths[0]);
    // The first argument 0 means the left side, and the last is the event the beam comes from.
    // Linking 1 to 0 and 2 to 1 forms the chain that StepBack follows from the third column to the
    // first.
    eighths[2]->BeamSet(0, 0, TNotationBeamStyleNS::BeamFull, 0, eighths[1]);

    QCOMPARE(bar.StepBack(bar.Division(3)), bar.Division(1));
    QCOMPARE(bar.StepBack(bar.Division(2)), bar.Division(1));
    QCOMPARE(bar.StepBack(bar.Division(4)), bar.Division(4));
    QCOMPARE(bar.StepBack(clef), clef);
    // A run that comes in from the previous bar stops at the first event column.
    eighths[0]->tupletPosition = TNotationTupletPositionNS::TupletEnd;
    QCOMPARE(bar.StepBack(bar.Division(3)), bar.Division(1));
    QCOMPARE(bar.FirstEventDivision(), bar.Division(1));
    QCOMPARE(bar.LastEventDivisionExcept(bar.Division(4)), bar.Division(3));
}

// Two voices at one offset whose heads meet: the later one steps right until clear,
// then 2 more.
void tst_NotationEventDivision::separation()
{
    TNotationEventDivision column;
    Events events;
    // The down stem is added first on purpose for the order check below: Layout must reorder the
    // events, not keep them as they were added.
    TNotationEvent *down = events.add(column, {{nnA, 5, 0}}, 4, StemDown);
    TNotationEvent *up = events.add(column, {{nnG, 5, 0}}, 4, StemUp);
    column.Layout(false);
    // Up stems are laid out first.
    QCOMPARE(column.Event(0), up);
    QCOMPARE(column.Event(1), down);
    const int shift = down->NoteAt(0)->head.x;
    QVERIFY(shift > 0);
    TNotationRect hit;
    QVERIFY(!down->CollidesWith(*up, TNotationPoint(), hit, false));
    // The trial offset is added to where the event already stands. Moving it back by 2 still
    // clears and by 3 collides, which proves that the shift holds exactly 2 spare units.
    QVERIFY(!down->CollidesWith(*up, TNotationPoint{-2, 0}, hit, false));
    QVERIFY(down->CollidesWith(*up, TNotationPoint{-3, 0}, hit, false));
}

void tst_NotationEventDivision::dots_data()
{
    QTest::addColumn<QList<int>>("names");
    // Per note from the lowest: the dots' staff position, or 0 for no dots.
    QTest::addColumn<QList<int>>("dotY");

    // Treble clef: C5 30, E5 20, F5 15, G5 10.
    QTest::newRow("lines take the space above") << QList<int>{nnC, nnE, nnG} << QList<int>{25, 15, 5};
    QTest::newRow("a space keeps its own") << QList<int>{nnF} << QList<int>{15};
    // Staff positions grow downwards, with lines on multiples of 10. F5 keeps its space at 15, so
    // E5 on the line at 20 cannot use 15 and takes 25 instead.
    QTest::newRow("line under a taken space goes down") << QList<int>{nnE, nnF} << QList<int>{25, 15};
    QTest::newRow("line over a taken space goes up") << QList<int>{nnF, nnG} << QList<int>{15, 5};
}

void tst_NotationEventDivision::dots()
{
    QFETCH(QList<int>, names);
    QFETCH(QList<int>, dotY);

    TNotationEventDivision column;
    Events events;
    QList<Pitch> pitches;
    for (int name : names)
        pitches.append({name, 5, 0});
    TNotationEvent *event = events.add(column, pitches, 4, StemUp, 1);
    column.Layout(false);
    // All dots of an event share one x, a unit right of its rightmost edge. The stem is included
    // separately because an up stem may reach further than the heads.
    int dotsX = event->RightEdge(true, false);
    dotsX = std::max(dotsX, event->stemLine.rect.x2) + 1;
    for (int n = 0; n < dotY.size(); ++n) {
        const TNotationNote *note = event->NoteAt(n);
        if (dotY.at(n) == 0) {
            QCOMPARE(note->dotCount, 0);
            continue;
        }
        QCOMPARE(note->dotCount, 1);
        QCOMPARE(note->dotsAnchor.y, dotY.at(n));
        QCOMPARE(note->dotsAnchor.x, dotsX);
        QCOMPARE(note->dotsRect, dotsRect(1, dotsX, dotY.at(n)));
    }
}

void tst_NotationEventDivision::accidentalStacking_data()
{
    QTest::addColumn<QList<Pitch>>("pitches");

    QTest::newRow("flat above sharp, a third") << QList<Pitch>{{nnCsh, 5, accSharp}, {nnEfl, 5, accFlat}};
    QTest::newRow("second") << QList<Pitch>{{nnCsh, 5, accSharp}, {nnDfl, 5, accFlat}};
    QTest::newRow("octave") << QList<Pitch>{{nnDsh, 5, accSharp}, {nnDsh, 6, accSharp}};
    QTest::newRow("ledger line pushes its sign") << QList<Pitch>{{nnCsh, 5, accSharp}, {nnCsh, 6, accSharp}};
    QTest::newRow("three naturals") << QList<Pitch>{{nnC, 5, accNatural}, {nnE, 5, accNatural},
                                                     {nnG, 5, accNatural}};
}

// Every sign clears every head and every other sign; signs that overlap in height go
// out in alternation from the top and the bottom.
void tst_NotationEventDivision::accidentalStacking()
{
    QFETCH(QList<Pitch>, pitches);

    TNotationEventDivision column;
    Events events;
    TNotationEvent *event = events.add(column, pitches, 4, StemUp);
    column.Layout(false);

    QList<const TNotationNote *> notes;
    for (int i = 0; i < event->NoteCount(); ++i)
        notes.append(event->NoteAt(i));
    for (const TNotationNote *note : notes) {
        QCOMPARE(note->glyph.glyph, note->accidentalType);
        for (const TNotationNote *other : notes) {
            QVERIFY(!note->glyph.rect.Intersects(other->HeadRect()));
            if (other != note)
                QVERIFY(!note->glyph.rect.Intersects(other->glyph.rect));
        }
        // Naturals and double sharps keep 2 units from the head, the other signs 1.
        const int gap = (note->accidentalType == accNatural || note->accidentalType == accDoubleSharp) ? 2 : 1;
        QVERIFY(note->glyph.rect.x2 <= note->head.rect.x1 - gap);
    }
    // Highest first: the top sign takes rank 1; an overlapping lower one rank 2 and
    // stands further left.
    const TNotationNote *top = notes.last();
    const TNotationNote *bottom = notes.first();
    QCOMPARE(top->stackRank, 1);
    if (notes.size() == 2) {
        // Overlap is judged on the bare glyph rectangles moved to each note's staff position,
        // before any sideways stacking, because that decides whether the lower sign needs a rank
        // of its own. Without overlap both signs may share rank 1, and only a note at 30 or
        // beyond, where ledger lines begin, has its sign held off by the wider HeadRect().
        const bool overlap = verticalOverlap(glyphBoundingRect(top->accidentalType).Translated(0, top->staffPosition),
                                             glyphBoundingRect(bottom->accidentalType)
                                                 .Translated(0, bottom->staffPosition));
        QCOMPARE(bottom->stackRank, overlap ? 2 : 1);
        if (overlap)
            QVERIFY(bottom->glyph.rect.x2 <= top->glyph.rect.x1);
        else if (std::abs(bottom->staffPosition) < 30)
            QCOMPARE(bottom->glyph.rect.x2, top->glyph.rect.x2);
        else
            QVERIFY(bottom->glyph.rect.x2 <= bottom->HeadRect().x1 - 1);
    } else {
        // Three naturals show the alternation: G5 on top gets rank 1, C5 at the bottom 2, and E5
        // in the middle comes last with 3.
        QCOMPARE(bottom->stackRank, 2);
        QCOMPARE(notes.at(1)->stackRank, 3);
    }
}

// A column is pushed right of an earlier one until nothing of it collides, then 3 more;
// a column far enough away stays.
void tst_NotationEventDivision::place()
{
    TNotationEventDivision before;
    TNotationEventDivision column;
    Events events;
    events.add(before, {{nnC, 5, 0}, {nnE, 5, 0}, {nnG, 5, 0}}, 4, StemUp);
    events.add(column, {{nnCsh, 5, accSharp}, {nnEfl, 5, accFlat}}, 4, StemDown);
    before.Layout(false);
    column.Layout(false);
    before.x = 0;
    // Place is given no neighbour as an argument, so the link to the earlier column has to be set
    // before the call.
    column.previous = &before;

    int x = 0;
    column.Place(x);
    const int atRest = x - 3;
    // Measured from the x that Place returns, the column still clears at x - 6 and collides at x -
    // 7.
    QVERIFY(!column.Collides(TNotationPoint{atRest - 3, 0}, before));
    QVERIFY(column.Collides(TNotationPoint{atRest - 4, 0}, before));
    QVERIFY(x + column.bounds.x1 > before.bounds.x2);

    // Puts the left edge of the column 10 units beyond the right edge of the earlier one, so Place
    // has no reason to change x.
    int far = before.bounds.x2 - column.bounds.x1 + 10;
    const int start = far;
    column.Place(far);
    QCOMPARE(far, start);
}

void tst_NotationEventDivision::extents()
{
    TNotationEventDivision column;
    Events events;
    TNotationEvent *event = events.add(column, {{nnC, 5, 0}, {nnD, 5, 0}}, 4, StemDown);
    column.Layout(false);
    // The second is displaced left of the stem: the extent reaches its head.
    QCOMPARE(column.LeftExtent(), -event->LeftEdge(true, false));
    // Extents are positive distances from the column's x, hence the minus signs. Being larger than
    // the upper note's own reach shows that the displaced head sets the value.
    QVERIFY(column.LeftExtent() > -event->NoteAt(1)->head.rect.x1);
    QCOMPARE(column.RightExtent(), event->RightEdge(true, false));
    event->minWidthRight = 50;
    column.leftExtra = 40;
    // Both minimum widths take effect without another Layout, as the extents are worked out when
    // asked for.
    QCOMPARE(column.RightExtent(), 50);
    QCOMPARE(column.LeftExtent(), 40);
}

void tst_NotationEventDivision::barColumn()
{
    TNotationEventDivision a;
    TNotationEventDivision b;
    Events events;
    events.add(a, {{nnC, 5, 0}}, 4, StemUp);
    events.add(b, {{nnC, 5, 0}}, 16, StemUp);
    events.rest(b, 8, StemUp, 0);
    a.Layout(false);
    b.Layout(false);
    TNotationBarEventDivision bar;
    QCOMPARE(bar.ShortestDuration(), 0);
    bar.BoundsUpdate(true);
    QCOMPARE(bar.LeftExtent(), 12);
    bar.Append(&a);
    bar.Append(&b);
    // The shortest member wins across all columns: the sixteenth in b gives 9600 / 16 = 600,
    // against 2400 for the quarter and 1200 for the rest.
    QCOMPARE(bar.ShortestDuration(), 600);
    QVERIFY(bar.HasNotes());
    QVERIFY(!bar.MembersHaveTie());
    b.hasTie = true;
    QVERIFY(bar.MembersHaveTie());
    bar.MembersMove(5);
    QCOMPARE(a.x, 5);
}

void tst_NotationEventDivision::labels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("between");
    QTest::addColumn<bool>("hasNext");
    QTest::addColumn<int>("targetX");

    // The column stands at 100, the next one at 160, the bar ends at 240.
    QTest::newRow("below") << 1 << false << true << 0;
    QTest::newRow("above") << 0 << false << true << 0;
    // Half of 160 - 100 is 30. Without a next column the bar end counts, and half of 240 - 100 is
    // 70.
    QTest::newRow("between, next column") << 0 << true << true << 30;
    QTest::newRow("between, bar end") << 1 << true << false << 70;
}

// Labels hang below or stand above the placing lines; a label between columns goes
// half way to the next column or the bar end and then claims only its height.
void tst_NotationEventDivision::labels()
{
    QFETCH(int, position);
    QFETCH(bool, between);
    QFETCH(bool, hasNext);
    QFETCH(int, targetX);

    TNotationEventDivision column;
    TNotationEventDivision next;
    Events events;
    events.add(column, {{nnG, 5, 0}}, 4, StemUp);
    column.Layout(false);
    column.x = 100;
    next.x = 160;
    TNotationMeasureLabel label;
    label.position = position;
    label.between = between;
    label.text = QStringLiteral("Fine");
    label.Layout();
    // A copy is needed, because LabelsPlace moves the label's own rectangle and the check below
    // compares the two.
    const TNotationRect laidOut = label.textItem.rect;
    column.BoundsUpdate(true);
    const TNotationRect eventsOnly = column.bounds;
    column.LabelSet(&label);
    QCOMPARE(column.labels[position], &label);
    column.BoundsUpdate(true);
    // Before placing, a label claims only its width, and a label between columns nothing.
    TNotationRect expected = eventsOnly;
    if (!between)
        expected.Unite(TNotationRect(laidOut.x1, 0, laidOut.x2, 1));
    QCOMPARE(column.bounds, expected);

    column.LabelsPlace(45, -45, hasNext ? &next : nullptr, 240);
    QVERIFY(column.labelsPlaced);
    const TNotationRect placed = label.textItem.rect;
    // Layout already leaves the lower edge of an upper label and the upper edge of a lower one at
    // 0, so the vertical move is exactly the placing line.
    QCOMPARE(placed, laidOut.Translated(targetX, position == 0 ? -45 : 45));
    QCOMPARE(label.textItem.x, targetX);
    if (position == 0)
        QCOMPARE(placed.y2, -45);
    else
        QCOMPARE(placed.y1, 45);
    if (between) {
        // A label between columns adds just the strip 0..1 in width, so its text does not push
        // neighbouring columns apart.
        QCOMPARE(column.bounds.x1, std::min(eventsOnly.x1, 0));
        QCOMPARE(column.bounds.x2, std::max(eventsOnly.x2, 1));
    } else {
        QVERIFY(column.bounds.x1 <= placed.x1 && column.bounds.x2 >= placed.x2);
    }
    QVERIFY(column.bounds.y1 <= placed.y1 && column.bounds.y2 >= placed.y2);

    // Setting a label, even the same one, makes the placing outdated, so LabelsPlace has to run
    // again afterwards.
    column.LabelSet(&label);
    QVERIFY(!column.labelsPlaced);
}

void tst_NotationEventDivision::labelsCollide()
{
    TNotationEventDivision before;
    TNotationEventDivision column;
    Events events;
    events.add(before, {{nnG, 5, 0}}, 4, StemUp);
    events.add(column, {{nnG, 5, 0}}, 4, StemUp);
    before.Layout(false);
    column.Layout(false);
    TNotationMeasureLabel first;
    first.text = QStringLiteral("crescendo poco a poco");
    first.Layout();
    TNotationMeasureLabel second = first;
    second.Layout();
    before.LabelSet(&first);
    column.LabelSet(&second);
    before.LabelsPlace(45, -45, nullptr, 0);
    column.LabelsPlace(45, -45, nullptr, 0);

    // The notes alone would clear each other well before the labels do.
    const TNotationPoint clearOfNotes{before.Event(0)->RightEdge(true, false) + 12, 0};
    QVERIFY(!column.EventCollides(*before.Event(0), clearOfNotes));
    QVERIFY(column.Collides(clearOfNotes, before));
    // Both labels have the same text and width, so moving one by that width plus 1 is enough to
    // part them.
    const TNotationPoint clearOfText{first.textItem.rect.Width() + 1, 0};
    QVERIFY(!column.Collides(clearOfText, before));
    // Labels on different sides never meet.
    second.position = 0;
    // Writing the slots directly keeps labelsPlaced set, which LabelSet would clear. The second
    // text still has its old rectangle below the staff, so it is the different slot that prevents
    // the collision.
    column.labels[1] = nullptr;
    column.labels[0] = &second;
    QVERIFY(!column.Collides(clearOfNotes, before));
}

// Fonts need a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(tst_NotationEventDivision)
#include "tst_notation_event_division.moc"
