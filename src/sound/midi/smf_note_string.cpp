#include "sound/midi/smf.h"
#include "sound/midi/smf_metre_p.h"

#include "sound/midi/midi_play_parts.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

#include <algorithm>
#include <iterator>

namespace {

struct LengthCode
{
    int low;
    int high;
    int code;
    bool dotted;
};

// Notes are written up to this many whole notes into the track (nine hours of 4/4 at 120
// quarters a minute): a later start is no music but a damaged or hostile file, whose silence
// before it would take millions of rests.
constexpr int MaxNoteStringTicks = 16384 * 1024;

// Tick ranges read as note values; lengths outside every range are not written.
constexpr LengthCode LengthCodes[] = {
    { 53, 69, 16, false },   { 74, 90, 12, false },   { 107, 144, 8, false },  { 149, 175, 6, false },
    { 181, 197, 8, true },   { 235, 272, 4, false },  { 320, 357, 3, false },  { 363, 400, 4, true },
    { 491, 528, 2, false },  { 747, 784, 2, true },   { 1003, 1040, 1, false },
};

const LengthCode *lengthCodeFor(int ticks)
{
    for (const LengthCode &length : LengthCodes) {
        if (ticks >= length.low && ticks <= length.high)
            return &length;
    }
    return nullptr;
}

QString restCode(const LengthCode &length)
{
    return QStringLiteral("L%1R%2").arg(length.code).arg(length.dotted ? QStringLiteral(".") : QString());
}

// A silence as consecutive rests: one rest when it reads as a note value, else the longest
// plain or dotted values that fit, so that what follows keeps its start. A remainder too
// short for any value is not written.
QString restText(int ticks)
{
    static constexpr int RestValues[] = { 1024, 768, 512, 384, 256, 192, 128, 64 };
    QString text;
    while (ticks > 0) {
        if (const LengthCode *length = lengthCodeFor(ticks)) {
            text += restCode(*length);
            break;
        }
        const auto value = std::find_if(std::begin(RestValues), std::end(RestValues),
                                        [ticks](int rest) { return rest <= ticks; });
        if (value == std::end(RestValues))
            break;
        text += restCode(*lengthCodeFor(*value));
        ticks -= *value;
    }
    return text;
}

int noteOf(const TSMF::Event &event)
{
    return int((event.message >> 8) & 0x7F);
}

// Whether the candidate, a later event of the note's track, ends the note: it releases the
// note, or it is a note-on more than 5 ticks after it.
bool endsNote(const TSMF::Event &note, const TSMF::Event &candidate)
{
    return (candidate.type == TSMF::NoteOff && noteOf(candidate) == noteOf(note))
        || (candidate.type == TSMF::NoteOn && candidate.tick > qint64(note.tick) + 5);
}

// The index of each note-on's end (-1 for none or another event). A list in tick order (as
// read from a file) is walked once from its end, so that a chord of many thousand notes costs
// no search past all the others for each; a list edited out of order is searched note by note.
QList<qsizetype> noteEnds(const QList<TSMF::Event> &events)
{
    QList<qsizetype> ends(events.size(), -1);
    const bool inTickOrder = std::is_sorted(events.cbegin(), events.cend(),
                                            [](const TSMF::Event &a, const TSMF::Event &b) { return a.tick < b.tick; });
    if (!inTickOrder) {
        for (qsizetype index = 0; index < events.size(); ++index) {
            const TSMF::Event &note = events.at(index);
            for (qsizetype later = index + 1; note.type == TSMF::NoteOn && later < events.size(); ++later) {
                if (events.at(later).track == note.track && endsNote(note, events.at(later))) {
                    ends[index] = later;
                    break;
                }
            }
        }
        return ends;
    }
    // Per track and note the next release; per track the later note-ons, the latest first,
    // so that their ticks never rise along the list.
    QHash<qint64, qsizetype> nextRelease;
    QHash<int, QList<qsizetype>> laterNoteOns;
    for (qsizetype index = events.size() - 1; index >= 0; --index) {
        const TSMF::Event &event = events.at(index);
        const qint64 key = qint64(event.track) << 8 | noteOf(event);
        if (event.type == TSMF::NoteOff) {
            nextRelease.insert(key, index);
        } else if (event.type == TSMF::NoteOn) {
            QList<qsizetype> &noteOns = laterNoteOns[event.track];
            qsizetype end = nextRelease.value(key, -1);
            // The note-ons more than 5 ticks after this one lead the list; the last of them
            // comes first in the events.
            const auto pastThem = std::partition_point(noteOns.cbegin(), noteOns.cend(), [&](qsizetype later) {
                return events.at(later).tick > qint64(event.tick) + 5;
            });
            if (pastThem != noteOns.cbegin() && (end < 0 || *(pastThem - 1) < end))
                end = *(pastThem - 1);
            ends[index] = end;
            noteOns.append(index);
        }
    }
    return ends;
}

// The note string of the listed tracks' notes among the events (all tracks when allTracks),
// of every bar or of one.
QString noteString(const QList<TSMF::Event> &events, int barTicks, bool allTracks, const QList<int> &tracks,
                   bool wholeTrack, int bar)
{
    // A whole track is walked from its start, so that a part entering after silence keeps
    // its place; a single bar from that bar's start.
    int position = wholeTrack ? 0 : (bar - 1) * barTicks;
    int highestBar = 1;
    QString text;
    const QList<qsizetype> ends = noteEnds(events);
    for (qsizetype index = 0; index < events.size(); ++index) {
        const TSMF::Event &event = events.at(index);
        if (event.type != TSMF::NoteOn || event.tick > MaxNoteStringTicks || !(allTracks || tracks.contains(event.track)))
            continue;
        if (!wholeTrack) {
            if (event.bar > bar)
                break;
            if (event.bar < bar)
                continue;
        }
        if (event.tick > position) {
            text += restText(event.tick - position);
            position = event.tick;
        }
        const TSMF::Event *end = ends.at(index) >= 0 ? &events.at(ends.at(index)) : nullptr;
        if (!end || end->tick <= event.tick)
            continue;
        if (const LengthCode *length = lengthCodeFor(end->tick - event.tick)) {
            text += QStringLiteral("L%1N%2%3 ").arg(length->code).arg(noteOf(event)).arg(length->dotted ? QStringLiteral(".") : QString());
            highestBar = std::max(highestBar, end->bar);
            position = std::max(position, end->tick);
        }
    }
    // The closing rest fills the bar the last note ends in. A file whose bar numbers and
    // ticks disagree (a metre changed between tracks) gets at most a bar of it, never a
    // silence of its own making.
    const qint64 barEnd = qint64(highestBar) * barTicks;
    if (position > 0 && position < barEnd)
        text += restText(int(std::min<qint64>(barEnd - position, barTicks)));
    return text;
}

int barTicksOf(int timeSig)
{
    TSmfMetre metre;
    TSmfMetre::find(timeSig, metre);
    return metre.barTicks();
}

} // namespace

QString TSMF::trackToNoteString(bool allTracks, const QList<int> &tracks, bool wholeTrack, int bar) const
{
    return noteString(mEvents, barTicksOf(mTimeSig), allTracks, tracks, wholeTrack, bar);
}

void TSMF::toParts(TMidiPlayParts &parts) const
{
    parts.key = mKey;
    parts.timeSig = mTimeSig;
    parts.tempo = mTempo;
    // Each track's events, in list order, taken in one pass: its note string is that of the
    // track among all the events, and a file of many tracks costs no walk of every event
    // for each.
    QMap<int, QList<Event>> tracks;
    for (const Event &event : mEvents)
        tracks[event.track].append(event);
    const bool preferSharps = mKey.keySignature.accidentals == 0 || mKey.keySignature.sharps;
    const int barTicks = barTicksOf(mTimeSig);
    for (auto track = tracks.cbegin(); track != tracks.cend(); ++track) {
        const QString text = noteString(track.value(), barTicks, true, {}, true, 0);
        if (text.isEmpty())
            continue;
        TMidiPlayPart part(1, 1, track.key());
        part.notes().parseNoteString(text, preferSharps);
        part.chooseClef();
        parts.append(part);
    }
}
