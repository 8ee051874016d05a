/*
 * Converts between the bytes of a standard MIDI file and the event list of TSMF. The load
 * functions all end in read(), which resets the object, takes the division from the header, hands
 * the data of each track chunk to parseTrack() and sorts the result. System and meta events go on
 * to parseSystemEvent(), which also sets the piece's tempo, metre and key; these members carry
 * over from track to track, so metre found in an early track numbers the bars of later ones. The
 * save functions go through write(), which regroups the events by track and turns ticks back into
 * the file's division.
 */
#include "sound/midi/smf.h"
#include "sound/midi/smf_metre_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QIODevice>
#include <QtCore/QMap>
#include <QtCore/QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// In bytes, for the header chunk and for each track chunk alike.
constexpr qint64 MaxChunkLength = 1000000;
// Counted in the file's own ticks, not milliseconds: about four quarter notes at a division of
// 240, about two at 480.
constexpr qint64 TempoFileTimeLimit = 1000; // tempo and metre events after this only stay as events

// Splits the value into groups of seven bits, lowest first, then writes them in reverse with bit 7
// set on all but the last. 480 gives the groups 0x60 and 0x03 and is written as 0x83 0x60.
void appendVariableLength(QByteArray &bytes, quint32 value)
{
    // Four groups hold 28 bits, so higher bits are dropped here and the array cannot overflow.
    value &= 0x0FFFFFFF;
    char groups[4];
    int count = 0;
    do {
        groups[count++] = char(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 4);
    while (count > 1)
        bytes.append(char(groups[--count] | 0x80));
    bytes.append(groups[0]);
}

// Writes the lowest byteCount bytes, highest first: 500000 in three bytes becomes 07 A1 20. Bits
// above them are lost.
void appendBigEndian(QByteArray &bytes, quint32 value, int byteCount)
{
    for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// The id must have at least four characters, as exactly four are copied. The length written counts
// the data alone, without the eight bytes of id and length.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    appendBigEndian(bytes, quint32(data.size()), 4);
    return bytes + data;
}

// Key code: tonality * 256 + signed accidental count + 7 (sharps positive).
void appendMetaEvent(QByteArray &bytes, int type, quint32 message)
{
    bytes.append(char(0xFF));
    if (type == TSMF::KeySignature) {
        const int tonality = int(message >> 8);
        // The count is stored with 7 added so that it is never negative in the packed key: a low
        // byte of 5 means two flats and is written as -2, the byte 0xFE.
        const int signedCount = int(message & 0xFF) - 7;
        bytes.append("\x59\x02", 2);
        bytes.append(char(qint8(signedCount)));
        bytes.append(char(tonality == TTonalityNS::tonHarmonicMinor ? 1 : 0));
    } else if (type == TSMF::TimeSignature) {
        TSmfMetre facts;
        TSmfMetre::find(int(message), facts);
        // The file holds the beat type as a power of two: 8 is written as 3, 16 as 4. Types other
        // than 2, 8 and 16 are written as 2, a crotchet.
        const int power = facts.beatType == 2 ? 1 : facts.beatType == 8 ? 3 : facts.beatType == 16 ? 4 : 2;
        bytes.append("\x58\x04", 2);
        bytes.append(char(facts.beats));
        bytes.append(char(power));
        bytes.append(char(24));
        bytes.append(char(8));
    } else {
        bytes.append("\x51\x03", 2);
        appendBigEndian(bytes, message, 3);
    }
}

// Missing means there was no complete id and length; Unreadable means these were read but the data
// is too long or cut short. With Unreadable the id is already filled in, so read() can still tell
// a wrong id from bad data.
enum class ChunkStatus { Ok, Missing, Unreadable };

// Reads one chunk: identifier, big-endian length and data. The length must fit both the
// format's limit and what the device still holds, so a damaged file is never read past
// its end.
ChunkStatus readChunk(QIODevice *device, QByteArray &id, QByteArray &data)
{
    // Returning here leaves id and data as the caller passed them, so the status must be looked at
    // before the id.
    if (device->bytesAvailable() < 8)
        return ChunkStatus::Missing;
    id = device->read(4);
    const QByteArray lengthBytes = device->read(4);
    if (id.size() != 4 || lengthBytes.size() != 4)
        return ChunkStatus::Missing;
    const qint64 length = qFromBigEndian<quint32>(lengthBytes.constData());
    if (length > MaxChunkLength || length > device->bytesAvailable())
        return ChunkStatus::Unreadable;
    data = device->read(length);
    return data.size() == length ? ChunkStatus::Ok : ChunkStatus::Unreadable;
}

} // namespace

