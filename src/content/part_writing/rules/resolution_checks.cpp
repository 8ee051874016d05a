/*
 * Judges how voices on chosen scale degrees move into the next chord, driven by tables whose lines
 * are plain text. checkResolutionChord turns away positions that cannot be judged and picks a
 * table row by the harmony that follows; checkResolutionRows sends that row's lines through the
 * parser to the calling rule's callback. checkResolutionLine does the judging for one line: it
 * gathers the notes on the degree, gives each a motion word and turns the words into a pass or a
 * failure. Apart from one constant word table nothing is kept between calls, and results travel by
 * value.
 */
#include "content/part_writing/rules/resolution_checks.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_queries.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/rule_checks.h"

#include <algorithm>

namespace TPartWriting {

// The known list is tested before the table, so a word the table holds is still refused when the
// caller did not name it: with known holding "1" and "5", the text "b6" gives an invalid degree.
TScaDeg resolutionDegree(const QString &text, std::initializer_list<QLatin1StringView> known)
{
    // The second number is the alteration, -1 for "b" and 1 for "#", so "b6" becomes TScaDeg(6,
    // -1). Texts are compared exactly: "b7", which has no entry, and "6" with a stray blank both
    // end as invalid.
    static const QList<std::pair<QString, TScaDeg>> words{
        {QStringLiteral("1"), TScaDeg(1, 0)},  {QStringLiteral("b2"), TScaDeg(2, -1)}, {QStringLiteral("2"), TScaDeg(2, 0)},
        {QStringLiteral("#2"), TScaDeg(2, 1)}, {QStringLiteral("b3"), TScaDeg(3, -1)}, {QStringLiteral("3"), TScaDeg(3, 0)},
        {QStringLiteral("4"), TScaDeg(4, 0)},  {QStringLiteral("#4"), TScaDeg(4, 1)},  {QStringLiteral("5"), TScaDeg(5, 0)},
        {QStringLiteral("b6"), TScaDeg(6, -1)}, {QStringLiteral("6"), TScaDeg(6, 0)},  {QStringLiteral("#6"), TScaDeg(6, 1)},
        {QStringLiteral("7"), TScaDeg(7, 0)},
    };
    if (known.size() != 0 && std::find(known.begin(), known.end(), text) == known.end())
        return TScaDeg();
    for (const auto &[word, degree] : words) {
        if (word == text)
            return degree;
    }
    return TScaDeg();
}

// "b6: down by step, common tone" gives the degree "b6" and two words. Anything after a second ":
// " is dropped.
ResolutionSpec parseResolutionSpec(const QString &text)
{
    const QStringList parts = text.split(QStringLiteral(": "));
    // "invalid" is not in the word table, so resolutionDegree answers it with an invalid degree,
    // which checkResolutionLine reports as not applicable.
    if (parts.size() < 2)
        return {QStringLiteral("invalid"), {}};
    return {parts.at(0), parts.at(1).split(QStringLiteral(", "))};
}

// Words can overlap: a falling motion with both byStep and bySemitone set fits "down by step" and
// "down by half step", and resolutionTypes then keeps whichever the line lists first.
bool matchesResolution(const QString &word, const Note &note)
{
    const NoteInterval &motion = note.toNext;
    if (word == QLatin1String("up by step"))
        return motion.ascends && motion.byStep;
    if (word == QLatin1String("down by step"))
        return motion.descends && motion.byStep;
    if (word == QLatin1String("down by half step"))
        return motion.descends && motion.bySemitone;
    if (word == QLatin1String("common tone"))
        return motion.holds;
    if (word == QLatin1String("up by 3rd"))
        return motion.ascends && motion.byThird;
    return false;
}

// The answer has exactly one entry per note, in note order; checkResolutionLine relies on that
// when it compares counts. otherNotes is only added to, so the caller passes it in empty.
QStringList resolutionTypes(const QList<const Note *> &notes, const QStringList &words,
                            const ResolutionMatcher &matches, QList<TNotationNote *> &otherNotes)
{
    QStringList types;
    for (const Note *note : notes) {
        const auto word = std::find_if(words.cbegin(), words.cend(),
                                       [&](const QString &candidate) { return matches(candidate, *note); });
        if (word != words.cend()) {
            types.append(*word);
        } else {
            types.append(QStringLiteral("other"));
            otherNotes.append({note->note, note->toNext.to});
        }
    }
    return types;
}

QStringList distinctSorted(const QStringList &texts)
{
    // std::unique drops equal neighbours only, so the sort has to come first. Working on a copy
    // keeps the caller's order.
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

QList<TNotationNote *> notationNotes(const QList<const Note *> &notes)
{
    QList<TNotationNote *> list;
    for (const Note *note : notes)
        list.append(note->note);
    return list;
}

// Starts from a copy, so the status, message, notes and marks already set survive. The position's
// chord and map are both dereferenced and must exist.
RuleResult decorateResolutionFailure(const RuleBase &rule, const RuleResult &result, const QString &degreeWord,
                                     const ChordPosition &position)
{
    RuleResult decorated = result;
    decorated.errorType = rule.errorType;
    decorated.errorDesc = rule.errorDesc.arg(degreeWord);
    decorated.errorTip = rule.errorTip;
    decorated.definition = rule.definition;
    const Chord &chord = *position.chord;
    decorated.barIndex1 = chord.barIndex;
    decorated.precedingInBar1 = chord.precedingInBar;
    decorated.ordinalInBar1 = chord.ordinalInBar;
    setNextChordPlace(decorated, position);
    // Reads the notes of the result, so they have to be in place before this function is called.
    decorated.setVoicesFromNotes(*position.map);
    return decorated;
}

// The pointer leads into the caller's list and is valid only while that list lives unchanged. Rows
// are tried in order, so a row for one key mode must stand before an Any row with the same chords.
const ResolutionRow *findResolutionRow(const QList<ResolutionRow> &rows, const ChordHarmony &following)
{
    for (const ResolutionRow &row : rows) {
        const bool found = row.mode == ResolutionRow::Mode::Major ? listedInMajor(following, row.chords)
            : row.mode == ResolutionRow::Mode::Other               ? listedInOtherMode(following, row.chords)
                                                                   : isOneOf(following.chordNumber, row.chords);
        if (found)
            return &row;
    }
    return nullptr;
}

namespace {

RuleResult notApplicable(const QString &message)
{
    RuleResult result;
    result.message = message;
    return result;
}

} // namespace

RuleResult checkResolutionChord(const ChordPosition &position, const QList<int> &ownChords, const QString &notOwnReason,
                                const QList<ResolutionRow> &rows, const ResolutionRowCheck &checkRow)
{
    // Validity and the last position are settled before next() is asked for the two chords.
    if (!position.isValid)
        return notApplicable(QStringLiteral(": div invalid"));
    if (position.isLast)
        return notApplicable(QStringLiteral(": last chord so can't resolve anywhere"));
    const ChordStep step = position.next();
    if (!step.first || !isOneOf(step.first->chordNumber, ownChords))
        return notApplicable(QStringLiteral(": ") + notOwnReason);
    // A following chord without a harmony is treated like one that no row lists: the result is not
    // applicable, with an empty message.
    const ResolutionRow *row = step.second ? findResolutionRow(rows, *step.second) : nullptr;
    if (!row)
        return notApplicable(QString());
    return checkRow(*row);
}

RuleResult checkResolutionRows(const ChordPosition &position, const QList<int> &ownChords, const QString &notOwnReason,
                               const QList<ResolutionRow> &rows, const ResolutionLineCheck &checkLine)
{
    return checkResolutionChord(position, ownChords, notOwnReason, rows, [&](const ResolutionRow &row) {
        return checkResolutionLines(row, position, checkLine);
    });
}

RuleResult checkResolutionLines(const ResolutionRow &row, const ChordPosition &position,
                                const ResolutionLineCheck &checkLine)
{
    QList<RuleResult> lines;
    // A line that cannot be judged still adds its result, so the combined result has one child per
    // line of the row.
    for (const QString &text : row.lines)
        lines.append(checkLine(parseResolutionSpec(text)));
    return combineRuleResults(lines, position.chord, position.toString());
}

// Take the words "down by step, common tone" and two voices on the degree. One falling and one
// holding pass; both falling fail with both notes; a voice that leaps up fails with that voice's
// motion alone.
RuleResult checkResolutionLine(const RuleBase &rule, const ResolutionSpec &line, const TScaDeg &degree,
                               const ChordPosition &position, const ResolutionMatcher &matches)
{
    if (!degree.isValid())
        return notApplicable(QStringLiteral("invalid scale degree specified: %1").arg(line.degree));
    if (line.resolutions.isEmpty())
        return notApplicable(QStringLiteral("no resolutions specified"));
    const QList<const Note *> notes = position.chord->notesOfDegree(degree);
    if (notes.isEmpty())
        return notApplicable(QStringLiteral("no matching voices"));

    QList<TNotationNote *> otherNotes;
    const QStringList types = resolutionTypes(notes, line.resolutions, matches, otherNotes);
    RuleResult result;
    // This test must precede the count of distinct words: a single stray voice gives just "other",
    // which is unique and would otherwise pass.
    if (types.contains(QStringLiteral("other"))) {
        result.status = 2;
        result.notes = otherNotes;
    } else if (distinctSorted(types).size() == types.size()) {
        result.status = 1;
        result.message = QStringLiteral(": every voice different");
        // A pass leaves early, without the rule's texts, places or marks.
        return result;
    } else {
        result.status = 2;
        result.message = QStringLiteral(": not enough unique resolution types");
        result.notes = notationNotes(notes);
    }
    // Both failing branches have filled the notes by now: note and next note of each stray voice
    // in the first, only the notes of this chord in the second.
    result.feedbackItems = shortLineItems(result.notes, position.map);
    return decorateResolutionFailure(rule, result, line.degree, position);
}

VoiceSelector parseVoiceSelector(const QString &text)
{
    if (text.isEmpty())
        return {};
    // "b6 not_doubled not_bass" gives the degree "b6" and two conditions. Two blanks in a row
    // leave an empty condition, which noteMeetsCondition answers with false.
    QStringList words = text.split(QLatin1Char(' '));
    const QString degree = words.takeFirst();
    return {degree, words};
}

bool noteMeetsCondition(const QString &word, const Note &note, const ChordHarmony &chord)
{
    if (word == QLatin1String("not_doubled"))
        return !chord.doubledNames.contains(note.noteName);
    if (word == QLatin1String("doubled"))
        return chord.doubledNames.contains(note.noteName);
    if (word == QLatin1String("soprano"))
        return note.isSoprano();
    if (word == QLatin1String("not_soprano"))
        return !note.isSoprano();
    if (word == QLatin1String("not_bass"))
        return !note.isBass();
    // The two key words ask about the chord, not the note, and whatever is not major counts as
    // minor.
    if (word == QLatin1String("major_key"))
        return isMajorKey(chord);
    if (word == QLatin1String("minor_key"))
        return !isMajorKey(chord);
    return false;
}

bool matchesResolutionTerm(const QString &term, const Note &note, const DegreeFromText &degreeOf)
{
    const QStringList words = term.split(QLatin1Char(' '));
    if (words.size() != 2)
        return false;
    const TScaDeg degree = degreeOf(words.at(1));
    if (!degree.isValid())
        return false;
    // Direction and target must both fit: "up_to 5" refuses a voice that comes down to 5. For
    // "stays_on" the degree word has to be valid but is not compared with the next degree.
    const NoteInterval &motion = note.toNext;
    if (words.at(0) == QLatin1String("up_to"))
        return motion.ascends && note.nextDegree == degree;
    if (words.at(0) == QLatin1String("down_to"))
        return motion.descends && note.nextDegree == degree;
    if (words.at(0) == QLatin1String("stays_on"))
        return motion.holds;
    return false;
}

} // namespace TPartWriting
