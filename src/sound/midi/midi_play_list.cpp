/*
 * Builds lists of notes entry by entry, edits them in place and answers questions about their
 * lengths and pitches. The builders for one entry start from a helper that sets code and dots,
 * then fix the pitch and append; the chord and pitch setters clear the list and go through the
 * same path. The queries differ in what they skip: some look at sounding notes only, some leave
 * out callback entries, and some compare the numbers of all entries. Those that answer an index
 * give -1 when nothing matches.
 */
#include "sound/midi/midi_play_list.h"

#include "content/music/note_desc.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

TMidiPlayNote noteWithLength(int code, int dots)
{
    TMidiPlayNote note;
    note.duration = code;
    note.dotted = dots;
    return note;
}

} // namespace

void TMidiPlayList::addNote(TNoteName name, int octave, int code, bool rest, int dots)
{
    TMidiPlayNote note = noteWithLength(code, dots);
    note.noteName = name;
    note.octave = octave;
    note.rest = rest;
    // Name, octave and rest flag are written directly, so the number is brought up to date only
    // after all three are set.
    note.updateNoteNum();
    append(note);
}

void TMidiPlayList::addNoteNum(int number, int code, int dots, bool sharps)
{
    TMidiPlayNote note = noteWithLength(code, dots);
    note.setNoteNum(number, sharps);
    append(note);
}

void TMidiPlayList::addPitch(const TPitch &pitch, int code, int dots)
{
    TMidiPlayNote note = noteWithLength(code, dots);
    note.setPitch(pitch);
    append(note);
}

void TMidiPlayList::addRestTicks(int span)
{
    constexpr int Shortest = 300; // a thirty-second at 9,600 to the whole note
    TMidiPlayNote restNote = noteWithLength(1, 0);
    restNote.rest = true;
    int unit = 9600;
    // Each pass either halves the unit or takes one rest off the span. A span of 6000 skips the
    // whole, takes a half (4800), skips the quarter and takes an eighth (1200). The unit stops at
    // 300, since a span that gets here is at least that long; spans over 9600 give several whole
    // rests.
    while (span >= Shortest) {
        if (span < unit) {
            restNote.duration *= 2;
            unit /= 2;
        } else {
            append(restNote);
            span -= unit;
        }
    }
}

void TMidiPlayList::appendList(const TMidiPlayList &list)
{
    append(list);
}

void TMidiPlayList::appendMirror()
{
    // The start index is read once, before the list grows. C E G becomes C E G E C; a list of one
    // entry or none stays as it is.
    for (qsizetype i = size() - 2; i >= 0; --i)
        append(TMidiPlayNote(at(i)));
}

int TMidiPlayList::countAbove(int number) const
{
    return int(std::count_if(cbegin(), cend(), [number](const TMidiPlayNote &note) {
        return note.isNote() && note.noteNum > number;
    }));
}

