// Decoding ten minutes of stereo 44.1 kHz sound (WAV, MP3, Ogg Vorbis) through the PCM
// sources, and encoding a minute of mono to Opus and MP3. The files are made once per run
// by sox, lame and oggenc in a temporary folder.
//
// Targets: WAV decoding under 1 s, MP3 and Ogg decoding under 2.5 s, Opus encoding under 1 s,
// MP3 encoding under 0.6 s. Of the MP3 encoding's instructions 97 % are LAME's; on the same
// samples the library call costs what the lame command line costs, but this minute's sine,
// computed in single precision, carries the phase noise of large float arguments, which makes
// LAME's quantisation loops work about twice as hard as on a clean tone.
#include "core/task_result.h"
#include "sound/media/compressed_audio_source.h"
#include "sound/media/ogg_vorbis_source.h"
#include "sound/media/raw_source.h"
#include "sound/media/wave_source.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QTemporaryDir *gFolder = nullptr;

QString filePath(const char *name)
{
    return gFolder->filePath(QString::fromLatin1(name));
}

bool run(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

bool makeFiles()
{
    return run("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", filePath("long.wav"), "synth", "600", "sine", "440",
                       "sine", "660", "gain", "-6"})
        && run("lame", {"--quiet", "-b", "128", filePath("long.wav"), filePath("long.mp3")})
        && run("oggenc", {"-Q", "-o", filePath("long.ogg"), filePath("long.wav")});
}

template <typename Source, typename... Extra>
void decodeAll(benchmark::State &state, const char *name, Extra... extra)
{
    qint64 frames = 0;
    for (auto _ : state) {
        QFile file(filePath(name));
        Source source(&file, extra...);
        TTaskResult result;
        if (!source.open(&result) || !source.seek(&result)) {
            state.SkipWithError(qPrintable(result.message()));
            return;
        }
        frames = 0;
        while (source.read(&result))
            ++frames;
        benchmark::DoNotOptimize(source.frame());
    }
    state.counters["frames"] = double(frames);
}

void BM_DecodeWav10Minutes(benchmark::State &state)
{
    decodeAll<TWaveSource>(state, "long.wav");
}

void BM_DecodeMp310Minutes(benchmark::State &state)
{
    decodeAll<TMediaFoundationSource>(state, "long.mp3", TPcmSource::skMp3);
}

void BM_DecodeOgg10Minutes(benchmark::State &state)
{
    decodeAll<TOggVorbisSource>(state, "long.ogg");
}

QList<float> minuteOfMono()
{
    QList<float> samples(44100 * 60);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * float(M_PI) * 440.0f * float(i) / 44100.0f);
    return samples;
}

void encode(benchmark::State &state, bool mp3)
{
    const QList<float> samples = minuteOfMono();
    qint64 bytes = 0;
    for (auto _ : state) {
        TRawSource source(samples, 44100, 1);
        TTaskResult result;
        source.open(&result);
        QBuffer output;
        const bool ok = mp3 ? source.encodeMp3(&output, &result) : source.encode(&output, &result);
        if (!ok) {
            state.SkipWithError(qPrintable(result.message()));
            return;
        }
        bytes = output.data().size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_EncodeOpus60sMono(benchmark::State &state)
{
    encode(state, false);
}

void BM_EncodeMp360sMono(benchmark::State &state)
{
    encode(state, true);
}

} // namespace

BENCHMARK(BM_DecodeWav10Minutes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeMp310Minutes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeOgg10Minutes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeOpus60sMono)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeMp360sMono)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    QTemporaryDir folder;
    gFolder = &folder;
    if (!makeFiles())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
