#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "ogg_decode.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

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
    QDir::setSearchPaths(QStringLiteral("instruments"), {kdTestPath(KD_INSTRUMENTS_PACK_DIR)});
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
            const TOggDecoded sound = decodeOgg(bytes);
            QVERIFY2(sound.ok, qPrintable(what));
            QVERIFY2(sound.rms > 0.002, qPrintable(what + QStringLiteral(": level %1").arg(sound.rms)));
            QVERIFY2(sound.seconds > 0.5 && sound.seconds < 10, qPrintable(what));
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
