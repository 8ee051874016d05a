#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

namespace {

// An Ogg file in memory, read through libvorbisfile's callbacks.
struct TMemoryFile
{
    QByteArray bytes;
    qsizetype position = 0;
};

size_t readMemory(void *target, size_t size, size_t count, void *source)
{
    auto *file = static_cast<TMemoryFile *>(source);
    const size_t wanted = size * count;
    const size_t available = size_t(file->bytes.size() - file->position);
    const size_t taken = std::min(wanted, available);
    std::memcpy(target, file->bytes.constData() + file->position, taken);
    file->position += qsizetype(taken);
    return size == 0 ? 0 : taken / size;
}

// The root mean square of every decoded sample, full scale 1; -1 when the bytes do not
// decode. Sets the length in seconds.
double decodedLevel(const QByteArray &bytes, double &seconds)
{
    TMemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return -1;
    const vorbis_info *info = ov_info(&vorbis, -1);
    double sum = 0;
    qint64 samples = 0;
    char buffer[8192];
    int section = 0;
    for (;;) {
        const long read = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
        if (read < 0) {
            ov_clear(&vorbis);
            return -1;
        }
        if (read == 0)
            break;
        const auto *values = reinterpret_cast<const qint16 *>(buffer);
        for (long i = 0; i < read / 2; ++i) {
            const double value = values[i] / 32768.0;
            sum += value * value;
        }
        samples += read / 2;
    }
    seconds = info && info->channels > 0 ? double(samples) / info->channels / double(info->rate) : 0;
    ov_clear(&vorbis);
    return samples == 0 ? 0 : std::sqrt(sum / double(samples));
}

} // namespace

class TstInstrumentSounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everySoundDecodesAndIsHeard();

private:
    TPackagedTestDatabase mDatabases;
};

void TstInstrumentSounds::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // After the database copy, whose opening sets the program's search paths.
    QDir::setSearchPaths(QStringLiteral("instruments"), {QStringLiteral(KD_INSTRUMENTS_PACK_DIR)});
}

void TstInstrumentSounds::everySoundDecodesAndIsHeard()
{
    // Reading the catalogue left the resource file alone: it is mapped by the first sound.
    QVERIFY(!QFile::exists(QStringLiteral(":/topics/instruments/violin1.ogg")));
    int sounds = 0;
    for (const auto &instrument : std::as_const(TInstrumentData::instance().instruments)) {
        for (int n = 1; n <= instrument->numberWaveFiles; ++n) {
            const QString what = QStringLiteral("%1 %2").arg(instrument->waveFilePrefix).arg(n);
            QByteArray bytes;
            QVERIFY2(instrument->soundData(n, bytes), qPrintable(what));
            double seconds = 0;
            const double level = decodedLevel(bytes, seconds);
            QVERIFY2(level > 0.002, qPrintable(what + QStringLiteral(": level %1").arg(level)));
            QVERIFY2(seconds > 0.5 && seconds < 10, qPrintable(what));
            ++sounds;
        }
    }
    QVERIFY(sounds >= 40);
    QVERIFY(QFile::exists(QStringLiteral(":/topics/instruments/violin1.ogg")));
    // A sound number the instrument does not have is refused before the file is asked.
    QByteArray bytes;
    QVERIFY(!TInstrumentData::instance().instruments.findByNum(23)->soundData(2, bytes));
}

QTEST_GUILESS_MAIN(TstInstrumentSounds)
#include "tst_instrument_sounds.moc"
