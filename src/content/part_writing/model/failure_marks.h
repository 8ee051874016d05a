#pragma once

#include "notation/feedback/notation_feedback_item.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TNotationNote;

// The order the marks of selected failures are drawn in: TNotationFeedbackItem::compare
// below zero (kind, then start, then the end of kinds that have one).
inline bool operator<(const TNotationFeedbackItem &a, const TNotationFeedbackItem &b)
{
    return a.compare(b) < 0;
}

namespace TPartWriting {

class Chord;
class ScoreMap;

// The marks a failed rule puts on the score. Each maker fixes the kind, colour role, line
// style and arrows of its marks; colours are read from the skin when the mark is made.
// The pair makers read their note list two at a time (a trailing note is dropped).

// A green coloured note per note.
QList<TNotationFeedbackItem> makeNoteFeedbackItems(const QList<TNotationNote *> &notes, const ScoreMap *map);
// A green line with arrows at both ends from a to b.
TNotationFeedbackItem makeLineItem(const TNotationNote *a, const TNotationNote *b, const ScoreMap *map);
// A green filled circle above the chord, carrying the text.
QList<TNotationFeedbackItem> makeChordFeedbackItem(const Chord &chord, const QString &text);
// Blue dotted and blue solid lines between the notes of each pair.
QList<TNotationFeedbackItem> dottedLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map);
QList<TNotationFeedbackItem> solidLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map);
// Purple lines with an arrow at the second note, each carrying the text.
QList<TNotationFeedbackItem> labelledArrowLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map,
                                                    const QString &text);
// Magenta dotted short lines beside the first note (to the right) with an arrow at the
// second; the left form starts at the second note and points at the first.
QList<TNotationFeedbackItem> shortLineItems(const QList<TNotationNote *> &pairs, const ScoreMap *map);
QList<TNotationFeedbackItem> shortLineLeftItems(const QList<TNotationNote *> &pairs, const ScoreMap *map);

using PairMarkMaker = std::function<TNotationFeedbackItem(const TNotationNote *, const TNotationNote *,
                                                          const ScoreMap *)>;
using LabelledPairMarkMaker = std::function<TNotationFeedbackItem(const TNotationNote *, const TNotationNote *,
                                                                  const ScoreMap *, const QString &)>;
// One mark per pair of the list.
QList<TNotationFeedbackItem> makePairFeedbackItems(const QList<TNotationNote *> &pairs, const ScoreMap *map,
                                                   const PairMarkMaker &maker);
QList<TNotationFeedbackItem> makeLabelledPairFeedbackItems(const QList<TNotationNote *> &pairs, const ScoreMap *map,
                                                           const QString &text, const LabelledPairMarkMaker &maker);

} // namespace TPartWriting
