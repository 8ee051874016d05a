/*
 * Supplies the sound tests with signals and feeds them to an analysis stage. Signals come from
 * corpus WAV files, with their expected values from a JSON index, or from MIDI events rendered
 * offline by the synthesizer; drum hits are packed as such events and take the same route. Samples
 * are mono floats with the rate kept beside them, so a loaded or rendered signal can go straight
 * into runStream. When the audio file or the synthesizer does not open, the samples come back
 * empty.
 */
#include "analysis_corpus.h"

#include "core/resources/search_paths.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/wave/wave_buffer_signalling.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_system_null.h"
#include "test_paths.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

namespace {

// Steps through the RIFF chunks after the 12-byte file header. The walk ends at the data chunk, so
// the fmt chunk has to come before it for the rate to be set; a file that does not open leaves the
// rate as it was.
TWaveMono readWave16(const QString &path, int *rate)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    TWaveMono samples;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        // The rate lies 4 bytes into the chunk body, which starts 8 bytes after the id: 8 + 4 =
        // 12.
        if (id == "fmt ")
            *rate = int(qFromLittleEndian<quint32>(bytes.constData() + at + 12));
        if (id == "data") {
            const auto *pcm = reinterpret_cast<const qint16 *>(bytes.constData() + at + 8);
            for (quint32 i = 0; i < size / 2; ++i)
                samples.append(float(qFromLittleEndian(pcm[i])) / 32767.0f);
            break;
        }
        // Chunks are padded to an even length that the size field leaves out: a 5-byte chunk moves
        // on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return samples;
}

} // namespace

QString corpusPath(const QString &name)
{
    return kdTestPath(KD_ANALYSIS_CORPUS) + QLatin1Char('/') + name;
}

QStringList aubioLines(const QStringList &command, const QString &name)
{
    QProcess aubio;
    aubio.start(command.constFirst(), command.mid(1) << QStringLiteral("-i") << corpusPath(name));
    // QFAIL expands to a plain return, which does not compile in a function that returns a list,
    // so it sits in a lambda; the empty list is then returned under CI too.
    if (!aubio.waitForStarted(30000) || !aubio.waitForFinished(60000)) {
        if (qEnvironmentVariableIsSet("CI"))
            [] { QFAIL("aubio-tools is needed as the peer listener"); }();
        qInfo() << "aubio-tools is not installed: no peer answers";
        return {};
    }
    return QString::fromUtf8(aubio.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TCorpusFile loadCorpusFile(const QString &name)
{
    const QString folder = kdTestPath(KD_ANALYSIS_CORPUS);
    QFile index(folder + QStringLiteral("/corpus.json"));
    TCorpusFile result;
    if (!index.open(QIODevice::ReadOnly))
        return result;
    result.truth = QJsonDocument::fromJson(index.readAll()).object().value(name).toObject();
    result.samples = readWave16(folder + QLatin1Char('/') + name, &result.rate);
    return result;
}

void runStream(TWaveBufferSignalling *stage, const TWaveMono &samples, int rate)
{
    constexpr int block = 4096;
    if (rate != 44100) {
        TWaveBufferSignalling source;
        stage->connectTo(&source);
        Q_EMIT source.bufferingStarted(rate, block, block);
        // Sends whole blocks: 10000 samples give two buffers, and the last 1808 samples are left
        // out.
        for (qsizetype start = 0; start + block <= samples.size(); start += block)
            Q_EMIT source.bufferOut(samples.mid(start, block), start);
        Q_EMIT source.bufferingFinished();
        stage->disconnectSink();
        return;
    }
    TWaveSystemNull system({QStringLiteral("Microphone")}, {});
    auto *input = static_cast<TWaveInputNull *>(system.inputs().first());
    input->setSamples(samples);
    stage->connectTo(input);
    // The spy has to exist before the input starts, or early blocks would be missed and the
    // awaited count never reached.
    QSignalSpy blocks(input, &TWaveBufferSignalling::bufferOut);
    QCOMPARE(input->start(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(blocks.size(), samples.size() / block, 60000);
    input->stop();
    stage->disconnectSink();
}

TWaveMono renderMidi(const QList<TSynthEvent> &events, double totalSeconds, int *rate)
{
    setupSearchPaths();
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    if (!synth.openOffline().isEmpty())
        return {};
    *rate = synth.sampleRate();
    TWaveMono mono;
    // Counts frames from the start of the piece, not from the last event, so rounding does not add
    // up over many events. An event no later than what is already rendered adds no frames and is
    // sent at once.
    const auto renderUntil = [&](double seconds) {
        const qsizetype frames = qsizetype(seconds * *rate) - mono.size();
        if (frames <= 0)
            return;
        const QList<float> stereo = synth.renderStereo(int(frames));
        for (qsizetype i = 0; i + 1 < stereo.size(); i += 2)
            mono.append((stereo.at(i) + stereo.at(i + 1)) / 2);
    };
    for (const TSynthEvent &event : events) {
        renderUntil(event.seconds);
        synth.sendShortMessage(event.message);
    }
    renderUntil(totalSeconds);
    return mono;
}

TWaveMono renderDrums(const QList<TDrumHit> &hits, double totalSeconds, int *rate)
{
    QList<TSynthEvent> events;
    // Status 0x99 is note-on for channel 10, with the key in the second byte and the velocity in
    // the third: key 39 at velocity 100 packs to 0x642799.
    for (const TDrumHit &hit : hits)
        events.append({hit.seconds, 0x99u | quint32(hit.key) << 8 | quint32(hit.velocity) << 16});
    return renderMidi(events, totalSeconds, rate);
}

TWaveMono resample(const TWaveMono &samples, int from, int to)
{
    TWaveMono result;
    const qsizetype count = samples.size() * to / from;
    // From 8000 to 16000, 4 samples become 8: output 3 lies at 1.5, halfway between samples 1 and
    // 2, and output 7 at 3.5, halfway between the last sample and zero.
    for (qsizetype i = 0; i < count; ++i) {
        const double position = double(i) * from / to;
        const qsizetype at = qsizetype(position);
        const double fraction = position - double(at);
        const float next = at + 1 < samples.size() ? samples.at(at + 1) : 0.0f;
        result.append(float(samples.at(at) * (1 - fraction) + next * fraction));
    }
    return result;
}
