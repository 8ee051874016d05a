// A MIDI file split into play parts, as the notation editor opens one, for the two shapes
// whose cost grows fastest with their size: one chord of many notes, and many tracks of one
// note each. Target: each well under a second.

#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"

#include <QtCore/QByteArray>
#include <QtCore/QtEndian>

#include <benchmark/benchmark.h>

namespace {

QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    bytes.resize(8);
    qToBigEndian<quint32>(quint32(data.size()), bytes.data() + 4);
    return bytes + data;
}

QByteArray header(int format, int tracks)
{
    QByteArray data(6, '\0');
    qToBigEndian<quint16>(quint16(format), data.data());
    qToBigEndian<quint16>(quint16(tracks), data.data() + 2);
    qToBigEndian<quint16>(96, data.data() + 4);
    return chunk("MThd", data);
}

const QByteArray EndOfTrack = QByteArray::fromHex("00ff2f00");

// Notes on together, running status, all released a quarter later.
QByteArray chordFile(int notes)
{
    QByteArray track = QByteArray::fromHex("00903c64");
    for (int i = 1; i < notes; ++i)
        track.append('\0').append(char(0x30 + i % 48)).append(char(0x64));
    track.append(char(0x60)).append(char(0x3c)).append('\0');
    for (int i = 1; i < notes; ++i)
        track.append('\0').append(char(0x30 + i % 48)).append('\0');
    return header(0, 1) + chunk("MTrk", track + EndOfTrack);
}

QByteArray tracksFile(int tracks)
{
    const QByteArray track = chunk("MTrk", QByteArray::fromHex("00903c64""60803c40") + EndOfTrack);
    return header(1, tracks) + track.repeated(tracks);
}

void toParts(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        TSMF smf;
        if (!smf.loadFromBlob(bytes, -1).isEmpty()) {
            state.SkipWithError("the file did not load");
            return;
        }
        TMidiPlayParts parts;
        smf.toParts(parts);
        benchmark::DoNotOptimize(parts.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

static void BM_SmfPartsOfChord(benchmark::State &state)
{
    toParts(state, chordFile(int(state.range(0))));
}
BENCHMARK(BM_SmfPartsOfChord)->Arg(100'000)->Unit(benchmark::kMillisecond);

static void BM_SmfPartsOfTracks(benchmark::State &state)
{
    toParts(state, tracksFile(int(state.range(0))));
}
BENCHMARK(BM_SmfPartsOfTracks)->Arg(65'535)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
