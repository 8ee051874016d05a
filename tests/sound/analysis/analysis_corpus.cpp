#include "analysis_corpus.h"

#include "sound/wave/wave_buffer_signalling.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_system_null.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

namespace {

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
        if (id == "fmt ")
            *rate = int(qFromLittleEndian<quint32>(bytes.constData() + at + 12));
        if (id == "data") {
            const auto *pcm = reinterpret_cast<const qint16 *>(bytes.constData() + at + 8);
            for (quint32 i = 0; i < size / 2; ++i)
                samples.append(float(qFromLittleEndian(pcm[i])) / 32767.0f);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

} // namespace

TCorpusFile loadCorpusFile(const QString &name)
{
    const QString folder = QStringLiteral(KD_ANALYSIS_CORPUS);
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
    QSignalSpy blocks(input, &TWaveBufferSignalling::bufferOut);
    QCOMPARE(input->start(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(blocks.size(), samples.size() / block, 60000);
    input->stop();
    stage->disconnectSink();
}
