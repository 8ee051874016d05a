/*
 * Loads sticking patterns from C_DRUSTI_PATTERN into one shared list and makes drill material from
 * them: lists narrowed by first hand and note value, random joins that fill a number of bars, MIDI
 * notes and the expected hand of each tap. readDB fills the shared list, patternsStartingWith
 * hands out pointers into it, and combinePatterns writes joined strokes into a pattern of the
 * caller's. playList and setTapKeys both lay the repetitions end to end, so note and tap indexes
 * agree.
 */
#include "content/drumming/drum_sticking.h"

#include "content/content_settings.h"
#include "content/music/duration.h"
#include "content/music/time_sig_data.h"
#include "content/music/time_sig_item.h"
#include "core/random/random.h"
#include "database/sql/sql_query.h"
#include "sound/midi/midi_play_list.h"

#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

// Bounds the retries in combinePatterns, which would otherwise loop forever when no sum of pattern
// lengths hits the target.
constexpr int maxRestarts = 1000;

struct NoteValueEntry
{
    int noteValue;
    bool triplet;
    const char *british;
    const char *american;
};

// Row n - 1 describes note value n, so the order of the rows is fixed by the numbers stored in the
// database. The names are only marked for translation here; tr() looks them up on each call.
const NoteValueEntry noteValues[TDruStiPattern::noteValueCount] = {
    {8, false, QT_TRANSLATE_NOOP("TDruStiPattern", "Quavers"), QT_TRANSLATE_NOOP("TDruStiPattern", "Eighth Notes")},
    {8, true, QT_TRANSLATE_NOOP("TDruStiPattern", "Quaver Triplets"),
     QT_TRANSLATE_NOOP("TDruStiPattern", "Eighth Note Triplets")},
    {16, false, QT_TRANSLATE_NOOP("TDruStiPattern", "Semiquavers"),
     QT_TRANSLATE_NOOP("TDruStiPattern", "Sixteenth Notes")},
    {16, true, QT_TRANSLATE_NOOP("TDruStiPattern", "Semiquaver Triplets"),
     QT_TRANSLATE_NOOP("TDruStiPattern", "Sixteenth Note Triplets")},
};

bool isNoteValue(int noteValue)
{
    return noteValue >= 1 && noteValue <= TDruStiPattern::noteValueCount;
}

bool isTripletValue(int noteValue)
{
    return isNoteValue(noteValue) && noteValues[noteValue - 1].triplet;
}

// Patterns without a name of their own first, then by name in code-unit order.
bool patternBefore(const TDruStiPattern *a, const TDruStiPattern *b)
{
    // readDB copies the strokes into an empty name, so equality of the two is the sign of an
    // unnamed pattern.
    const bool aUnnamed = a->name == a->pattern;
    const bool bUnnamed = b->name == b->pattern;
    if (aUnnamed != bUnnamed)
        return aUnnamed;
    return a->name < b->name;
}

} // namespace

TDuration TDruStiPattern::strokeDuration(int noteValue)
{
    if (!isNoteValue(noteValue))
        return TDuration(1);
    const NoteValueEntry &entry = noteValues[noteValue - 1];
    TDuration duration(entry.noteValue);
    if (entry.triplet) {
        duration.tupletBase = entry.noteValue;
        // Three strokes in the time of two: note value 2 gives eighths grouped 3 to 2.
        duration.tupletLeft = 3;
        duration.tupletRight = 2;
    }
    return duration;
}

QString TDruStiPattern::noteValueName(int noteValue)
{
    if (!isNoteValue(noteValue))
        return QString();
    const NoteValueEntry &entry = noteValues[noteValue - 1];
    return tr(TContentSettings::instance().americanRhythmNames ? entry.american : entry.british);
}

void TDruStiPattern::playList(TMidiPlayList &list, int repetitions, int leftNote, int rightNote) const
{
    const TDuration duration = strokeDuration(noteValue);
    TMidiPlayNote left(duration);
    left.channel = 10;
    left.setNoteNum(leftNote, true);
    TMidiPlayNote right(duration);
    right.channel = 10;
    right.setNoteNum(rightNote, true);

    list.clear();
    const qsizetype length = pattern.size();
    // A count below 1 still plays the pattern once, as the first pass is built before any
    // repetition is counted.
    list.reserve(qMax(repetitions, 1) * length);
    const bool triplet = isTripletValue(noteValue);
    static constexpr TDuration::NotationPosition positions[3] = {TDuration::TupletFirst, TDuration::TupletInner,
                                                                 TDuration::TupletLast};
    for (qsizetype i = 0; i < length; ++i) {
        TMidiPlayNote note = pattern.at(i) == QLatin1Char('L') ? left : right;
        // The position follows the stroke index: strokes 0, 1 and 2 are first, inner and last, and
        // stroke 3 opens the next group.
        if (triplet)
            note.tupletPosition = positions[i % 3];
        list.append(note);
    }
    // Each round copies the first length notes, so triplet positions start afresh with every
    // repetition.
    for (int round = 1; round < repetitions; ++round)
        list.append(list.mid(0, length));
}

