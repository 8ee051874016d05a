#pragma once

#include "content/music/sca_deg.h"
#include "content/part_writing/model/rule_result.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>

class TNotationNote;

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;
class Note;
class RuleBase;

// The machinery of the resolution rules of augmented-sixth and Neapolitan chords: resolution
// lines and table entries as texts, the motion words they use, and the result a failing line
// or entry goes out with.

// "<degree>: <word>, <word>": the degree (or voice selector) before ": " and the words after.
struct ResolutionSpec
{
    QString degree;
    QStringList resolutions;
};

// Split at ": " and the second part at ", " (empty parts kept); a text without ": " gives
// the degree "invalid" and no words.
ResolutionSpec parseResolutionSpec(const QString &text);

// The degree of a degree word of the resolution tables ("1", "b2", "2", "#2", "b3", "3", "4",
// "#4", "5", "b6", "6", "#6", "7"); an invalid degree for any other text, and for a word
// outside known when a rule knows only some of them.
TScaDeg resolutionDegree(const QString &text, std::initializer_list<QLatin1StringView> known = {});

// The motion words of the Italian and French sixths ("up by step", "down by step",
// "down by half step", "common tone", "up by 3rd") against the note's motion to the next
// chord; any other word never matches.
bool matchesResolution(const QString &word, const Note &note);
using ResolutionMatcher = std::function<bool(const QString &, const Note &)>;

// Per note the first word it matches, "other" when none; the motion notes (the note and the
// voice's next note) of every "other" note are appended to otherNotes.
QStringList resolutionTypes(const QList<const Note *> &notes, const QStringList &words,
                            const ResolutionMatcher &matches, QList<TNotationNote *> &otherNotes);
// Sorted, equal neighbours removed.
QStringList distinctSorted(const QStringList &texts);
QList<TNotationNote *> notationNotes(const QList<const Note *> &notes);

// The result of a failing line or entry as it goes out: the rule's four texts with the degree
// word in the failure text, the places of the position's chord and of the chord after it, and
// the voices of the result's notes when it has one or two.
RuleResult decorateResolutionFailure(const RuleBase &rule, const RuleResult &result, const QString &degreeWord,
                                     const ChordPosition &position);

// A row of a resolution table: the following chords that select it, the mode of the following
// chord's key it asks for, and its lines.
struct ResolutionRow
{
    enum class Mode { Any, Major, Other };
    QList<int> chords;
    Mode mode = Mode::Any;
    QStringList lines;
};

// The first row whose chords hold the harmony (in the key mode it asks); null for none.
const ResolutionRow *findResolutionRow(const QList<ResolutionRow> &rows, const ChordHarmony &following);

// The chord frame of the resolution rules: ": div invalid", ": last chord so can't resolve
// anywhere", ": " with the reason when the chord carries none of the rule's numbers; an empty
// message when no row of the table follows; otherwise the row's check.
using ResolutionRowCheck = std::function<RuleResult(const ResolutionRow &)>;
RuleResult checkResolutionChord(const ChordPosition &position, const QList<int> &ownChords, const QString &notOwnReason,
                                const QList<ResolutionRow> &rows, const ResolutionRowCheck &checkRow);

// The lines of the row checked in order, combined under the chord and the position text.
using ResolutionLineCheck = std::function<RuleResult(const ResolutionSpec &)>;
RuleResult checkResolutionLines(const ResolutionRow &row, const ChordPosition &position,
                                const ResolutionLineCheck &checkLine);
// The chord frame with the lines of the row that follows checked in order.
RuleResult checkResolutionRows(const ChordPosition &position, const QList<int> &ownChords, const QString &notOwnReason,
                               const QList<ResolutionRow> &rows, const ResolutionLineCheck &checkLine);

// One resolution line at a position: every voice on the degree moves in a listed way, and
// voices on the same degree in different ways.
RuleResult checkResolutionLine(const RuleBase &rule, const ResolutionSpec &line, const TScaDeg &degree,
                               const ChordPosition &position, const ResolutionMatcher &matches);

// The voice selector of a Neapolitan table entry: a degree word and condition words, split at
// single blanks.
struct VoiceSelector
{
    QString degree;
    QStringList conditions;
};
VoiceSelector parseVoiceSelector(const QString &text);

// "not_doubled", "doubled", "soprano", "not_soprano", "not_bass", "major_key", "minor_key" of a
// note of the chord; any other word is false.
bool noteMeetsCondition(const QString &word, const Note &note, const ChordHarmony &chord);
// "up_to D", "down_to D", "stays_on D" against the note's motion and its next note's degree;
// the degree word goes through degreeOf, whose invalid degree never matches.
using DegreeFromText = std::function<TScaDeg(const QString &)>;
bool matchesResolutionTerm(const QString &term, const Note &note, const DegreeFromText &degreeOf);

} // namespace TPartWriting
