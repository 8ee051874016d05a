#pragma once

#include "content/music/key.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

class QIODevice;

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

    // Only the General MIDI reset file is read with keepSysex set.
    explicit TSMF(bool keepSysex = false);

    void clear();
    int division() const { return mDivision; }
    Event eventAt(int index) const { return mEvents.at(index); }
    int eventCount() const { return int(mEvents.size()); }
    const QList<Event> &events() const { return mEvents; }
    int fileQuarterTempo() const { return mFileQuarterTempo; }
    const TKey &keySignature() const { return mKey; }
    // Returns an empty text on success, else the error.
    QString loadFromBlob(const QByteArray &bytes, int maxBar);
    // maxBar -1 keeps every event, otherwise only those up to that bar. Returns an
    // empty text on success, else the error.
    QString read(QIODevice *device, int maxBar);
    void reset();
    void setTempo(int beatsPerMinute);
    void setTimeSig(int timeSigNumber);
    void sortEvents();
    // Beats of the time signature per minute; 0 when not set.
    int tempo() const { return mTempo; }
    int timeSig() const { return mTimeSig; }
    bool write(QIODevice *device);

private:
    struct TrackReader;

    void parseTrack(const QByteArray &chunk, int track, int maxBar);
    bool parseSystemEvent(TrackReader &reader, int status, qint64 fileTime, Event &event);
    QByteArray trackBytes(int track) const;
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

