// Onset timing of the software synthesizer: one MIDI file played by our player into
// FluidSynth on its real-time file driver, against the same file rendered by FluidSynth's
// own player ("fluidsynth -F"). aubioonset hears both renderings; each heard onset is
// compared with the file's note times after taking out the rendering's constant offset
// (the lead-in before playing started and the detector's own delay). The peer's error is
// what the listener and the synthesizer cost by themselves; ours should stay within 3 ms
// of it.
//
// Needs the fluidsynth and aubio-tools programs and the General MIDI sound font.

#include "core/resources/search_paths.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "smf_bytes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// 120 quarters a minute at 256 ticks a quarter: 128 ticks are 250 ms. The first note comes
// after a quarter's rest, since the listener hears no onset at the very start of a file.
constexpr int NoteCount = 48;
constexpr int SpacingTicks = 128;
constexpr double SpacingMsecs = 250.0;
constexpr double MatchWindowMsecs = 60.0;

QByteArray scaleFile()
{
    return SmfBytes::notesFile(1, NoteCount, SpacingTicks, QByteArray::fromHex("00ff58040402180800ff510307a120"), 256);
}

// aubioonset's onsets in milliseconds, or nothing when it could not run.
std::optional<QList<double>> heardOnsets(const QString &wave)
{
    QProcess aubio;
    aubio.start(QStringLiteral("aubioonset"), { QStringLiteral("-i"), wave, QStringLiteral("-H"), QStringLiteral("64") });
    if (!aubio.waitForStarted(30000) || !aubio.waitForFinished(120000) || aubio.exitCode() != 0)
        return std::nullopt;
    QList<double> onsets;
    const QList<QByteArray> lines = aubio.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        bool ok = false;
        const double seconds = line.trimmed().toDouble(&ok);
        if (ok)
            onsets.append(seconds * 1000.0);
    }
    return onsets;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

struct OnsetError
{
    double mean = 0;
    double p95 = 0;
    int missed = 0;
};

// Each note's heard onset less its time in the file, less the median of those: the
// rendering's timing error, apart from its constant offset.
OnsetError onsetError(const QList<double> &heard)
{
    OnsetError result;
    if (heard.isEmpty()) {
        result.missed = NoteCount;
        return result;
    }
    const double offset = heard.constFirst();
    QList<double> residuals;
    for (int i = 0; i < NoteCount; ++i) {
        const double expected = offset + SpacingMsecs * i;
        const auto nearest = std::min_element(heard.cbegin(), heard.cend(), [expected](double a, double b) {
            return std::abs(a - expected) < std::abs(b - expected);
        });
        if (std::abs(*nearest - expected) > MatchWindowMsecs)
            ++result.missed;
        else
            residuals.append(*nearest - expected);
    }
    const double centre = median(residuals);
    QList<double> errors;
    for (double residual : std::as_const(residuals))
        errors.append(std::abs(residual - centre));
    std::sort(errors.begin(), errors.end());
    for (double error : std::as_const(errors))
        result.mean += error / double(errors.size());
    result.p95 = errors.isEmpty() ? 0 : errors.at(qsizetype(0.95 * double(errors.size() - 1)));
    return result;
}

QString renderByPeer(const QString &midiFile, const QString &font, const QString &wave)
{
    QProcess peer;
    peer.start(QStringLiteral("fluidsynth"),
               { QStringLiteral("-ni"), QStringLiteral("-q"), QStringLiteral("-F"), wave, font, midiFile });
    if (!peer.waitForStarted(30000))
        return QStringLiteral("fluidsynth (package fluidsynth) is needed as the peer");
    if (!peer.waitForFinished(120000) || peer.exitCode() != 0)
        return QStringLiteral("fluidsynth failed: ") + QString::fromLocal8Bit(peer.readAllStandardError());
    return QString();
}

QString renderByPlayer(const TSMF &smf, const QString &wave)
{
    TMidiOutputFluidsynth output(QStringLiteral("synthesizer"), TSynthesizerSettings());
    if (const QString error = output.openToFile(wave); !error.isEmpty())
        return error;
    {
        TMidiPlay player(nullptr, &output);
        if (const QString error = player.setOpen(true); !error.isEmpty())
            return error;
        player.playSMF(smf, true, false, 0);
        while (player.isPlaying())
            QThread::msleep(20);
        QThread::msleep(1000); // let the last note ring
    }
    output.close();
    return QString();
}

void BM_SynthesizerOnsets(benchmark::State &state)
{
    const QString font = TMidiOutputFluidsynth::resolveSoundFont(TMidiOutputFluidsynth::builtInSoundFonts().constFirst());
    if (font.isEmpty()) {
        state.SkipWithError("The General MIDI sound font (package fluidr3mono-gm-soundfont) is missing");
        return;
    }
    QTemporaryDir folder;
    const QString midiFile = folder.filePath(QStringLiteral("scale.mid"));
    const QByteArray bytes = scaleFile();
    QFile file(midiFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("The MIDI file could not be written");
        return;
    }
    file.close();
    TSMF smf;
    if (const QString error = smf.loadFromBlob(bytes, -1); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }

    const QString peerWave = folder.filePath(QStringLiteral("peer.wav"));
    if (const QString error = renderByPeer(midiFile, font, peerWave); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const std::optional<QList<double>> peerHeard = heardOnsets(peerWave);
    if (!peerHeard) {
        state.SkipWithError("aubioonset (package aubio-tools) is needed as the listener");
        return;
    }
    const OnsetError peer = onsetError(*peerHeard);

    OnsetError ours;
    for (auto _ : state) {
        const QString wave = folder.filePath(QStringLiteral("ours.wav"));
        if (const QString error = renderByPlayer(smf, wave); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const std::optional<QList<double>> heard = heardOnsets(wave);
        if (!heard) {
            state.SkipWithError("aubioonset could not read our rendering");
            return;
        }
        ours = onsetError(*heard);
    }
    state.counters["ours_mean_ms"] = ours.mean;
    state.counters["ours_p95_ms"] = ours.p95;
    state.counters["ours_missed"] = ours.missed;
    state.counters["peer_mean_ms"] = peer.mean;
    state.counters["peer_p95_ms"] = peer.p95;
    state.counters["peer_missed"] = peer.missed;
    // The target: at most 3.
    state.counters["excess_mean_ms"] = ours.mean - peer.mean;
}
BENCHMARK(BM_SynthesizerOnsets)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setupSearchPaths();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
