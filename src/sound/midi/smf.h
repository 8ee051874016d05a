#pragma once

#include "content/music/key.h"
#include "content/music/metronome_options.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <algorithm>

class QIODevice;
class TMidiPlayList;
class TMidiPlayPart;
class TMidiPlayParts;

// A standard MIDI file in memory: the events of all tracks in one time-ordered list,
// with the time signature, tempo and key of the piece. In memory a quarter note is
// always 256 ticks, whatever the division of the file read; the file's division is kept
// for writing.
class TSMF
{
    Q_DECLARE_TR_FUNCTIONS(TSMF)

public:
    enum EventType {
        Sysex = 0,
        ProgramChange,
        Controller,
        ChannelVolume,
        KeySignature,
        TimeSignature,
        Tempo,
        NoteOff,
        NoteOn,
        Callback,
        Marker,
        PitchBend,
        PolyPressure,
        ChannelPressure,
        SystemStatusOnly,
        SystemOneByte,
        SongPosition
    };

    // For channel and system messages the packed short message: status in bits 0-7,
    // first data byte in bits 8-15, second in bits 16-23. For meta events the key code,
    // the time-signature number or the microseconds per quarter note.
    struct Event
    {
        quint32 message = 0;
        int tick = 0; // 256 per quarter note
        int type = NoteOff;
        int track = 1;
        int bar = 1;
        QByteArray data; // a system-exclusive message, 0xF0 first

        friend bool operator==(const Event &a, const Event &b) = default;
    };

    static constexpr int NoTimeSig = 42;
    static constexpr int TicksPerQuarter = 256;

    static constexpr int MetronomeTrack = 10;
    static constexpr int CountInTrack = 11;
    // System-exclusive and escape bodies at least this long are skipped, never kept.
    static constexpr int MaxSysexLength = 100000;

    // Only the General MIDI reset file is read with keepSysex set.
    explicit TSMF(bool keepSysex = false);

    void clear();
    void reset();

    // Reading and writing. Each returns an empty text on success, else the error; maxBar
    // -1 keeps every event, otherwise only those up to that bar.
    QString read(QIODevice *device, int maxBar);
    QString loadFromBlob(const QByteArray &bytes, int maxBar);
    QString loadFromFile(const QString &path, int maxBar);
    // A program resource under ":/midi/".
    QString loadFromResource(const QString &name, int maxBar);
    bool write(QIODevice *device);
    QByteArray toBytes();
    bool saveToFile(const QString &path);

    // Header facts.
    int anacrusisTicks() const { return mAnacrusisTicks; }
    int barCount() const { return mBarCount; }
    int countInTicks() const { return mCountInTicks; }
    int division() const { return mDivision; }
    Event eventAt(int index) const { return mEvents.at(index); }
    int eventCount() const { return int(mEvents.size()); }
    const QList<Event> &events() const { return mEvents; }
    int fileQuarterTempo() const { return mFileQuarterTempo; }
    const TKey &keySignature() const { return mKey; }
    int notationStartTicks() const { return mNotationStartTicks; }
    int startOffset() const { return mStartOffset; }
    void setAnacrusisTicks(int ticks) { mAnacrusisTicks = ticks; }
    void setDivision(int division) { mDivision = quint16(std::clamp(division, 1, 0x7FFF)); }
    void setKeySignature(const TKey &key) { mKey = key; }
    void setNotationStartTicks(int ticks) { mNotationStartTicks = ticks; }
    void setTempo(int beatsPerMinute);
    void setTimeSig(int timeSigNumber);
    // Beats of the time signature per minute; 0 when not set.
    int tempo() const { return mTempo; }
    int timeSig() const { return mTimeSig; }
    // Quarter notes per minute of the tempo, through the time signature when one is set.
    int quarterTempo() const;
    int lastEventTick() const { return mEvents.isEmpty() ? 0 : mEvents.constLast().tick; }
    // Where the music proper starts, after any count-in or anacrusis.
    int contentStartTick() const;
    // The tick at which notation position 0 sounds.
    int notationOrigin() const;

    // Time and extracts.
    int durationMsecs() const;
    // Drops the events later than endMs (when above 0) and answers the index of the first
    // event later than startMs.
    int cutToMsecs(int startMs, int endMs);
    // Note-on ticks of a track (0 all tracks), a chord counted once.
    QList<int> noteOnTicks(int track) const;

    // Editing in place; none of these re-sorts.
    void removeTrack(int track);
    void shiftEvents(int ticks, int bars);
    void transposeNotes(int semitones);
    void adjustTrackVelocity(int track, int delta);
    void setAllChannelVolumes(int volume);
    void setChannelProgram(int channel, int program);
    void addProgramChange(int tick, int track, int channel, int program);
    void addMarker(int tick, int track, int value);
    void insertMarker(int track, int value);
    void sortEvents();

    // Building from play lists and parts.
    int addPlayList(const TMidiPlayList &list, int startTick, int track = 1, int transpose = 0);
    void setPlayList(const TMidiPlayList &list, int anacrusisTicks);
    void prependPlayList(const TMidiPlayList &list);
    int addPart(const TMidiPlayPart &part, int startTick);
    int addParts(const TMidiPlayParts &parts, int startTick);
    int setParts(const TMidiPlayParts &parts);
    void toParts(TMidiPlayParts &parts) const;
    QString trackToNoteString(bool allTracks, const QList<int> &tracks, bool wholeTrack, int bar) const;
    // emphasis is the metronome emphasis amount of the settings.
    void addMetronome(int metronomeBars, int countInBars, const TMetronomeOptions &options, const QString &groupingText,
                      int countInTimeSig, int countInTempo, int emphasis);
    void addBeatAccents(int track, int amount, int timeSig, const QString &groupingText);
    void adjustJazChoPro(bool bassTwoFeel, bool playBass, bool playDrums, bool quieterBass);
    int merge(const TSMF &other, int tickOffset, bool includeMetronome);
    void prepend(const TSMF &other);
    void ensureProgramChanges(int program);

private:
    struct TrackReader;

    void parseTrack(const QByteArray &chunk, int track, int maxBar);
    bool parseSystemEvent(TrackReader &reader, int status, qint64 fileTime, Event &event);
    QByteArray trackBytes(const QList<Event> &trackEvents) const;
    QByteArray tempoTrackBytes() const;

    int mBarCount = 0;
    int mFileBarTicks = 0; // bar length in the file's own ticks; 0 unknown
    bool mReadingFile = false;
    int mAccentExclusionStart = 0;
    int mAnacrusisTicks = 0;
    int mCountInTicks = 0;
    int mNotationStartTicks = 0;
    int mStartOffset = 0;
    TKey mKey;
    QList<Event> mEvents;
    int mTempo = 0;
    int mFileQuarterTempo = 0;
    int mTimeSig = NoTimeSig;
    quint16 mDivision = 240;
    bool mKeepSysex = false;
};