// The data of one track chunk, read byte by byte; reading past its end gives -1.
struct TSMF::TrackReader
{
    // A reference only: the track data must outlive the reader.
    const QByteArray &data;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= data.size(); }
    int readByte() { return atEnd() ? -1 : quint8(data.at(pos++)); }
    // Negative counts move nothing and large ones stop at the end, so pos stays within the data.
    void skip(qint64 count) { pos = qsizetype(std::min<qint64>(data.size(), pos + std::max<qint64>(count, 0))); }

    // Seven bits a byte, most significant first; a byte with bit 7 clear, or the end of
    // the data, ends it.
    quint32 readVariableLength()
    {
        // 0x83 0x60 gives 3, then 3 * 128 + 96 = 480. The number of bytes is not limited; bits
        // beyond 32 fall off the top.
        quint32 value = 0;
        for (int b = readByte(); b >= 0; b = readByte()) {
            value = (value << 7) | quint32(b & 0x7F);
            if (!(b & 0x80))
                break;
        }
        return value;
    }
};

TSMF::TSMF(bool keepSysex)
    : mKeepSysex(keepSysex)
{
    reset();
}

// Drops the events and the facts tied to them but keeps tempo, metre, key and division, which only
// reset() puts back.
void TSMF::clear()
{
    mEvents.clear();
    mBarCount = 0;
    mAccentExclusionStart = 0;
    mAnacrusisTicks = 0;
    mCountInTicks = 0;
    mNotationStartTicks = 0;
    mStartOffset = 0;
}

QString TSMF::loadFromFile(const QString &path, int maxBar)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Unable to open MIDI file %1").arg(path);
    const QString error = read(&file, maxBar);
    if (!error.isEmpty())
        return tr("Unable to load MIDI file %1").arg(path) + QLatin1Char('\n') + error;
    return QString();
}

QString TSMF::loadFromResource(const QString &name, int maxBar)
{
    return loadFromFile(QStringLiteral(":/midi/") + name, maxBar);
}

bool TSMF::saveToFile(const QString &path)
{
    // The data goes to a temporary file that replaces the target in commit(), so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return write(&file) && file.commit();
}

QByteArray TSMF::toBytes()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(&buffer);
    return buffer.data();
}

QString TSMF::loadFromBlob(const QByteArray &bytes, int maxBar)
{
    QByteArray copy(bytes);
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return tr("Unable to open MIDI blob");
    return read(&buffer, maxBar);
}