void TDruStiPattern::setTapKeys(Tapping::TapList &taps, int repetitions) const
{
    const qsizetype length = pattern.size();
    // Both bounds are checked, so a tap list shorter than the strokes is filled as far as it goes
    // and surplus taps keep their key.
    for (qsizetype i = 0; i < length && i < taps.size(); ++i) {
        taps[i].key = pattern.at(i) == QLatin1Char('R') ? Tapping::tkRight : Tapping::tkLeft;
        for (int round = 1; round < repetitions; ++round) {
            // With 8 strokes, stroke 2 of round 1 is tap 10.
            const qsizetype index = round * length + i;
            if (index < taps.size())
                taps[index].key = taps.at(i).key;
        }
    }
}

TDrumStickingData &TDrumStickingData::instance()
{
    // This list owns its patterns. Its note value of -1 matches no table row, so combinePatterns
    // returns false on it unless a note value is set.
    static TDrumStickingData data(true, -1);
    return data;
}

bool TDrumStickingData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Clearing comes before the query, so a failed read leaves the list empty, and lists filled
    // earlier by patternsStartingWith must not be used after a reload.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_DRUSTI_PATTERN")))
        return false;
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QLatin1String("PATTERN_NUM"));
    const int strokes = columns.indexOf(QLatin1String("PATTERN"));
    const int name = columns.indexOf(QLatin1String("PATTERN_NAME"));
    const int value = columns.indexOf(QLatin1String("NV"));
    const int timeSig = columns.indexOf(QLatin1String("TIME_SIG_NUM"));
    while (query.next()) {
        auto *pattern = new TDruStiPattern;
        pattern->number = query.valueIntAt(number);
        pattern->pattern = query.valueStringAt(strokes);
        pattern->name = query.valueStringAt(name);
        pattern->noteValue = query.valueIntAt(value);
        const QVariant timeSigNum = timeSig >= 0 ? query.value(timeSig) : QVariant();
        // A missing column and a null value both go into the lookup as -1; a result of tsNone is
        // stored as 42, the code for no metre.
        const int code = TTimeSigData::codeForTimeSigNum(timeSigNum.isNull() ? -1 : timeSigNum.toInt());
        pattern->timeSig = code == TTimeSigNS::tsNone ? 42 : code;
        if (pattern->name.isEmpty())
            pattern->name = pattern->pattern;
        append(pattern);
    }
    return true;
}

TDruStiPattern *TDrumStickingData::findPattern(int number) const
{
    const auto found = std::find_if(begin(), end(), [number](const TDruStiPattern *p) { return p->number == number; });
    return found == end() ? nullptr : *found;
}

void TDrumStickingData::patternsStartingWith(TDrumStickingData &output, QChar first, int value) const
{
    output.clear();
    for (TDruStiPattern *pattern : *this) {
        if (pattern->noteValue == value && pattern->pattern.startsWith(first))
            output.append(pattern);
    }
    // The sort is stable, so patterns with equal names keep the order they have in this list.
    std::stable_sort(output.begin(), output.end(), patternBefore);
    output.noteValue = noteValue;
}

bool TDrumStickingData::hasOverlongEighthPattern() const
{
    // Only plain eighths count, as eighth triplets have note value 2; 8 strokes pass and 9 are too
    // long.
    return std::any_of(begin(), end(), [](const TDruStiPattern *p) { return p->noteValue == 1 && p->pattern.size() > 8; });
}

bool TDrumStickingData::combinePatterns(TDruStiPattern &output, int timeSigCode, int bars) const
{
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(timeSigCode);
    // In 3/4 this is three quarters of a whole note's ticks; a time signature without a beat type
    // gives 0 and ends the attempt.
    const int barTicks = timeSig.beatType > 0 ? TDuration::TicksPerWhole / timeSig.beatType * timeSig.beatCount : 0;
    if (barTicks == 0)
        return false;
    const int strokeTicks = isNoteValue(noteValue) ? TDruStiPattern::strokeDuration(noteValue).ticks() : 0;
    if (strokeTicks == 0)
        return false;
    qsizetype target = qsizetype(bars) * (barTicks / strokeTicks);
    if (isTripletValue(noteValue))
        target = target * 3 / 2;

    output.noteValue = noteValue;
    output.pattern.clear();
    output.name.clear();
    QList<const TDruStiPattern *> choices;
    for (const TDruStiPattern *pattern : *this) {
        // An empty pattern adds no stroke and would never fill the bars.
        if (pattern->noteValue == noteValue && !pattern->pattern.isEmpty())
            choices.append(pattern);
    }
    if (choices.isEmpty())
        return false;
    int restarts = 0;
    while (true) {
        // Patterns are drawn with replacement, so one may occur several times in a row.
        output.pattern += choices.at(qsizetype(TRandom::randomInt64(choices.size())))->pattern;
        // An overshoot drops the whole attempt rather than the last pattern. With a target of 8
        // and only 3-stroke patterns, the length runs 3, 6, 9 and restarts until the limit is
        // passed, and output is left empty.
        if (output.pattern.size() > target) {
            if (++restarts > maxRestarts) {
                output.pattern.clear();
                return false;
            }
            output.pattern.clear();
        }
        if (output.pattern.size() == target)
            return true;
    }
}
