/*
 * Works on the chord symbols among the bar widgets: choosing and creating them, carrying keys and
 * pivot spans from chord to chord, folding two chord rows into each other, and showing and drawing
 * cadential six-fours. Most methods walk bars in order and, inside a bar, the widgets in their
 * stored order. ChordKeysUpdate writes the key and pivot state into the chords, which the
 * key-dependent collectors and the pivot brackets then read. FiguredSystemApply sets the shown
 * numbers by which FigureLinesDraw recognises a six-four and its resolution.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/canvas/canvas.h"
#include "notation/model/notation_logging.h"
#include "notation/system/notation_system.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "widget/chord/chord_frame.h"

#include <QtCore/QPair>
#include <QtCore/QVariantList>

#include <algorithm>

using namespace TNotationBarWidgetTypeNS;

namespace {

// Chord numbers of the harmony data that make a cadential six-four: the six-four chord
// and the two chords it resolves to, and the numbers shown instead.
constexpr int ChordSixFour = 3;
constexpr int ChordResolution53 = 13;
constexpr int ChordResolution753 = 30;
// The shown numbers go in pairs: 2048 with 2050 when the resolution is chord 13, and 2049 with
// 2051 when it is chord 30.
constexpr int ShownV64 = 2048;
constexpr int ShownV864 = 2049;
constexpr int ShownResolution53 = 2050;
constexpr int ShownResolution753 = 2051;
// Has no partner number, and showsSixFour does not test for it, so it gets no extender lines.
constexpr int ShownCad64 = 4096;

bool isChordSymbol(const TNotationBarWidget *widget)
{
    return widget->WidgetType() == bwtChordSymbol;
}

// The chord symbols of a side and row (-1: all rows) with the index of their bar.
// Chord-symbol widgets of another class are reported with the caller's message.
QList<QPair<int, TNotationBarChord *>> chordsCollect(const TNotationScore &score, bool above, int row,
                                                    const char *message)
{
    QList<QPair<int, TNotationBarChord *>> list;
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            TNotationBarWidget *widget = bar->Widget(i);
            if (!isChordSymbol(widget) || widget->above != above || (row >= 0 && widget->row != row))
                continue;
            auto *chord = dynamic_cast<TNotationBarChord *>(widget);
            if (!chord) {
                // A null message skips such widgets silently.
                if (message)
                    qCWarning(lcNotationScore).noquote() << message << i;
                continue;
            }
            list.append({b, chord});
        }
    }
    return list;
}

// The chord symbol standing at a place of a bar, null when none is there.
TNotationBarChord *chordAt(const TNotationBar *bar, int offset, bool above, int row)
{
    TNotationBarWidget *widget = bar->WidgetFind(offset, above, row);
    return widget && isChordSymbol(widget) ? dynamic_cast<TNotationBarChord *>(widget) : nullptr;
}

// Calls pair(earlier, later) for every chord of a row below the staves that directly
// follows another chord in the row's widget order; stops when pair returns true.
template<typename Pair>
bool chordSuccessionsVisit(const TNotationScore &score, Pair pair)
{
    for (int row = 0; row < score.RowCount(false); ++row) {
        const QList<TNotationBarWidget *> widgets = score.RowWidgets(false, row);
        for (int i = 1; i < widgets.size(); ++i) {
            // Any other widget between two chords breaks the succession: chord, text, chord gives
            // no pair.
            if (!isChordSymbol(widgets.at(i - 1)) || !isChordSymbol(widgets.at(i)))
                continue;
            auto *earlier = dynamic_cast<TNotationBarChord *>(widgets.at(i - 1));
            auto *later = dynamic_cast<TNotationBarChord *>(widgets.at(i));
            if (earlier && later && pair(earlier, later))
                return true;
        }
    }
    return false;
}

// A key as a chord row carries it while the chords are walked.
struct RowKey
{
    bool minor = false;
    int signature = 0;
};

// The pivot span a group of chord rows is in: chords still to come, where the span was
// last advanced, the chord that started it and the last chord of the group.
struct PivotState
{
    void Clear()
    {
        // Leaves last and lastBar alone. They describe the previous chord of the group and are
        // needed to recognise a shared time column even after a span has ended.
        count = 0;
        bar = -1;
        offset = -1;
        start = nullptr;
    }

    // Counts time columns and includes the one where the span was last advanced; 0 means that no
    // span is running.
    int count = 0;
    int bar = -1;
    int offset = -1;
    TNotationBarChord *start = nullptr;
    TNotationBarChord *last = nullptr;
    int lastBar = -1;
};

// The group of the k-th chord row below: the first row is group 0, so is the second
// when a figured question has two rows of its own; the later rows form group 1 when the
// question has rows of its own at all.
int chordRowGroup(int k, int figuredQuestionRows)
{
    // For example, with two question rows k = 0 and 1 give group 0 and k = 2 gives 1; with one, k
    // = 1 already gives 1; with none, every row is in group 0.
    if (k == 0 || (k == 1 && figuredQuestionRows == 2))
        return 0;
    return figuredQuestionRows > 0 ? 1 : 0;
}

// The receiver takes the giver's key, when the giver sets one.
void chordKeyMove(const TNotationBarChord *from, TNotationBarChord *to)
{
    if (!from->figureKeySet)
        return;
    to->figureKeySet = from->figureKeySet;
    to->figureKeyMinor = from->figureKeyMinor;
    to->figureKeySig = from->figureKeySig;
    to->figureKeyMinorAnswered = from->figureKeyMinorAnswered;
    to->figureKeySigAnswered = from->figureKeySigAnswered;
}

} // namespace

// The bars keep ownership; the pointers are valid only until a widget is deleted. A row of -1
// takes all rows of the side.
QList<TNotationBarChord *> TNotationScore::BarChordList(bool above, int row)
{
    QList<TNotationBarChord *> list;
    const auto chords = chordsCollect(*this, above, row, "BarChordList: widget is ChordSymbol, but not BarChord at index");
    for (const auto &[barIndex, chord] : chords) {
        // Refreshes the stored bar index, which is why this method is not const. chordFigures and
        // ChordRowsMerge depend on it.
        chord->barIndex = barIndex;
        list.append(chord);
    }
    return list;
}

// Makes one chord the current one and takes that state from the other widgets in all bars. If
// nothing stands at the place, the result is null and the former choice is gone all the same;
// during playback nothing is changed.
TNotationBarChord *TNotationScore::BarChordSelect(int barIndex, int offset, bool above, int row)
{
    // A chord is not chosen while the music plays: the choice would sound over it.
    if (TAudioSystem::instance()->midiPlay()->isPlaying())
        return nullptr;
    TNotationBarChord *found = nullptr;
    for (int b = 0; b < BarCount(); ++b) {
        TNotationBar *bar = BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            TNotationBarWidget *widget = bar->Widget(i);
            const bool match = b == barIndex && isChordSymbol(widget) && widget->offset == offset
                && widget->above == above && widget->row == row;
            if (!match) {
                widget->CurrentSet(false);
                continue;
            }
            auto *chord = dynamic_cast<TNotationBarChord *>(widget);
            if (!chord) {
                qCWarning(lcNotationScore).noquote() << "BarChordSelect: widget is ChordSymbol, but not BarChord at index" << i;
                continue;
            }
            chord->CurrentSet(true);
            found = chord;
        }
    }
    return found;
}

// Returns the chord at the cursor or creates one in the current row. Only note columns count,
// whereas BarWidgetAtCursor also accepts a closing column.
TNotationBarChord *TNotationScore::BarChordAtCursor()
{
    TNotationBar *bar = cursor.bar;
    if (!bar || !cursor.division || cursor.division->kind != NotationDivisionEvents || deleteMode)
        return nullptr;
    int first = -1;
    int second = -1;
    // Searches by offset and side but not by row, so the chord found may stand in a row other than
    // the current one. If there is none, first remains -1.
    bar->WidgetIndexRange(cursor.ticks, currentRowAbove, bwtChordSymbol, first, second);
    if (first >= 0) {
        auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(first));
        // Only a chord that has an answer is selected here; one without is returned as it is.
        if (chord && chord->HasAnswer()) {
            BarChordSelect(cursor.barIndex, chord->offset, chord->above, chord->row);
            Relayout();
        }
        return chord;
    }
    // A new chord needs a row to stand in.
    if (currentRow < 0 || currentRow >= RowCount(currentRowAbove))
        return nullptr;
    auto *chord = new TNotationBarChord;
    chord->offset = cursor.ticks;
    chord->barIndex = cursor.barIndex;
    chord->above = currentRowAbove;
    chord->row = currentRow;
    chord->EditableSet(true);
    // The key can be edited only on chords below the staves, the side on which ChordKeysUpdate
    // carries keys.
    chord->figureKeyEditable = !chord->above;
    if (QWidget *parent = EditorParent())
        chord->EditorCreate(parent, this);
    chord->FrameShapeSet(1);
    bar->WidgetInsert(chord);
    // Has to follow the insertion, because the selection searches the bars for the place. During
    // playback it does nothing, yet the new chord is still returned.
    BarChordSelect(cursor.barIndex, chord->offset, chord->above, chord->row);
    Relayout();
    prompt->Reset();
    return chord;
}

// Selects an existing chord for a click in a drill and never creates one. The flag jazz also picks
// the side that is searched: true looks above the staves, false below.
TNotationBarChord *TNotationScore::BarChordDrillClick(bool jazz)
{
    TNotationBar *bar = cursor.bar;
    if (!bar || !cursor.division || cursor.division->kind != NotationDivisionEvents)
        return nullptr;
    if (cursor.rowIndex < 0 || cursor.rowAbove != currentRowAbove)
        return nullptr;
    // Below the staves a click may also hit the next chord row: with current row 0, row 1 is
    // accepted if it is the chord row that follows.
    const bool rowAfterCurrent
        = !currentRowAbove && cursor.rowIndex == currentRow + 1 && NextChordRowBelow(currentRow) == cursor.rowIndex;
    if (cursor.rowIndex != currentRow && !rowAfterCurrent)
        return nullptr;
    const int offset = cursor.division->offset;
    TNotationBarWidget *widget = bar->WidgetFind(offset, jazz, cursor.rowIndex);
    if (!widget || !isChordSymbol(widget))
        return nullptr;
    auto *chord = dynamic_cast<TNotationBarChord *>(widget);
    if (!chord) {
        qCWarning(lcNotationScore).noquote() << "BarChordDrillClick: widget is ChordSymbol, but not BarChord at bar index"
                                             << cursor.barIndex << "offset" << offset;
        return nullptr;
    }
    // A chord whose symbol is locked can still be clicked when its key is editable.
    if (!chord->IsEnabled() || !(chord->editable || chord->figureKeyEditable))
        return nullptr;
    BarChordSelect(cursor.barIndex, offset, jazz, cursor.rowIndex);
    Update();
    prompt->Reset();
    return chord;
}

// Adds to the sets without clearing them, so several scores can be collected together. For chords
// that set no key of their own, the minor flag is the one ChordKeysUpdate wrote last, so that must
// have run before.
void TNotationScore::ChordNumbersCollect(QSet<int> &major, QSet<int> &minor) const
{
    const auto chords = chordsCollect(*this, false, -1, nullptr);
    for (const auto &entry : chords) {
        const TNotationBarChord *chord = entry.second;
        // Zero is left out, while negative numbers are kept; collectFiguredChords below takes
        // positive ones only.
        if (chord->chordNum != 0)
            (chord->figureKeyMinor ? minor : major).insert(chord->chordNum);
    }
}

// Needs a score it may modify, because BarChordList writes the bar indexes into the chords.
void TNotationScore::collectFiguredChords(TNotationScore &score, QSet<int> &major, QSet<int> &minor)
{
    for (const TNotationBarChord *chord : score.BarChordList(false, -1)) {
        if (chord->chordNum > 0)
            (chord->figureKeyMinor ? minor : major).insert(chord->chordNum);
    }
}

// Reports separately whether a key change with a pivot and one without occur below the staves.
// Both can be true. The loop begins at the second chord, since a key set on the first is the start
// key and not a change.
void TNotationScore::KeyChangesFind(bool &withPivot, bool &withoutPivot) const
{
    withPivot = false;
    withoutPivot = false;
    const auto chords = chordsCollect(*this, false, -1, nullptr);
    for (int i = 1; i < chords.size(); ++i) {
        const auto &[barIndex, chord] = chords.at(i);
        // A chord of the other row at the first chord's place belongs to the start key.
        if (i == 1 && barIndex == chords.at(0).first && chord->offset == chords.at(0).second->offset)
            continue;
        if (!chord->figureKeySet)
            continue;
        if (chord->figureKeyPivot > 0)
            withPivot = true;
        else
            withoutPivot = true;
    }
}

// Passes once through all bars and gives every chord below the staves its key and pivot state. A
// chord with figureKeySet changes the key of its row, and the chords after it in that row inherit
// it. With chordsOnly the editors of the other widgets are not refreshed.
void TNotationScore::ChordKeysUpdate(bool chordsOnly)
{
    const RowKey startKey{KeyGet().isMinor(), KeySigSigned()};
    // Every chord row below has its own key and the group of its pivot state.
    QHash<int, RowKey> rowKeys;
    QHash<int, int> rowGroups;
    int chordRows = 0;
    for (int row = 0; row < RowCount(false); ++row) {
        if (Row(false, row).widgetType != bwtChordSymbol)
            continue;
        rowKeys.insert(row, startKey);
        rowGroups.insert(row, chordRowGroup(chordRows++, libraryFiguredQuestionRows));
    }
    // Two entries suffice because chordRowGroup returns only 0 or 1.
    PivotState groups[2];

    for (int b = 0; b < BarCount(); ++b) {
        TNotationBar *bar = BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            TNotationBarWidget *widget = bar->Widget(i);
            auto *chord = !widget->above && isChordSymbol(widget) ? dynamic_cast<TNotationBarChord *>(widget) : nullptr;
            if (!chord) {
                if (!chordsOnly)
                    widget->EditorUpdate(this);
                continue;
            }
            // Partner links are rebuilt on every pass, so an outdated one does not survive here.
            chord->pivotPartner = nullptr;
            // Serves chords in a row that is not a chord row: they read the start key, and a key
            // they set goes into this local copy and does not carry on.
            RowKey otherRowKey = startKey;
            RowKey &key = rowKeys.contains(chord->row) ? rowKeys[chord->row] : otherRowKey;
            PivotState &pivot = groups[rowGroups.value(chord->row, 0)];
            // Once a span is down to its last chord, a start chord in the other row
            // pairs with the chord that closes the span.
            auto partnerSet = [&pivot, chord]() {
                if (pivot.count == 1 && pivot.start && pivot.start->row != chord->row)
                    pivot.start->pivotPartner = chord;
            };

            if (chord->figureKeySet) {
                key = RowKey{chord->figureKeyMinor, chord->figureKeySig};
                const int span = chord->figureKeyPivot;
                // A new key always replaces a running span. With a span of 3 at offset 0, the
                // columns at 480 and 960 lower the count to 2 and 1 and are still in the pivot;
                // the column at 1440 finds 1, clears the span and is outside.
                pivot.count = span;
                chord->inPivot = span > 0;
                if (span <= 0) {
                    pivot.Clear();
                } else {
                    pivot.bar = b;
                    pivot.offset = chord->offset;
                    pivot.start = chord;
                    TNotationBarChord *last = pivot.last;
                    // The other row's chord in the same column was visited just before this one,
                    // when the span had not yet started, so it is included afterwards.
                    if (last && last->row != chord->row && pivot.lastBar == b && last->offset == chord->offset) {
                        last->inPivot = true;
                        // A span of 1 consists of this column alone, so the partner is already
                        // known and nothing is left to count.
                        if (span == 1) {
                            chord->pivotPartner = last;
                            pivot.Clear();
                        }
                    }
                }
            } else {
                // Overwrites the chord's key fields with those of its row, so a key changed
                // earlier in the row reaches every later chord that sets none.
                chord->figureKeyMinor = key.minor;
                chord->figureKeySig = key.signature;
                const int remaining = pivot.count;
                // The count goes down once per time column, not once per chord. Two chords of the
                // group in the same column share one step.
                if (remaining > 0 && (b != pivot.bar || chord->offset != pivot.offset)) {
                    if (remaining == 1) {
                        pivot.Clear();
                        chord->inPivot = false;
                    } else {
                        pivot.count = remaining - 1;
                        pivot.bar = b;
                        pivot.offset = chord->offset;
                        chord->inPivot = true;
                        partnerSet();
                    }
                } else {
                    // Reached without a span, or in the column where the span was last advanced;
                    // the chord then belongs to the span without lowering the count.
                    chord->inPivot = remaining > 0;
                    if (remaining > 0)
                        partnerSet();
                }
            }
            // Comes after key and pivot state are final, so the editor is not refreshed with old
            // values.
            chord->EditorUpdate(this);
            pivot.last = chord;
            pivot.lastBar = b;
        }
    }
}

// Goes through the time columns of the pivot that starts at chords[start] and, in each, folds the
// chords of the two rows into one or lets them change rows. Returns the chord that now stands for
// the start chord, which may be a different object. Unless keep is set, chords of the list may
// have been deleted afterwards, so the list must not be used further.
TNotationBarChord *TNotationScore::ChordRowsMerge(const QList<TNotationBarChord *> &chords, int start, bool keep)
{
    if (start < 0 || start >= chords.size())
        return nullptr;
    TNotationBarChord *result = chords.at(start);
    const int rowC = RowIndexOf(false, bwtChordSymbol);
    if (rowC < 0)
        return result;
    const int rowD = rowC + 1;
    const int startRow = result->row;
    // Without a key set on the start chord this is 0 and no column is touched.
    int remaining = result->figureKeySet ? result->figureKeyPivot : 0;

    // The time columns are fixed before anything moves: merging deletes chords of the list.
    QList<QPair<int, int>> columns;
    for (int i = start; i < chords.size(); ++i) {
        const QPair<int, int> column{chords.at(i)->barIndex, chords.at(i)->offset};
        if (!columns.contains(column))
            columns.append(column);
    }

    bool firstColumn = true;
    for (const auto &[barIndex, offset] : std::as_const(columns)) {
        if (remaining <= 0)
            break;
        if (barIndex < 0 || barIndex >= BarCount())
            continue;
        TNotationBar *bar = BarAt(barIndex);
        // Looked up afresh in the bar for each column, so a chord deleted in an earlier step is
        // not touched through the list.
        TNotationBarChord *first = chordAt(bar, offset, false, rowC);
        TNotationBarChord *second = NextChordRowBelow(rowC) == rowD ? chordAt(bar, offset, false, rowD) : nullptr;
        --remaining;

        // The giver hands its key to the receiver and goes, unless it is kept.
        auto fold = [&](TNotationBarChord *giver, TNotationBarChord *receiver) {
            // With keep the key is handed over too, but both chords stay where they are.
            chordKeyMove(giver, receiver);
            if (keep)
                return;
            // The start chord itself is about to go, so the result moves on to the chord that took
            // its key.
            if (firstColumn && giver == result)
                result = receiver;
            giver->EditorDelete();
            bar->WidgetDelete(bar->WidgetIndex(giver));
        };

        bool folded = false;
        if (second && second->row == startRow && first) {
            const bool secondNumbered = second->chordNum != 0;
            // The lower chord goes unless that would lose the only number: numbers 13 below and 0
            // above are not folded and lead to the exchange of rows, while 13 and 3 are folded.
            if (!secondNumbered || first->chordNum != 0) {
                fold(second, first);
                folded = true;
            }
        }
        // The opposite direction, for a span that starts in the upper row. An upper chord without
        // a number can always go; a numbered one only if the lower chord has a positive number.
        if (!folded && first && second && first->row == startRow && (first->chordNum == 0 || second->chordNum > 0)) {
            fold(first, second);
            folded = true;
        }
        if (!folded) {
            // The two chords change rows.
            if (first && NextChordRowBelow(rowC) != rowD)
                ChordRowBelowEnsure(rowC);
            // Both are taken out before either is put back, so the two never stand at the same
            // place of the bar. Taking leaves the chord alive, unlike WidgetDelete.
            if (first)
                bar->WidgetTake(bar->WidgetIndex(first));
            if (second)
                bar->WidgetTake(bar->WidgetIndex(second));
            if (first) {
                // The row changes while the chord is outside the bar, so it is inserted under its
                // new place.
                first->row = rowD;
                bar->WidgetInsert(first);
            }
            if (second) {
                second->row = rowC;
                bar->WidgetInsert(second);
            }
        }
        firstColumn = false;
    }
    return result;
}

// Replaces what is shown for a cadential six-four under the V64 and Cad64 systems and leaves
// chordNum itself alone. Shown numbers from an earlier call are not taken back here.
void TNotationScore::FiguredSystemApply()
{
    using FiguredSystemNS::FiguredSystem;
    const FiguredSystem system = chordLabelOptions.figuredSystem;
    if ((system != FiguredSystem::V64 && system != FiguredSystem::Cad64) || RowCount(false) == 0)
        return;
    chordSuccessionsVisit(*this, [this, system](TNotationBarChord *earlier, TNotationBarChord *later) {
        // Chords whose figure is an answer are left as they are. False means to go on to the next
        // pair, so every succession gets examined.
        if (earlier->FigureIsAnswer() || later->FigureIsAnswer() || earlier->chordNum != ChordSixFour)
            return false;
        if (later->chordNum != ChordResolution53 && later->chordNum != ChordResolution753)
            return false;
        const bool to53 = later->chordNum == ChordResolution53;
        if (system == FiguredSystem::V64) {
            // Chord 3 before chord 13 is shown as 2048 and 2050, before chord 30 as 2049 and 2051.
            // Under Cad64 only the first chord changes, to 4096.
            earlier->shownChordNum = to53 ? ShownV64 : ShownV864;
            later->shownChordNum = to53 ? ShownResolution53 : ShownResolution753;
            later->EditorUpdate(this);
        } else {
            earlier->shownChordNum = ShownCad64;
        }
        earlier->EditorUpdate(this);
        return false;
    });
}

// Stops at the first match. It tests chordNum and not the shown number, so the result is the same
// before and after FiguredSystemApply.
bool TNotationScore::Cadential64Present() const
{
    return chordSuccessionsVisit(*this, [](const TNotationBarChord *earlier, const TNotationBarChord *later) {
        return earlier->chordNum == ChordSixFour
            && (later->chordNum == ChordResolution53 || later->chordNum == ChordResolution753);
    });
}

namespace {

// Whether a chord shows a cadential six-four or its resolution.
bool showsSixFour(const TNotationBarChord *chord)
{
    // Asks the method ChordNum, not the field chordNum, which FiguredSystemApply leaves at 3.
    const int shown = chord->ChordNum();
    return shown == ShownV64 || shown == ShownV864;
}

bool showsResolution(const TNotationBarChord *chord)
{
    const int shown = chord->ChordNum();
    return shown == ShownResolution53 || shown == ShownResolution753;
}

// Where a laid-out chord's figures stand: its x in score units, its editor's top and
// bottom, and the heights of the lines of up to three figures (0: none), all in score
// units relative to the score.
struct ChordFigures
{
    int x = 0;
    int top = 0;
    int bottom = 0;
    QList<int> lines;
};

// Needs a valid barIndex in the chord, as BarChordList sets it. Without a chord frame the
// positions are filled in and the list of lines stays empty.
ChordFigures chordFigures(const TNotationScore &score, const TNotationBarChord *chord)
{
    ChordFigures figures;
    const TNotationBar *bar = score.BarAt(chord->barIndex);
    figures.x = bar->x + (chord->division ? chord->division->x : 0) + chord->x;
    const QRect geometry = chord->EditorGeometry();
    // Editor geometry is in pixels: at zoom 200 and scale 1.5 the factor is 3, so 90 pixels are 30
    // units. A scale factor that is not positive counts as 1, which avoids a division by zero.
    const double factor = score.ZoomPercent() * (score.scaleFactor > 0 ? score.scaleFactor : 1.0) / 100.0;
    auto units = [factor](int pixels) { return int(pixels / factor); };
    figures.top = units(geometry.top());
    figures.bottom = units(geometry.top() + geometry.height());
    if (!chord->chordFrame)
        return figures;
    // The frame publishes the pixel heights of its figure lines, top figure first.
    const QVariantList heights = chord->chordFrame->property("figureLineHeights").toList();
    // Also true when fewer than three heights are published, since a missing value reads as 0.
    const bool raised = heights.value(2).toInt() == 0;
    for (int n = 0; n < std::min(3, int(heights.size())); ++n) {
        const int height = heights.at(n).toInt();
        // With top 100, factor 1 and heights 10, 30 and 0 the lines lie at 126 and 146. Entries of
        // 0 are dropped, so the list may be shorter than the published one.
        if (height > 0)
            figures.lines.append(figures.top + units(height) + 20 - (raised ? 4 : 0));
    }
    return figures;
}

void figureLineDraw(TCanvas *canvas, int x1, int x2, int y)
{
    canvas->LineDrawSolid(x1, y, x2, y, 1, Qt::black);
}

} // namespace

// Draws, row by row, the extender lines of six-fours and the brackets between pivot partners. It
// looks back one chord, since a six-four's line can only be ended once the next chord is known;
// the last chord of a row is therefore dealt with after the loop.
void TNotationScore::FigureLinesDraw(TCanvas *canvas)
{
    for (int row = 0; row < RowCount(false); ++row) {
        if (Row(false, row).widgetType != bwtChordSymbol)
            continue;
        const TNotationBarChord *previous = nullptr;
        ChordFigures previousFigures;
        for (const TNotationBarChord *chord : BarChordList(false, row)) {
            const ChordFigures figures = chordFigures(*this, chord);
            if (previous && showsSixFour(previous)) {
                // The extenders of the six-four reach the resolution in the same system.
                const bool toResolution
                    = showsResolution(chord) && BarAt(previous->barIndex)->system == BarAt(chord->barIndex)->system;
                // For a six-four at x 100 the lines start at 102. They end at 178 when the
                // resolution stands at 180 in the same system, otherwise they are stubs ending at
                // 114.
                const int end = toResolution ? figures.x - 2 : previousFigures.x + 16 - 2;
                for (int y : previousFigures.lines)
                    figureLineDraw(canvas, previousFigures.x + 2, end, y);
            } else if (showsResolution(chord)) {
                // A resolution without a six-four directly before it gets a short line on its
                // left, 12 units long.
                for (int y : figures.lines)
                    figureLineDraw(canvas, figures.x - 14, figures.x - 2, y);
            }
            // The partner's bar index is checked because chordFigures fetches that bar.
            if (chord->pivotPartner && chord->figureKeyVisible && chord->pivotPartner->barIndex >= 0
                && chord->pivotPartner->barIndex < BarCount()) {
                const int x0 = figures.x - 8;
                const int x1 = chordFigures(*this, chord->pivotPartner).x + 7;
                // The bracket opens towards the partner's row.
                const bool partnerInside = chord->pivotPartner->row < chord->row;
                // The bracket lies 2 units above this chord if the partner is in a row with a
                // smaller index, otherwise 2 units below it.
                const int y = partnerInside ? figures.top - 2 : figures.bottom + 2;
                const int tick = partnerInside ? 20 : -20;
                canvas->LineDrawSolid(x0, y, x1, y, 1, Qt::black);
                // The two ends point in opposite directions: with the partner in the upper row,
                // the end at this chord goes down 20 units and the end at the partner goes up 20.
                canvas->LineDrawSolid(x0, y, x0, y + tick, 1, Qt::black);
                canvas->LineDrawSolid(x1, y, x1, y - tick, 1, Qt::black);
            }
            previous = chord;
            previousFigures = figures;
        }
        // A six-four that ends the row has no later chord to trigger its lines, so its stubs are
        // drawn here.
        if (previous && showsSixFour(previous)) {
            for (int y : previousFigures.lines)
                figureLineDraw(canvas, previousFigures.x + 3, previousFigures.x + 15, y);
        }
    }
}
