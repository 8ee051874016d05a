#pragma once

// Standard MIDI files written byte by byte for the sound benchmarks, independent of the
// writer under measurement.

#include <QtCore/QByteArray>

namespace SmfBytes {

inline void appendVariableLength(QByteArray &bytes, quint32 value)
{
    QByteArray groups(1, char(value & 0x7F));
    while (value >>= 7)
        groups.prepend(char((value & 0x7F) | 0x80));
    bytes += groups;
}

inline QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    const quint32 length = quint32(data.size());
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return bytes + data;
}

// A format-1 file at 256 ticks a quarter: a tempo map, then tracks of notes on channels
// 1, 2, ... with pitches rising from 40 through four octaves, each note held for half the
// spacing; the first note after a rest of leadIn ticks.
inline QByteArray notesFile(int tracks, int notesPerTrack, int spacing, const QByteArray &tempoMap, int leadIn = 0)
{
    QByteArray file = chunk("MThd", QByteArray::fromHex("0001") + char(0) + char(tracks + 1) + QByteArray::fromHex("0100"));
    file += chunk("MTrk", tempoMap + QByteArray::fromHex("00ff2f00"));
    for (int track = 0; track < tracks; ++track) {
        QByteArray data;
        for (int i = 0; i < notesPerTrack; ++i) {
            const char note = char(40 + i % 48);
            appendVariableLength(data, i == 0 ? quint32(leadIn) : quint32(spacing - spacing / 2));
            data += char(0x90 | track);
            data += note;
            data += char(80);
            appendVariableLength(data, quint32(spacing / 2));
            data += char(0x80 | track);
            data += note;
            data += char(0);
        }
        file += chunk("MTrk", data + QByteArray::fromHex("00ff2f00"));
    }
    return file;
}

} // namespace SmfBytes