// Answers whether the event should be added to the list. On false the event is dropped, but the
// reader has still moved past its bytes, so parsing goes on at the next event. The event's tick,
// track and bar are left to parseTrack().
bool TSMF::parseSystemEvent(TrackReader &reader, int status, qint64 fileTime, Event &event)
{
    switch (status) {
    case 0xF0: {
        const quint32 length = reader.readVariableLength();
        // A body too long to keep is still skipped, so that its bytes are never read as events.
        if (length > 0 && length < quint32(MaxSysexLength))
            event.data = QByteArray(1, char(0xF0)) + reader.data.mid(reader.pos, length);
        reader.skip(length);
        event.type = Sysex;
        return mKeepSysex;
    }
    case 0xF1:
    case 0xF3: {
        const int data1 = reader.readByte();
        if (data1 < 0)
            return false;
        event.type = SystemOneByte;
        event.message = quint32(status) | quint32(data1) << 8;
        return true;
    }
    case 0xF2: {
        const int data1 = reader.readByte();
        const int data2 = reader.readByte();
        // Testing the second byte is enough: once the reader is at its end each further read gives
        // -1 too.
        if (data2 < 0)
            return false;
        event.type = SongPosition;
        event.message = quint32(status) | quint32(data1) << 8 | quint32(data2) << 16;
        return true;
    }
    case 0xF7: {
        const quint32 length = reader.readVariableLength();
        reader.skip(length);
        return false;
    }
    case 0xFF:
        break;
    default:
        event.type = SystemStatusOnly;
        event.message = quint32(status);
        return true;
    }

    // Meta event: its own bytes are read, whatever is left of its length is skipped.
    const int metaType = reader.readByte();
    const qint64 length = reader.readVariableLength();
    // A length running past the track data is cut to its end.
    const qsizetype end = qsizetype(std::min<qint64>(reader.data.size(), reader.pos + length));
    bool made = false;
    if (metaType == 0x51 && length > 0) {
        quint64 microseconds = 0;
        for (qint64 i = 0; i < length && reader.pos < end; ++i)
            microseconds = (microseconds << 8) | quint64(reader.readByte());
        microseconds &= 0xFFFFFFFF;
        if (microseconds > 0) {
            event.type = Tempo;
            event.message = quint32(microseconds);
            made = true;
            // Tempo and metre may come in either order: the tempo in beats needs both, so each
            // branch works it out again when the other fact is known.
            if (fileTime < TempoFileTimeLimit) {
                mFileQuarterTempo = TSmfMetre::invertTempo(qint64(microseconds));
                TSmfMetre facts;
                if (TSmfMetre::find(mTimeSig, facts))
                    mTempo = facts.beatsFromQuarters(mFileQuarterTempo);
            }
        }
    } else if (metaType == 0x58 && length >= 2) {
        const int beats = reader.readByte();
        const int power = reader.readByte();
        // The range check keeps the shift valid even when the byte is absent and reads as -1.
        const int number = power >= 0 && power <= 6 ? TSmfMetre::numberFor(beats, 1 << power) : NoTimeSig;
        if (number != NoTimeSig) {
            event.type = TimeSignature;
            event.message = quint32(number);
            made = true;
            // The first metre counts wherever it stands; a later one replaces it only near the
            // start. Bars are thus numbered by one bar length, even if the metre changes in
            // mid-piece.
            if (mTimeSig == NoTimeSig || fileTime < TempoFileTimeLimit) {
                mTimeSig = number;
                // For 6/8 at a division of 480 this is 480 * 6 * 4 / 8 = 1440 file ticks.
                mFileBarTicks = int(mDivision) * beats * 4 / (1 << power);
                TSmfMetre facts;
                if (mFileQuarterTempo > 0 && TSmfMetre::find(number, facts))
                    mTempo = facts.beatsFromQuarters(mFileQuarterTempo);
            }
        }
    } else if (metaType == 0x59 && length >= 2) {
        // The count is a signed byte: 0xFE is -2, two flats.
        const int sharpsOrFlats = qint8(quint8(reader.readByte()));
        const int minor = reader.readByte();
        if (sharpsOrFlats >= -7 && sharpsOrFlats <= 7 && (minor == 0 || minor == 1)) {
            const TKey key(minor == 1 ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor,
                           TKeySignature(std::abs(sharpsOrFlats), sharpsOrFlats > 0));
            event.type = KeySignature;
            event.message = quint32(key.keyTonality) * 256 + quint32(sharpsOrFlats + 7);
            made = true;
            if (mKey.keyTonality == TTonalityNS::tonNone || fileTime < TempoFileTimeLimit)
                mKey = key;
        }
    }
    // Passes over the unread part, such as the last two bytes of a four-byte metre event, and the
    // whole body of types not handled above. End of track is one of these, so parsing runs on to
    // the end of the chunk data.
    reader.pos = std::max(reader.pos, end);
    return made;
}