QList<int> TMidiPlayList::distinctLengths() const
{
    QList<int> lengths;
    for (const TMidiPlayNote &note : *this) {
        if (!note.callBack)
            lengths.append(note.effectiveTicks());
    }
    // Sorting comes first because unique drops only neighbours that are equal.
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

int TMidiPlayList::firstNoteIndex() const
{
    const auto found = std::find_if(cbegin(), cend(), [](const TMidiPlayNote &note) { return note.isNote(); });
    return found == cend() ? -1 : int(found - cbegin());
}

int TMidiPlayList::firstRestIndex() const
{
    const auto found = std::find_if(cbegin(), cend(), [](const TMidiPlayNote &note) { return note.isRest(); });
    return found == cend() ? -1 : int(found - cbegin());
}

int TMidiPlayList::firstTupletIndex() const
{
    const auto found = std::find_if(cbegin(), cend(), [](const TMidiPlayNote &note) { return note.isTuplet(); });
    return found == cend() ? -1 : int(found - cbegin());
}

QList<int> TMidiPlayList::groupLengths() const
{
    // Holds running totals, not lengths: units of 10, 20 and 10 ticks give 10, 30 and 40. A total
    // is written when the next unit starts, and the last one after the loop. Rests count as units
    // too.
    QList<int> ends;
    int total = 0;
    for (const TMidiPlayNote &note : *this) {
        if (note.callBack)
            continue;
        int length = 0;
        switch (note.tupletPosition) {
        case TDuration::NotInTuplet:
            length = note.TDuration::ticks();
            break;
        case TDuration::TupletAlone:
            length = note.effectiveTicks();
            break;
        case TDuration::TupletFirst:
            // The group lasts as long as tupletRight plain notes of the base value, so a right
            // side of 2 over eighths counts as two eighths.
            length = note.tupletRight * noteValueTicks(note.tupletBase, 0);
            break;
        default:
            continue; // inside a group: the first note counted the whole group
        }
        if (total > 0)
            ends.append(total);
        total += length;
    }
    if (total > 0)
        ends.append(total);
    return ends;
}

bool TMidiPlayList::hasEqualDurations() const
{
    // Compares the written values, not the ticks, and takes in rests as well. An empty list
    // answers true without the first entry being read.
    return std::all_of(cbegin(), cend(), [this](const TMidiPlayNote &note) {
        const TMidiPlayNote &first = constFirst();
        return note.duration == first.duration && note.dotted == first.dotted && note.tupletBase == first.tupletBase
            && note.tupletLeft == first.tupletLeft && note.tupletRight == first.tupletRight;
    });
}

void TMidiPlayList::insertList(int position, const TMidiPlayList &list)
{
    // A position outside the list is pulled to its nearest end, so -1 inserts at the front here,
    // whereas parseNoteString appends for it.
    position = std::clamp(position, 0, int(size()));
    // Opens the gap with blank notes and then overwrites them; begin() is asked for afterwards
    // because the insertion may move the storage.
    QList<TMidiPlayNote>::insert(position, list.size(), TMidiPlayNote());
    std::copy(list.cbegin(), list.cend(), begin() + position);
}

bool TMidiPlayList::isAscending() const
{
    for (qsizetype i = 1; i < size(); ++i) {
        // A repeated number already breaks the rise. Lists of one entry or none count as
        // ascending.
        if (at(i).noteNum <= at(i - 1).noteNum)
            return false;
    }
    return true;
}

TMidiPlayList TMidiPlayList::notesAbove(int number) const
{
    TMidiPlayList above;
    std::copy_if(cbegin(), cend(), std::back_inserter(above), [number](const TMidiPlayNote &note) {
        return note.noteNum > number;
    });
    return above;
}

TMidiPlayList TMidiPlayList::notesBelow(int number) const
{
    TMidiPlayList below;
    std::copy_if(cbegin(), cend(), std::back_inserter(below), [number](const TMidiPlayNote &note) {
        // Only the number is tested, so an entry numbered 0 passes for any positive limit, whether
        // it sounds or not.
        return note.noteNum < number;
    });
    return below;
}

int TMidiPlayList::octaveSpan() const
{
    const int span = pitchSpan();
    // Rounds up to whole octaves: 12 semitones give 1, 13 give 2.
    return span > 0 ? (span + 11) / 12 : 0;
}

int TMidiPlayList::pitchSpan() const
{
    int lowest = 0;
    int highest = 0;
    bool any = false;
    for (const TMidiPlayNote &note : *this) {
        if (!note.isNote())
            continue;
        // The first sounding note sets both ends; otherwise the starting 0 would be taken for the
        // lowest note.
        lowest = any ? std::min(lowest, note.noteNum) : note.noteNum;
        highest = any ? std::max(highest, note.noteNum) : note.noteNum;
        any = true;
    }
    return highest - lowest;
}

TPitchList TMidiPlayList::pitches() const
{
    TPitchList result;
    for (const TMidiPlayNote &note : *this) {
        const TPitch pitch = note.pitch();
        if (note.isNote() && pitch.noteName != TNoteNameNS::nnNone)
            result.append(pitch);
    }
    return result;
}

bool TMidiPlayList::prefersSharps(bool defaultSharps) const
{
    for (const TMidiPlayNote &note : *this) {
        // The first entry with an accidental other than 2, the middle of the 0 to 4 scale, decides
        // alone; later entries are not asked.
        if (note.accidental() != 2)
            return note.isSharpSpelling(defaultSharps);
    }
    return defaultSharps;
}

void TMidiPlayList::prependList(const TMidiPlayList &list)
{
    insertList(0, list);
}

void TMidiPlayList::replaceDurations(int code)
{
    for (TMidiPlayNote &note : *this) {
        // Code 0 marks a chord member that sounds together with the next entry, so it is kept and
        // chords stay whole.
        if (note.duration != 0)
            note.duration = code;
    }
}

void TMidiPlayList::reverse()
{
    std::reverse(begin(), end());
}

void TMidiPlayList::setChord(const TPitchList &pitches, int code)
{
    clear();
    // Three pitches with code 4 get the codes 0, 0 and 4, so only the last one moves time on. No
    // pitches leave the list empty.
    for (qsizetype i = 0; i < pitches.size(); ++i)
        addPitch(pitches.at(i), i + 1 == pitches.size() ? code : 0);
}

void TMidiPlayList::setDuration(int code)
{
    for (TMidiPlayNote &note : *this) {
        // Overwrites code 0 as well, unlike replaceDurations, so chord members become successive
        // notes. Dots and tuplet fields stay as they are.
        if (!note.callBack)
            note.duration = code;
    }
}

void TMidiPlayList::setNoteNum(int number, bool sharps)
{
    for (TMidiPlayNote &note : *this) {
        // Rests are passed over; all sounding notes get the same number, with negative ones raised
        // to 0.
        if (note.isNote())
            note.setNoteNum(std::max(number, 0), sharps);
    }
}

void TMidiPlayList::setPitches(const TPitchList &pitches, int code)
{
    clear();
    for (const TPitch &pitch : pitches)
        addPitch(pitch, code);
}

QString TMidiPlayList::toDisplayString() const
{
    QStringList texts;
    for (const TMidiPlayNote &note : *this) {
        if (note.isNote() && note.noteName != TNoteNameNS::nnNone)
            texts.append(TNoteDesc::name(note.noteName) + QString::number(note.octave));
    }
    return texts.join(QLatin1Char(','));
}
