/*
 * Builds the feedback items that mark notes, note pairs and chords in the score. The look of an
 * item is set first, then its place is filled in from the score map or, for a chord, from the
 * chord itself. The pair functions share one walk over a flat note list and differ in the small
 * maker they hand to it. Wherever there is a note to place, the score map must not be null.
 */
#include "content/part_writing/model/failure_marks.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/score_map.h"
#include "widget/skin/skinning.h"

namespace TPartWriting {

namespace {

using namespace TNotationFeedbackKindNS;
using namespace TNotationLineStyleNS;
using namespace TNotationFeedbackEndsNS;

// These numbers are passed to TSkinning::color, which is asked for the colour each time an item is
// built.
constexpr int GreenRole = 54;
constexpr int MagentaRole = 55;
constexpr int BlueRole = 56;
constexpr int PurpleRole = 57;

// Leaves start, end and annotation at their defaults; the caller fills in those its kind of mark
// needs.
TNotationFeedbackItem mark(TNotationFeedbackKind kind, int colourRole, TNotationLineStyle style,
                           TNotationFeedbackEnds arrows)
{
    TNotationFeedbackItem item;
    item.itemType = kind;
    item.color = TSkinning::color(colourRole);
    item.lineType = style;
    item.arrowsType = arrows;
    return item;
}

// The order of the two notes matters for one-sided arrows, since EndsEndOnly distinguishes the end
// from the start.
TNotationFeedbackItem lineMark(const TNotationNote *start, const TNotationNote *end, const ScoreMap *map,
                               TNotationFeedbackKind kind, int colourRole, TNotationLineStyle style,
                               TNotationFeedbackEnds arrows)
{
    TNotationFeedbackItem item = mark(kind, colourRole, style, arrows);
    item.start = map->noteIndexesOf(start);
    item.end = map->noteIndexesOf(end);
    return item;
}

} // namespace

QList<TNotationFeedbackItem> makePairFeedbackItems(const QList<TNotationNote *> &pairs, const ScoreMap *map,
                                                   const PairMarkMaker &maker)
{
    QList<TNotationFeedbackItem> items;
    // The index points at the second note of a pair. The list a, b, c, d gives the items (a, b)
    // and (c, d); a, b, c gives only (a, b), as a last note without a partner is passed over. An
    // empty list gives no items.
    for (qsizetype i = 1; i < pairs.size(); i += 2)
        items.append(maker(pairs.at(i - 1), pairs.at(i), map));
    return items;
}

QList<TNotationFeedbackItem> makeLabelledPairFeedbackItems(const QList<TNotationNote *> &pairs, const ScoreMap *map,
                                                           const QString &text, const LabelledPairMarkMaker &maker)
{
    // Wraps the four-argument maker as a three-argument one that supplies the text. Capturing by
    // reference works because the walk calls the lambda before it returns and does not store it.
    return makePairFeedbackItems(pairs, map, [&](const TNotationNote *a, const TNotationNote *b, const ScoreMap *m) {
        return maker(a, b, m, text);
    });
}

QList<TNotationFeedbackItem> makeNoteFeedbackItems(const QList<TNotationNote *> &notes, const ScoreMap *map)
{
    QList<TNotationFeedbackItem> items;
    for (const TNotationNote *note : notes) {
        TNotationFeedbackItem item = mark(KindNoteColor, GreenRole, LineSolid, EndsNone);
        // A coloured note is a single place, so only start is set.
        item.start = map->noteIndexesOf(note);
        items.append(item);
    }
    return items;
}

TNotationFeedbackItem makeLineItem(const TNotationNote *a, const TNotationNote *b, const ScoreMap *map)
{
    return lineMark(a, b, map, KindLineBetweenNotes, GreenRole, LineSolid, EndsBoth);
}

QList<TNotationFeedbackItem> makeChordFeedbackItem(const Chord &chord, const QString &text)
{
    TNotationFeedbackItem item = mark(KindFilledCircleAbove, GreenRole, LineSolid, EndsNone);
    // The chord supplies its own address, which is why this function takes no score map.
    item.start = chord.noteIndexes();
    item.annotation = text;
    return {item};
}

QList<TNotationFeedbackItem> dottedLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map)
{
    return makePairFeedbackItems(pairs, map, [](const TNotationNote *a, const TNotationNote *b, const ScoreMap *m) {
        return lineMark(a, b, m, KindLineBetweenNotes, BlueRole, LineDot, EndsNone);
    });
}

QList<TNotationFeedbackItem> solidLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map)
{
    return makePairFeedbackItems(pairs, map, [](const TNotationNote *a, const TNotationNote *b, const ScoreMap *m) {
        return lineMark(a, b, m, KindLineBetweenNotes, BlueRole, LineSolid, EndsNone);
    });
}

QList<TNotationFeedbackItem> labelledArrowLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map,
                                                    const QString &text)
{
    return makeLabelledPairFeedbackItems(
        pairs, map, text, [](const TNotationNote *a, const TNotationNote *b, const ScoreMap *m, const QString &label) {
            // The arrow belongs to the second note of the pair, which lineMark stores as the end.
            TNotationFeedbackItem item = lineMark(a, b, m, KindLineBetweenNotes, PurpleRole, LineSolid, EndsEndOnly);
            item.annotation = label;
            return item;
        });
}

QList<TNotationFeedbackItem> shortLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map)
{
    return makePairFeedbackItems(pairs, map, [](const TNotationNote *a, const TNotationNote *b, const ScoreMap *m) {
        return lineMark(a, b, m, KindShortHorizLine, MagentaRole, LineDot, EndsEndOnly);
    });
}

QList<TNotationFeedbackItem> shortLineLeftItems(const QList<TNotationNote *> &pairs, const ScoreMap *map)
{
    return makePairFeedbackItems(pairs, map, [](const TNotationNote *a, const TNotationNote *b, const ScoreMap *m) {
        // The notes are swapped on purpose: for a pair (a, b) the item starts at b and ends at a,
        // so the end that EndsEndOnly refers to is the first note. Pairs are therefore passed in
        // the same order as for shortLineItems.
        return lineMark(b, a, m, KindShortHorizLineLeft, MagentaRole, LineDot, EndsEndOnly);
    });
}

} // namespace TPartWriting
