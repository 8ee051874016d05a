// A minute of stereo 44.1 kHz WAV converted as the Library page's import converts a
// recording (the media layer's conversion, which encodes it as Ogg Opus), beside opusenc on
// the same file as the peer. The file is made once per run by sox in a temporary folder.
//
// Target: the conversion within 1.5 times opusenc's time.
#include "bench_widget_main.h"

#include "content/files/content_extract.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSharedPointer>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *gFolder = nullptr;

QString filePath(const char *name)
{
    return gFolder->filePath(QString::fromLatin1(name));
}

bool makeWave()
{
    return QProcess::execute(QStringLiteral("sox"),
                             {"-n", "-r", "44100", "-c", "2", "-b", "16", filePath("minute.wav"), "synth", "60",
                              "sine", "440", "sine", "660", "gain", "-6"})
        == 0;
}

void BM_ImportConvertsWav60sStereo(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(filePath("minute.wav"));
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no WAV file");
            return;
        }
        auto extract = QSharedPointer<TContentExtract>::create();
        QBuffer converted;
        converted.open(QIODevice::WriteOnly);
        TTaskResult result;
        if (!TAudioSystem::convertMedia(nullptr, result, extract, &file, &converted, nullptr, false)) {
            state.SkipWithError(qPrintable(result.message()));
            return;
        }
        bytes = converted.data().size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_OpusencWav60sStereo(benchmark::State &state)
{
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("opusenc"),
                              {"--quiet", filePath("minute.wav"), filePath("minute.opus")})
            != 0) {
            state.SkipWithError("opusenc failed");
            return;
        }
    }
    state.counters["bytes"] = double(QFile(filePath("minute.opus")).size());
}

BENCHMARK(BM_ImportConvertsWav60sStereo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpusencWav60sStereo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    gFolder = &folder;
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false"), [] {
        if (!makeWave())
            qFatal("sox could not make the WAV file");
    });
}