// Appends the events of one track in file order. Times are added up in the file's ticks, which
// also give the bar, and only the stored tick is scaled, so rounding does not build up.
void TSMF::parseTrack(const QByteArray &chunk, int track, int maxBar)
{
    TrackReader reader{ chunk };
    int runningStatus = 0;
    qint64 fileTime = 0;
    int bar = 1;
    while (!reader.atEnd()) {
        fileTime += reader.readVariableLength();
        // Until a metre is known every event is in bar 1. With bars of 1440 file ticks, time 2880
        // is in bar 3.
        if (mFileBarTicks > 0) {
            bar = int(std::min<qint64>(fileTime / mFileBarTicks + 1, std::numeric_limits<int>::max()));
            // Raised before the maxBar test, so the count also covers bars whose events are then
            // left out.
            mBarCount = std::max(mBarCount, bar);
        }
        // At a division of 480, file time 360 becomes tick 192.
        const qint64 tick = std::llround(double(fileTime) * TicksPerQuarter / mDivision);

        Event event;
        int b = reader.readByte();
        if (b < 0)
            break;
        bool made = false;
        if (b >= 0xF0) {
            // System messages up to 0xF7 end running status; real-time and meta events, from 0xF8
            // up, leave it in force.
            if (b <= 0xF7)
                runningStatus = 0;
            made = parseSystemEvent(reader, b, fileTime, event);
        } else {
            int status = 0;
            int data1 = -1;
            if (b & 0x80) {
                status = runningStatus = b;
                data1 = reader.readByte();
            } else if (runningStatus) {
                status = runningStatus;
                // Running status: the byte just read is already the first data byte of a message
                // with the previous status.
                data1 = b;
            } else {
                // Data without a status: skip to the next status byte.
                while (b >= 0 && !(b & 0x80))
                    b = reader.readByte();
                if (b < 0)
                    break;
                if (b < 0xF0) {
                    status = runningStatus = b;
                    data1 = reader.readByte();
                }
            }
            const bool oneDataByte = status >= 0xC0 && status <= 0xDF;
            const int data2 = status && !oneDataByte ? reader.readByte() : 0;
            // A message cut off by the end of the track has -1 for a data byte and is dropped.
            if (status && data1 >= 0 && data2 >= 0) {
                switch (status & 0xF0) {
                case 0x80: event.type = NoteOff; break;
                // A note-on of velocity 0 is typed as a note-off, though its message keeps the
                // note-on status.
                case 0x90: event.type = data2 == 0 ? NoteOff : NoteOn; break;
                case 0xA0: event.type = PolyPressure; break;
                case 0xB0: event.type = data1 == 7 ? ChannelVolume : Controller; break;
                case 0xC0: event.type = ProgramChange; break;
                case 0xD0: event.type = ChannelPressure; break;
                default: event.type = PitchBend; break;
                }
                // Note 60 at velocity 100 on the first channel packs to 0x643C90.
                event.message = quint32(status) | quint32(data1) << 8 | quint32(data2) << 16;
                made = true;
            }
        }
        if (!made)
            continue;

        event.tick = int(std::clamp<qint64>(tick, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        event.track = track;
        event.bar = bar;
        // A note-off on a bar line ends the bar before it.
        if (event.type == NoteOff && mFileBarTicks > 0 && fileTime % mFileBarTicks == 0 && bar > 1)
            --event.bar;
        if (maxBar == -1 || event.bar <= maxBar)
            mEvents.append(event);
    }
}

QString TSMF::read(QIODevice *device, int maxBar)
{
    reset();
    mEvents.clear();
    if (!device->seek(0))
        return tr("Unable to read MIDI header chunk.");

    QByteArray id;
    QByteArray data;
    if (readChunk(device, id, data) != ChunkStatus::Ok)
        return tr("Unable to read MIDI header chunk.");
    // A division of 0 would make every time infinite: such a header is as bad as a short one.
    if (id != "MThd" || data.size() < 6 || qFromBigEndian<quint16>(data.constData() + 4) == 0)
        return tr("Invalid MIDI header chunk - not MThd, or at least 6 bytes.");
    // The first two header bytes, the file's format, are not looked at.
    const int trackCount = qFromBigEndian<quint16>(data.constData() + 2);
    mDivision = qFromBigEndian<quint16>(data.constData() + 4);
    mReadingFile = true;

    for (int track = 0; track < trackCount; ++track) {
        const ChunkStatus status = readChunk(device, id, data);
        // The id is only meaningful if the chunk was not Missing, hence this order of tests. A
        // file ending before its first track gets the "not MTrk" text.
        if (status == ChunkStatus::Missing && track > 0)
            return tr("Unable to read MIDI track %1 chunk.").arg(track);
        if (status == ChunkStatus::Missing || id != "MTrk")
            return tr("Invalid MIDI track %1 chunk - not MTrk.").arg(track);
        if (status != ChunkStatus::Ok)
            return tr("Unable to read MIDI track %1 chunk.").arg(track);
        parseTrack(data, track, maxBar);
    }
    // Tracks were appended one after another, so the list is in time order only from here on.
    sortEvents();
    return QString();
}

// Returns to the state of a new object, except that the choice to keep system-exclusive data
// stays.
void TSMF::reset()
{
    clear();
    mFileBarTicks = 0;
    mReadingFile = false;
    mKey = TKey(TTonalityNS::tonNone, TKeySignature());
    mTempo = 0;
    mFileQuarterTempo = 0;
    mTimeSig = NoTimeSig;
    mDivision = 240;
}

void TSMF::setTempo(int beatsPerMinute)
{
    // Zero means no tempo is set, so it cannot overwrite one; reset() is the way back to 0.
    if (beatsPerMinute != 0)
        mTempo = beatsPerMinute;
}

void TSMF::setTimeSig(int timeSigNumber)
{
    mTimeSig = timeSigNumber;
}

void TSMF::sortEvents()
{
    // At equal ticks the order of the EventType values decides: program changes and volumes come
    // before notes, and a note-off before a note-on, so a repeated note is ended before it starts
    // again. Reordering the enum changes this. Events equal in both keep their order.
    std::stable_sort(mEvents.begin(), mEvents.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.type < b.type;
    });
}

// Builds the leading track from the members, not from events. Each fact is left out when not set,
// and all stand at time 0.
QByteArray TSMF::tempoTrackBytes() const
{
    QByteArray bytes;
    TSmfMetre facts;
    const bool hasTimeSig = TSmfMetre::find(mTimeSig, facts);
    if (hasTimeSig) {
        bytes.append('\0');
        appendMetaEvent(bytes, TimeSignature, quint32(mTimeSig));
    }
    if (mKey.keyTonality != TTonalityNS::tonNone) {
        const int signedCount = mKey.keySignature.sharps ? mKey.keySignature.accidentals : -mKey.keySignature.accidentals;
        bytes.append('\0');
        appendMetaEvent(bytes, KeySignature, quint32(mKey.keyTonality) * 256 + quint32(signedCount + 7));
    }
    if (mTempo >= 1) {
        // The file counts quarter notes, so a tempo in beats is converted through the metre;
        // without one it is taken as quarters already.
        const int quartersPerMinute = hasTimeSig ? facts.quartersFromBeats(mTempo) : mTempo;
        if (quartersPerMinute >= 1) {
            bytes.append('\0');
            appendMetaEvent(bytes, Tempo, quint32(TSmfMetre::invertTempo(quartersPerMinute)));
        }
    }
    // Delta time 0 and the end-of-track event; the explicit length is needed because of the zero
    // bytes.
    bytes.append("\0\xFF\x2F\0", 4);
    return bytes;
}

QByteArray TSMF::trackBytes(const QList<Event> &trackEvents) const
{
    QByteArray bytes;
    qint64 previousFileTime = 0;
    for (const Event &event : trackEvents) {
        // Callbacks have no form in a file. Skipping one before previousFileTime changes leaves
        // its time in the next event's delta.
        if (event.type == Callback)
            continue;
        // Deltas are taken between converted absolute times, so the rounding down of one event is
        // not added to the next: at a division of 240, tick 100 gives 93 and tick 256 gives 240.
        const qint64 fileTime = qint64(mDivision) * event.tick / TicksPerQuarter;
        // An event earlier than the one before it gets delta 0, as a delta cannot be negative.
        appendVariableLength(bytes, quint32(std::max<qint64>(fileTime - previousFileTime, 0)));
        previousFileTime = std::max(previousFileTime, fileTime);
        switch (event.type) {
        case KeySignature:
        case TimeSignature:
        case Tempo:
            appendMetaEvent(bytes, event.type, event.message);
            break;
        case Sysex:
            bytes.append(char(0xF0));
            // An event kept without a body has empty data; the limit turns its -1 into a length of
            // 0.
            appendVariableLength(bytes, quint32(std::max<qsizetype>(event.data.size() - 1, 0)));
            bytes.append(event.data.mid(1));
            break;
        default: {
            const quint32 status = event.message & 0xFF;
            // The status is written for every event; running status is not used.
            bytes.append(char(status));
            if (event.type == SystemStatusOnly)
                break;
            bytes.append(char((event.message >> 8) & 0x7F));
            const bool oneDataByte = (status >= 0xC0 && status <= 0xDF) || event.type == Marker || event.type == SystemOneByte;
            if (!oneDataByte)
                bytes.append(char((event.message >> 16) & 0x7F));
            break;
        }
        }
    }
    bytes.append("\0\xFF\x2F\0", 4);
    return bytes;
}

bool TSMF::write(QIODevice *device)
{
    // The events of each track in one pass, so that a file of many tracks costs no walk of
    // every event for each.
    QMap<int, QList<Event>> tracks;
    // The map sorts by track number, and gaps vanish: events on tracks 1 and 10 become two
    // neighbouring chunks after the tempo track.
    for (const Event &event : mEvents)
        tracks[event.track].append(event);

    // A file whose events are only the tempo map of track 0 needs no tempo track of its own.
    const bool onlyTempoMap = !mEvents.isEmpty() && std::all_of(mEvents.cbegin(), mEvents.cend(), [](const Event &event) {
        return event.track == 0 && (event.type == KeySignature || event.type == TimeSignature || event.type == Tempo);
    });

    QByteArray header;
    appendBigEndian(header, 1, 2);
    // The count must agree with the chunks added below, including the condition for the tempo
    // track.
    appendBigEndian(header, quint32(tracks.size() + (onlyTempoMap ? 0 : 1)), 2);
    appendBigEndian(header, mDivision, 2);
    QByteArray file = chunk("MThd", header);
    if (!onlyTempoMap)
        file += chunk("MTrk", tempoTrackBytes());
    for (const QList<Event> &trackEvents : std::as_const(tracks))
        file += chunk("MTrk", trackBytes(trackEvents));
    return device->write(file) == file.size();
}
