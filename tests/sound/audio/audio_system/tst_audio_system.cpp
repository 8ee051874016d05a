/*
 * Runs TAudioSystem against null wave devices, a recording MIDI output and an in-memory content
 * store, so that playing, preparing and converting sound can be checked without hardware. Test
 * data comes from fixture files or is built in memory by the helpers at the top, and the
 * substitutes there fail or answer on demand. The audio system is one instance shared by the
 * tests: initTestCase() wires the substitutes in, init() resets the wave system and settings
 * before a test, and cleanup() stops sound and flushes deferred deletions after it. Wave results
 * are judged by counting the frames that reached a null output, MIDI results by the state of the
 * MIDI player.
 */
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "sound/media/pcm_source.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/midi_source.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_recorder.h"
#include "sound/wave/wave_system_null.h"
#include "test_paths.h"

#include <QtCore/QPointer>
#include <QtCore/QStringEncoder>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>
#include <memory>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(kdTestPath(KD_AUDIO_FIXTURES "/") + name);
    // qFatal() ends the whole run. A missing fixture would otherwise give empty bytes, and the
    // tests would fail later for reasons that have nothing to do with the code they check.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing audio fixture %s", qPrintable(name));
    return file.readAll();
}

// Builds one chunk of a standard MIDI file: a four-character id, a length, then the data. The id
// must have at least four characters, since four are copied whatever its length.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    const quint32 length = quint32(data.size());
    // The length is written byte by byte, highest first, so it comes out big-endian on any
    // machine. Six bytes of header data give 00 00 00 06.
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return bytes + data;
}

// Division 96 at 500 ms a quarter: four quarter notes, 2,000 ms.
QByteArray fourQuarters()
{
    const QByteArray track =
        QByteArray::fromHex("00903c64""60803c00""00903e64""60803e00""00904064""60804000""00904164""60804100""00ff2f00");
    return chunk("MThd", QByteArray::fromHex("000000010060")) + chunk("MTrk", track);
}

// One 4/4 bar holding one whole note. With divisions at 1, a duration of 4 fills the four beats,
// and the single bar is why playBlobRoutes() expects a length of 1 for this score.
QByteArray musicXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Piano</part-name>"
        "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
        "<key><fifths>0</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time>"
        "<clef><sign>G</sign><line>2</line></clef></attributes>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>"
        "</measure></part></score-partwise>\n");
}

// Gets the native form of the score by loading the MusicXML into a TNotationSource and encoding it
// again, so the tests need no stored file in that format.
QByteArray nativeScore()
{
    // QBuffer works on the array it is given and makes no copy, so the bytes need a named variable
    // that lives as long as the device and the source reading it.
    QByteArray xml = musicXml();
    QBuffer device(&xml);
    device.open(QIODevice::ReadOnly);
    TNotationSource source(&device);
    TTaskResult result;
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The order matters: open() loads the score and encode() writes it. When open() fails, the ||
    // skips encode() and the message is that of the first failure.
    if (!source.open(&result) || !source.encode(&encoded, &result))
        qFatal("cannot encode the score: %s", qPrintable(result.fullMessage()));
    return encoded.data();
}

// Bytes that read up to a point, as a file on a failing disk does: every read past it fails.
class TFailingReads : public QBuffer
{
public:
    // A negative count of readable bytes means no limit, so the same class serves the conversions
    // that are meant to succeed.
    TFailingReads(QByteArray *bytes, qint64 readable)
        : QBuffer(bytes)
        , mReadable(readable)
    {
    }

protected:
    qint64 readData(char *data, qint64 length) override
    {
        if (mReadable < 0)
            return QBuffer::readData(data, length);
        // Reading stops at a position, not after a number of calls. With 44 readable bytes, a read
        // of 100 at position 0 returns 44 and the next returns -1. size() is not overridden and
        // still reports the whole buffer, so the data looks complete until it is read.
        if (pos() >= mReadable)
            return -1;
        return QBuffer::readData(data, std::min(length, mReadable - pos()));
    }

private:
    qint64 mReadable;
};

// Builds the message expected for unrecognised data, which quotes up to the first 20 bytes in hex.
// Shorter data is quoted whole: "abc" gives 616263.
QString unknownText(const QByteArray &bytes)
{
    return QStringLiteral("Unknown sound data starting with %1.").arg(QString::fromLatin1(bytes.left(20).toHex()));
}

// The content store of a session, in memory.
class TMemoryStore : public TContentFileStore
{
public:
    // The base class gets a default-constructed database, which has no connection. The overrides
    // below answer from mBlobs or return fixed values and do not use it.
    TMemoryStore()
        : TContentFileStore(QSqlDatabase())
    {
    }
    void put(const QUuid &uuid, const QByteArray &bytes) { mBlobs.insert(uuid, bytes); }
    // Answers at once from memory. An unknown id sets an error and returns false, leaving data as
    // it was; a known one fills data before reporting progress of 100.
    bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result) override
    {
        if (!mBlobs.contains(uuid)) {
            result.setError(QStringLiteral("no such file"), TErrorTypeNS::etGeneralError);
            return false;
        }
        data = mBlobs.value(uuid);
        Q_EMIT transferProgress(100);
        return true;
    }
    QString getBlobPublicURL(const QUuid &, int, int, TTaskResult &) override { return QString(); }
    bool loadBlobFromFile(QUuid &, QIODevice &, const QString &, TTaskResult &) override { return false; }
    bool deleteBlob(const QUuid &, TTaskResult &) override { return false; }
    void clearCache() override {}
    void invalidateBlob(const QUuid &) override {}
    bool fetchBlobs(const QSet<QUuid> &, TTaskResult &) override { return true; }
    qint64 cacheCost() override { return 0; }

private:
    QHash<QUuid, QByteArray> mBlobs;
};

// A source that fails to position itself, the way the test asks.
class TFailingSource : public TPcmSource
{
public:
    explicit TFailingSource(TErrorType errorType)
        : TPcmSource(nullptr, skRaw)
        , mErrorType(errorType)
    {
    }
    bool open(TTaskResult *) override { return true; }
    bool read(TTaskResult *) override { return false; }
    // Fails with the error type the test chose. For etEndOfData the main message is empty but the
    // detail is still set, so a caller that reported the detail would be caught by the test that
    // expects no text.
    bool seek(TTaskResult *result) override
    {
        result->setError(mErrorType == TErrorTypeNS::etEndOfData ? QString() : QStringLiteral("seek failed"),
                         mErrorType, QStringLiteral("past the end"));
        return false;
    }

private:
    TErrorType mErrorType;
};

// Closes the next message box that opens and keeps its title and text.
struct TBoxCatcher
{
    QString title;
    QString text;
    // Context object of the timer below. When the catcher is destroyed a pending callback is
    // dropped with it, so the lambda cannot run with a dangling this.
    QObject guard;

    // Must be called before the code that opens the box, because a modal box blocks its caller.
    // The timer then fires inside the box's own event loop, where the box can be read and closed.
    void arm()
    {
        QTimer::singleShot(0, &guard, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                // No message box is active yet, so it tries again on the next pass of the event
                // loop. This repeats until a box appears or the catcher goes.
                arm();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            box->done(QMessageBox::Ok);
        });
    }
};

// Frames up to the last one that is not silent, of interleaved 16-bit frames.
qsizetype soundingFrames(const QByteArray &bytes, int channels)
{
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    // Walks backwards over samples, not frames, so a frame counts when any of its channels sounds.
    // In stereo, a last non-zero sample at index 7 gives 7 / 2 + 1 = 4 frames. Empty or silent
    // data gives 0.
    for (qsizetype i = bytes.size() / 2 - 1; i >= 0; --i) {
        if (samples[i] != 0)
            return i / channels + 1;
    }
    return 0;
}

// Carries out pending deleteLater() calls at once. A test slot has not returned to the event loop
// that would normally do this, so checks that an object is gone need this call first.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the slots in the order declared here and calls a slot's _data() partner first to
// fill its table. What init() does not reset, such as the MIDI hub and the flag that inputs are
// required, has to be put back by the test that changes it.
class TAudioSystemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void installedHubIsOwned();
    void sourceChosenByFirstBytes_data();
    void sourceChosenByFirstBytes();
    void sourceLeavesDevicePosition();
    void sourceOutlivesItsRecord();
    void playBlobRoutes_data();
    void playBlobRoutes();
    void emptyBlobLeavesPlayAlone();
    void endOfDataIsNoFailure_data();
    void endOfDataIsNoFailure();
    void blobSourceGoesWhenNothingPlaysIt_data();
    void blobSourceGoesWhenNothingPlaysIt();
    void waveOutputChosenByName_data();
    void waveOutputChosenByName();
    void waveOutputErrors();
    void preparedExtractPlaysItsRange();
    void preparedMidiExtractStartsAtItsRange();
    void extractPlaysItsRange_data();
    void extractPlaysItsRange();
    void sourceWithoutParentGoesWithItsExtract();
    void extractFetchFailure();
    void pauseResumeStop();
    void waveVolume();
    void secondaryPlayNeedsOpenedOutput();
    void convertMedia_data();
    void convertMedia();
    void playRecording_data();
    void playRecording();
    void stopAllStopsInputsWhenRequired_data();
    void stopAllStopsInputsWhenRequired();

private:
    // Wraps bytes as a file in the store and returns an extract of it from startPos to endPos,
    // both in milliseconds for wave and MIDI data.
    QSharedPointer<TContentExtract> extractOf(const QByteArray &bytes, int startPos, int endPos);
    // Plays as fast as the outputs take frames.
    std::unique_ptr<TWaveSystemNull> mFastSystem;
    // Plays only as the test steps the clock.
    TManualWaveClock mClock;
    // Declared after mClock because it holds the clock's address: members are destroyed in reverse
    // order, so the clock is still there when this system goes.
    std::unique_ptr<TWaveSystemNull> mSteppedSystem;
    TMidiOutputRecorder mMidiOutput{ QStringLiteral("recorder") };
    TMemoryStore *mStore = nullptr;
    // Keeps a reference to the files made by extractOf() for as long as the test object lives.
    QList<QSharedPointer<TContentFile>> mFiles;
};

void TAudioSystemTest::initTestCase()
{
    // The audio system obtains its notation sources through this factory. The rows that expect a
    // TNotationSource depend on it, so it is set before any test runs.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    // Inputs come first, then outputs. The order of the outputs matters: "Speakers" is the device
    // expected when none is named, and several tests read outputs().at(0) on that assumption.
    mFastSystem = std::make_unique<TWaveSystemNull>(QStringList{ QStringLiteral("Microphone") },
                                                    QStringList{ QStringLiteral("Speakers"), QStringLiteral("Headset") });
    // No test here advances the clock, so a play started on this system stays in progress until
    // something stops it. Checks made during a play therefore do not depend on timing.
    mSteppedSystem = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{ QStringLiteral("Speakers") }, &mClock);
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
    mStore = new TMemoryStore;
    TContentFileStore::setGlobal(mStore);
}

void TAudioSystemTest::init()
{
    TAudioSystem *system = TAudioSystem::instance();
    system->setWaveSystem(mFastSystem.get());
    system->settings() = TAudioSettings();
    // The outputs live as long as the whole run. Without clearing them, the frames counted in one
    // test could include sound played by an earlier one.
    for (TWaveOutput *output : mFastSystem->outputs())
        static_cast<TWaveOutputNull *>(output)->clearPlayed();
}

void TAudioSystemTest::cleanup()
{
    // Stopping comes first because it is what releases the source of a blob still playing; the
    // deferred deletions then remove it before the next test starts.
    TAudioSystem::instance()->stopAll();
    runDeferredDeletes();
}

QSharedPointer<TContentExtract> TAudioSystemTest::extractOf(const QByteArray &bytes, int startPos, int endPos)
{
    // A fresh id for each file keeps extracts of the same bytes apart in the store.
    auto file = QSharedPointer<TContentFile>::create();
    file->uuid = QUuid::createUuid();
    mStore->put(file->uuid, bytes);
    mFiles.append(file);
    auto extract = QSharedPointer<TContentExtract>::create();
    extract->file = file;
    extract->startPos = startPos;
    extract->endPos = endPos;
    return extract;
}

// Tests put a recording hub in the program's place; each one they install replaces and
// deletes the one before, and the same hub installed twice stays alive.
void TAudioSystemTest::installedHubIsOwned()
{
    TAudioSystem *system = TAudioSystem::instance();
    QCOMPARE(system->midiHub()->objectName(), QStringLiteral("MidiHub"));
    QCOMPARE(system->midiPlay()->objectName(), QStringLiteral("midiplay"));

    // A QPointer turns null when its object is deleted, so the test can see a hub go without
    // touching freed memory.
    QPointer<TMidiHubRecorder> first = new TMidiHubRecorder;
    system->setMidiHub(first);
    QCOMPARE(system->midiHub(), first.data());
    QCOMPARE(first->parent(), system);
    QCOMPARE(first->objectName(), QStringLiteral("MidiHub"));

    // Installing the current hub again must not run the step that deletes the previous one, or the
    // system would be left holding a deleted object.
    system->setMidiHub(first);
    QVERIFY(!first.isNull());

    QPointer<TMidiHubRecorder> second = new TMidiHubRecorder;
    system->setMidiHub(second);
    QVERIFY(first.isNull());
    QCOMPARE(system->midiHub(), second.data());

    // The calls go through the system's own accessor, which shows that the replacement receives
    // them, in order and with their values.
    system->midiHub()->setTempo(72);
    system->midiHub()->setMuteScreenInstruments(false);
    const QList<TMidiHubRecorder::Call> expected = { { "setTempo", 72 }, { "setMuteScreenInstruments", false } };
    QCOMPARE(second->calls(), expected);

    // Null is accepted: the hub before it is deleted and none takes its place.
    system->setMidiHub(nullptr);
    QVERIFY(second.isNull());
    QCOMPARE(system->midiHub(), nullptr);
    // Later tests use the system's hub, so a plain one is installed before leaving. The system
    // owns it from here.
    system->setMidiHub(new TMidiHub);
}

void TAudioSystemTest::sourceChosenByFirstBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("className"); // empty: no source
    QTest::addColumn<QString>("error");

    QTest::newRow("WAV") << fixture("tone.wav") << QByteArray("TWaveSource") << QString();
    QTest::newRow("Ogg Vorbis") << fixture("tone.ogg") << QByteArray("TOggVorbisSource") << QString();
    QTest::newRow("Ogg Opus") << fixture("tone.opus") << QByteArray("TOpusSource") << QString();
    QTest::newRow("MP3") << fixture("tone.mp3") << QByteArray("TMediaFoundationSource") << QString();
    QTest::newRow("standard MIDI file") << fourQuarters() << QByteArray("TMidiSource") << QString();
    QTest::newRow("native notation") << nativeScore() << QByteArray("TNotationSource") << QString();
    // Only the signature is real, and the class is still expected, so the choice does not need a
    // readable archive. The space after \x04 also ends the hex escape, which would otherwise take
    // in any hex digits that followed.
    QTest::newRow("zip signature") << QByteArray("PK\x03\x04 rest of an archive") << QByteArray("TNotationSource")
                                   << QString();
    QTest::newRow("MusicXML") << musicXml() << QByteArray("TNotationSource") << QString();
    // Writes a byte order mark and changes the encoding named in the XML declaration to match.
    // Recognition has to cope with text in which the characters are two bytes wide.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray wide = utf16.encode(QString::fromUtf8(musicXml()).replace(QStringLiteral("UTF-8"),
                                                                               QStringLiteral("UTF-16")));
    QTest::newRow("MusicXML in UTF-16") << wide << QByteArray("TNotationSource") << QString();
    QTest::newRow("notation root") << QByteArray("<?xml version=\"1.0\"?>\n<notation/>")
                                   << QByteArray("TNotationSource") << QString();
    const QByteArray otherXml("<?xml version=\"1.0\"?>\n<playlist><item/></playlist>");
    // An XML declaration is not enough: the root element decides, and a root that belongs to no
    // known format is refused with the start of the data quoted.
    QTest::newRow("XML of another root") << otherXml << QByteArray() << unknownText(otherXml);
    QTest::newRow("short text") << QByteArray("abc") << QByteArray() << QStringLiteral(
        "Unknown sound data starting with 616263.");
}

void TAudioSystemTest::sourceChosenByFirstBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, className);
    QFETCH(QString, error);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // Declared after the device so that it is destroyed first. The source is its child and goes
    // with it, while the buffer it reads from still exists.
    QObject parent;
    TTaskResult result;
    TMediaSource *source = TAudioSystem::createMediaSource(result, &device, &parent);
    // Rows without a class name expect refusal: a null source, the exact message and a general
    // error.
    if (className.isEmpty()) {
        QCOMPARE(source, nullptr);
        QCOMPARE(result.message(), error);
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
        return;
    }
    QVERIFY2(source, qPrintable(result.fullMessage()));
    QVERIFY(result.isOk());
    QCOMPARE(QByteArray(source->metaObject()->className()), className);
    QCOMPARE(source->parent(), &parent);
    QCOMPARE(source->device(), &device);
}

// Data that starts inside a larger device is recognised there, and the device is left at
// its start for the source.
void TAudioSystemTest::sourceLeavesDevicePosition()
{
    QByteArray bytes = QByteArray("junk") + fourQuarters();
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // Skips the four bytes of "junk", so the MIDI header starts at position 4.
    device.seek(4);
    TTaskResult result;
    // Made without a parent, so the test owns the source; being declared after the device, it is
    // deleted before it.
    std::unique_ptr<TMediaSource> source(TAudioSystem::createMediaSource(result, &device, nullptr));
    QVERIFY(qobject_cast<TMidiSource *>(source.get()));
    // The bytes looked at for recognition must be put back. A source starting further on would
    // miss the header.
    QCOMPARE(device.pos(), 4);
}

// The record holds the data; the source belongs to its parent and finds its data gone once
// the record is.
void TAudioSystemTest::sourceOutlivesItsRecord()
{
    // Declared before the record so that it outlives it; the sources are its children.
    QObject owner;
    TTaskResult result;
    auto record = QSharedPointer<TPreparedExtract>::create();
    QVERIFY(record->load(result, fixture("short.wav"), &owner));
    QPointer<TMediaSource> source = record->source.data();
    QVERIFY(source->open(&result));
    QVERIFY(source->read(&result));

    // This is the record's own reset(): it empties the data, closes the buffer and forgets the
    // source, but does not delete the source, which belongs to owner.
    record->reset();
    QVERIFY(record->data.isEmpty());
    QVERIFY(!record->buffer.isOpen());
    QVERIFY(!record->source);
    QVERIFY(source);

    QVERIFY(record->load(result, fixture("short.wav"), &owner));
    // Unlike record->reset() above, this drops the shared pointer and destroys the record itself.
    record.reset();
    QVERIFY(source);
    // The second load() made a second source without removing the first, so the owner has two. The
    // variable still refers to the first one.
    QCOMPARE(owner.children().size(), 2);
    // The source must notice that its device is gone and fail with a message instead of reading
    // through a dangling pointer.
    QVERIFY(!source->read(&result));
    QCOMPARE(result.message(), QStringLiteral("Source device has disappeared."));
}

void TAudioSystemTest::playBlobRoutes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("onMidi");
    QTest::addColumn<bool>("onWave");
    // What the length means depends on the data: milliseconds for WAV and MIDI, bars for notation.
    // The row with unknown data expects -1, the value the test starts with.
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("message");

    QTest::newRow("WAV") << fixture("tone.wav") << false << true << 2000 << QString();
    QTest::newRow("MIDI") << fourQuarters() << true << false << 2000 << QString();
    QTest::newRow("notation") << musicXml() << true << false << 1 << QString(); // one bar
    QTest::newRow("unknown") << QByteArray("abc") << false << false << -1
                             << QStringLiteral("Unknown sound data starting with 616263.");
}

void TAudioSystemTest::playBlobRoutes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, onMidi);
    QFETCH(bool, onWave);
    QFETCH(int, duration);
    QFETCH(QString, message);
    TAudioSystem *system = TAudioSystem::instance();
    // On the stepped system a wave play cannot finish between playBlob() and the checks below.
    system->setWaveSystem(mSteppedSystem.get());
    int length = -1;
    QCOMPARE(system->playBlob(bytes, &length), message);
    QCOMPARE(length, duration);
    QCOMPARE(system->midiPlay()->isPlaying(), onMidi);
    QCOMPARE(system->isWavePlaying(), onWave);
    QCOMPARE(system->isPlaying(), onMidi || onWave);
    if (onWave)
        QCOMPARE(system->waveOutput(), mSteppedSystem->outputs().at(0));
    // A record holding the bytes is expected in every row, including the one whose data is not
    // recognised and does not play.
    QVERIFY(system->preparedExtract());
    QCOMPARE(system->preparedExtract()->data, bytes);
}

void TAudioSystemTest::emptyBlobLeavesPlayAlone()
{
    TAudioSystem *system = TAudioSystem::instance();
    system->setWaveSystem(mSteppedSystem.get());
    QCOMPARE(system->playBlob(fixture("tone.wav")), QString());
    // Holds the record itself, so the comparison at the end shows that it is the same object and
    // not an equal one made anew.
    const QSharedPointer<TPreparedExtract> playing = system->preparedExtract();
    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);

    // Empty data must be refused before the current play is touched: no stop signal, and the
    // earlier record stays in place.
    QCOMPARE(system->playBlob(QByteArray()), QStringLiteral("Sound data is empty."));
    QVERIFY(system->isWavePlaying());
    QVERIFY(stopped.isEmpty());
    QCOMPARE(system->preparedExtract(), playing);
}

void TAudioSystemTest::endOfDataIsNoFailure_data()
{
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");
    QTest::newRow("read past the end") << int(TErrorTypeNS::etEndOfData) << QString();
    QTest::newRow("other failure") << int(TErrorTypeNS::etGeneralError)
                                   << QStringLiteral("seek failed\n\npast the end");
}

void TAudioSystemTest::endOfDataIsNoFailure()
{
    QFETCH(int, errorType);
    QFETCH(QString, message);
    // The braces are needed. With parentheses this line would declare a function taking a
    // parameter named errorType.
    TFailingSource source{ TErrorType(errorType) };
    QCOMPARE(TAudioSystem::instance()->playPCM(&source), message);
    // Having no source at all also counts as nothing to report.
    QCOMPARE(TAudioSystem::instance()->playPCM(nullptr), QString());
}

// A source that playBlob builds is deleted once its play has ended or been stopped, so that
// decoders do not pile up from play to play; its record stays.
void TAudioSystemTest::blobSourceGoesWhenNothingPlaysIt_data()
{
    QTest::addColumn<bool>("playToEnd");
    QTest::newRow("stopped") << false;
    QTest::newRow("played to its end") << true;
}

void TAudioSystemTest::blobSourceGoesWhenNothingPlaysIt()
{
    QFETCH(bool, playToEnd);
    TAudioSystem *system = TAudioSystem::instance();
    // The fast system lets the play reach its end by itself; the stepped one keeps it going until
    // stopWavePlay().
    system->setWaveSystem(playToEnd ? mFastSystem.get() : mSteppedSystem.get());
    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);
    QCOMPARE(system->playBlob(fixture("short.wav")), QString());
    QPointer<TMediaSource> source = system->preparedExtract()->source.data();
    QVERIFY(source);

    if (playToEnd) {
        QVERIFY(stopped.wait());
        // The signal's argument tells the two endings apart: false when the sound ran out, true
        // when it was stopped.
        QCOMPARE(stopped.last().at(0).toBool(), false);
        const auto *output = static_cast<TWaveOutputNull *>(mFastSystem->outputs().at(0));
        // Half a second at 44,100 frames a second is 22,050 frames, give or take one.
        QVERIFY(qAbs(soundingFrames(output->playedBytes(), 2) - 22050) <= 1); // half a second
    } else {
        system->stopWavePlay();
        // One pass of the event loop, so that a stop signal delivered through the queue is counted
        // too.
        QCoreApplication::processEvents();
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped.last().at(0).toBool(), true);
        QCOMPARE(system->waveOutput(), nullptr);
    }
    // The source is released with a deferred deletion, so it is gone only after this call. The
    // record outlives it.
    runDeferredDeletes();
    QVERIFY(source.isNull());
    QVERIFY(system->preparedExtract());
}

void TAudioSystemTest::waveOutputChosenByName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("named device") << QStringLiteral("Headset") << QStringLiteral("Headset");
    QTest::newRow("device gone: the default") << QStringLiteral("USB speakers") << QStringLiteral("Speakers");
    QTest::newRow("none named: the default") << QString() << QStringLiteral("Speakers");
}

void TAudioSystemTest::waveOutputChosenByName()
{
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    TAudioSystem *system = TAudioSystem::instance();
    system->settings().currentWaveOutputDevice = current;
    TTaskResult result;
    QVERIFY(system->initWaveSystem(result));
    QCOMPARE(system->waveOutput()->name(), chosen);

    // A change of the current device makes the next play choose again.
    system->settings().currentWaveOutputDevice = QStringLiteral("Headset");
    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);
    QVERIFY(system->initWaveSystem(result));
    QCOMPARE(system->waveOutput()->name(), QStringLiteral("Headset"));
    // Going from "Speakers" to "Headset" closes the output in use and gives one stop signal,
    // though nothing was playing. When "Headset" was already chosen nothing changes and no signal
    // comes. There is no wait, so the signal has to arrive during initWaveSystem().
    QCOMPARE(stopped.size(), chosen == QLatin1String("Headset") ? 0 : 1);
}

void TAudioSystemTest::waveOutputErrors()
{
    TAudioSystem *system = TAudioSystem::instance();
    // A wave system that exists but has no devices, which must give a different message from
    // having no wave system at all.
    TWaveSystemNull silent({}, {});
    system->setWaveSystem(&silent);
    TTaskResult result;
    QVERIFY(!system->initWaveSystem(result));
    QCOMPARE(result.message(), QStringLiteral("Error: No output devices."));
    QCOMPARE(system->playBlob(fixture("short.wav")), QStringLiteral("Error: No output devices."));
    // Without an output there is no volume to read, and 0 is expected.
    QCOMPARE(system->waveOutVolume(), 0);

    // This also detaches the local system before it goes out of scope at the end of the test.
    system->setWaveSystem(nullptr);
    result.clear();
    QVERIFY(!system->initWaveSystem(result));
    QCOMPARE(result.message(), QStringLiteral("Unable to initialise wave system."));
    QCOMPARE(system->openWaveOutput(), QStringLiteral("Unable to initialise wave system."));
    system->setWaveSystem(mFastSystem.get());
}

// Prepared with its wave output, an extract only starts the device when it is played, and
// then plays its range.
void TAudioSystemTest::preparedExtractPlaysItsRange()
{
    TAudioSystem *system = TAudioSystem::instance();
    QSharedPointer<TContentExtract> extract = extractOf(fixture("tone.wav"), 500, 1500);
    TTaskResult result;
    QSharedPointer<TPreparedExtract> prepared = system->prepareExtract(result, extract, nullptr, true);
    QVERIFY2(prepared, qPrintable(result.fullMessage()));
    QCOMPARE(system->preparedExtract(), prepared);
    auto *source = qobject_cast<TPcmSource *>(prepared->source.data());
    QVERIFY(source);
    QCOMPARE(source->startPos(), 500);
    QCOMPARE(source->endPos(), 1500);
    auto *output = static_cast<TWaveOutputNull *>(system->waveOutput());
    QVERIFY(output);
    QVERIFY(output->isOpen());
    // Preparing opens the device without starting it, so no sound may have reached the output yet.
    QVERIFY(!output->isPlaying());
    QCOMPARE(soundingFrames(output->playedBytes(), 2), 0);

    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);
    QVERIFY(system->playPreparedExtract(result, prepared, true));
    QVERIFY(stopped.wait());
    // 500 to 1,500 ms is 1,000 ms, or 44,100 frames.
    QVERIFY(qAbs(soundingFrames(output->playedBytes(), 2) - 44100) <= 1); // one second
    // A source of a prepared extract belongs to its parent, not to the audio system.
    runDeferredDeletes();
    QVERIFY(prepared->source);
}

void TAudioSystemTest::preparedMidiExtractStartsAtItsRange()
{
    TAudioSystem *system = TAudioSystem::instance();
    QSharedPointer<TContentExtract> extract = extractOf(fourQuarters(), 600, 0);
    TTaskResult result;
    QSharedPointer<TPreparedExtract> prepared = system->prepareExtract(result, extract, nullptr, true);
    QVERIFY(prepared);
    QVERIFY(qobject_cast<TMidiSource *>(prepared->source.data()));
    QVERIFY(!system->midiPlay()->isPlaying());
    QVERIFY(system->playPreparedExtract(result, prepared, false));
    QVERIFY(system->midiPlay()->isPlaying());
    // Each of the four notes gives a note on and a note off. Events 0 to 3 fall at 0, 500, 500 and
    // 1,000 ms, so the first one not before 600 ms has index 3.
    QCOMPARE(system->midiPlay()->playIndex(), 3); // the first event at or after 600 ms
    // The same extract is played again while its first play is still running, which must succeed
    // as well.
    QCOMPARE(system->playExtract(extract, nullptr), QString());
    QVERIFY(system->midiPlay()->isPlaying());
}

void TAudioSystemTest::extractPlaysItsRange_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("startPos");
    QTest::addColumn<int>("endPos");
    QTest::addColumn<int>("frames"); // sounding frames at 44.1 kHz; -1: plays as MIDI

    // One second of each format, cut from the middle, so both the seek to the start and the stop
    // at the end are exercised.
    QTest::newRow("WAV") << fixture("tone.wav") << 500 << 1500 << 44100;
    QTest::newRow("Ogg Vorbis") << fixture("tone.ogg") << 500 << 1500 << 44100;
    QTest::newRow("MP3") << fixture("tone.mp3") << 500 << 1500 << 44100;
    QTest::newRow("MIDI") << fourQuarters() << 500 << 1500 << -1;
    QTest::newRow("notation") << nativeScore() << 0 << 0 << -1; // the whole score
}

// A prepared extract whose source was made without a parent owns it: the source goes with
// the extract instead of outliving the buffer it reads.
void TAudioSystemTest::sourceWithoutParentGoesWithItsExtract()
{
    auto prepared = std::make_unique<TPreparedExtract>();
    TTaskResult result;
    QVERIFY2(prepared->load(result, fixture(QStringLiteral("tone.wav")), nullptr), qPrintable(result.fullMessage()));
    const QPointer<TMediaSource> source = prepared->source;
    QVERIFY(source);
    // Destroying the record must delete the source too, as no parent would do it.
    prepared.reset();
    QVERIFY(source.isNull());
}

// An extract of each kind of file in the store plays from its start to its end.
void TAudioSystemTest::extractPlaysItsRange()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, startPos);
    QFETCH(int, endPos);
    QFETCH(int, frames);
    TAudioSystem *system = TAudioSystem::instance();
    QSharedPointer<TContentExtract> extract = extractOf(bytes, startPos, endPos);
    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);
    QCOMPARE(system->playExtract(extract, nullptr), QString());
    QVERIFY(system->preparedExtract());
    TMediaSource *source = system->preparedExtract()->source;
    QCOMPARE(source->startPos(), startPos);
    QCOMPARE(source->endPos(), endPos);
    // MIDI and notation produce no wave frames, so these rows end with a check that the MIDI
    // player runs and the wave output does not.
    if (frames < 0) {
        QVERIFY(system->midiPlay()->isPlaying());
        QVERIFY(!system->isWavePlaying());
        return;
    }
    QVERIFY(stopped.wait());
    const auto *output = static_cast<TWaveOutputNull *>(mFastSystem->outputs().at(0));
    const qsizetype played = soundingFrames(output->playedBytes(), 2);
    // One percent is 441 frames here, or 10 ms. It leaves room for the lossy formats, whose
    // decoded sound need not begin and end on the exact sample.
    QVERIFY2(qAbs(played - frames) <= frames / 100, qPrintable(QString::number(played)));
}

void TAudioSystemTest::extractFetchFailure()
{
    TAudioSystem *system = TAudioSystem::instance();
    TTaskResult result;
    // Nothing prepared plays nothing, and that is no failure.
    QVERIFY(system->playPreparedExtract(result, nullptr, false));
    QVERIFY(!system->isPlaying());
    // An extract without a file leaves nothing to fetch, so preparing must fail with an error and
    // leave no prepared extract behind.
    auto orphan = QSharedPointer<TContentExtract>::create();
    QVERIFY(!system->prepareExtract(result, orphan, nullptr, false));
    QVERIFY(!result.isOk());
    QCOMPARE(system->preparedExtract(), nullptr);
    QVERIFY(!system->playExtract(orphan, nullptr).isEmpty());
}

void TAudioSystemTest::pauseResumeStop()
{
    TAudioSystem *system = TAudioSystem::instance();
    system->setWaveSystem(mSteppedSystem.get());
    // With nothing playing there is nothing to pause or resume, and both calls say so by returning
    // false.
    QVERIFY(!system->pausePlay());
    QVERIFY(!system->resumePlay());

    QCOMPARE(system->playBlob(fixture("tone.wav")), QString());
    QVERIFY(system->pausePlay());
    QVERIFY(system->isPaused());
    // A paused play still counts as playing; isPaused() is what tells the two states apart.
    QVERIFY(system->isPlaying());
    QVERIFY(system->resumePlay());
    QVERIFY(!system->isPaused());

    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);
    system->stopAll();
    QCoreApplication::processEvents();
    // stopAll() must report the end of the wave play exactly once.
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!system->isPlaying());
    QVERIFY(!system->pausePlay());

    // MIDI takes the transport first.
    QCOMPARE(system->playBlob(fourQuarters()), QString());
    QVERIFY(system->pausePlay());
    QVERIFY(system->midiPlay()->isPaused());
    QVERIFY(system->isPaused());
    QVERIFY(system->resumePlay());
    QVERIFY(!system->midiPlay()->isPaused());
}

void TAudioSystemTest::waveVolume()
{
    TAudioSystem *system = TAudioSystem::instance();
    system->settings().currentWaveOutputDevice = QStringLiteral("Headset");
    QSignalSpy changed(system, &TAudioSystem::waveOutVolumeChangedEvent);
    QCOMPARE(system->waveOutVolume(), 100);
    // The second argument says whether the volume is also kept in the settings. Here it is not, so
    // the stored volumes stay empty although the output has changed.
    system->setWaveOutVolume(40, false);
    QCOMPARE(system->waveOutVolume(), 40);
    QVERIFY(system->settings().soundOutputVolumes.isEmpty());
    system->setWaveOutVolume(35, true);
    QCOMPARE(system->waveOutVolume(), 35);
    // The stored volume is filed under the device name. The default of -1 makes a missing entry
    // differ from any real volume.
    QCOMPARE(system->settings().soundOutputVolumes.value(QStringLiteral("Headset"), -1), 35);
    // Both changes are announced, whether stored or not.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 35);
}

// A second sound beside the first plays on the output's second channel, which opening the
// wave output prepares.
void TAudioSystemTest::secondaryPlayNeedsOpenedOutput()
{
    TAudioSystem *system = TAudioSystem::instance();
    system->settings().currentWaveOutputDevice = QStringLiteral("Headset");
    // The third argument asks for the second channel. Without an opened output the call fails with
    // a message and does not fall back to the main channel.
    QCOMPARE(system->playBlob(fixture("short.wav"), nullptr, true), QStringLiteral("Secondary has not been prepared."));

    QCOMPARE(system->openWaveOutput(), QString());
    TWaveOutput *secondary = system->waveOutput()->secondary();
    QVERIFY(secondary);
    QSignalSpy progress(secondary, &TWaveOutput::playProgress);
    QCOMPARE(system->playBlob(fixture("short.wav"), nullptr, true), QString());
    // The sound must go to the second channel alone. The main one stays idle, so its progress
    // cannot tell when the sound ends and the spy watches the secondary output.
    QVERIFY(!system->waveOutput()->isPlaying());
    // Progress signals keep coming during the play, so this loops until one carries ptFinished as
    // its second argument. If none arrives in time, wait() returns false and the check ends the
    // test, so the loop cannot hang.
    while (progress.isEmpty() || progress.last().at(1).toInt() != TWaveOutput::ptFinished)
        QVERIFY(progress.wait());
    QVERIFY(qAbs(soundingFrames(static_cast<TWaveOutputNull *>(secondary)->playedBytes(), 2) - 22050) <= 1);
}

void TAudioSystemTest::convertMedia_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withOutput");
    QTest::addColumn<bool>("keepExtract");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("endPos");
    QTest::addColumn<qint64>("readable"); // bytes before reads fail; -1: all
    QTest::addColumn<QString>("message");

    QTest::newRow("WAV to Opus") << fixture("tone.wav") << true << false << true << 2000 << qint64(-1) << QString();
    // An endPos of 77 is the value set before the conversion and means the extract was left alone:
    // because the caller asked to keep it, as here, or because the data was not recognised.
    QTest::newRow("WAV, extract kept") << fixture("tone.wav") << true << true << true << 77 << qint64(-1) << QString();
    // Without an output device nothing is encoded, but the extract still takes the length of the
    // sound, 500 ms.
    QTest::newRow("length only") << fixture("short.wav") << false << false << true << 500 << qint64(-1) << QString();
    QTest::newRow("unknown data") << QByteArray("abc") << true << false << false << 77 << qint64(-1)
                                  << unknownText("abc");
    // The header opens the source and the extract takes its length; no sample can be read.
    QTest::newRow("WAV whose samples cannot be read")
        << fixture("tone.wav") << true << false << false << 2000 << qint64(44)
        << QStringLiteral("Unable to read the sound to convert.\n\nNo more data bytes to read");
}

void TAudioSystemTest::convertMedia()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withOutput);
    QFETCH(bool, keepExtract);
    QFETCH(bool, ok);
    QFETCH(int, endPos);
    QFETCH(qint64, readable);
    QFETCH(QString, message);
    auto extract = QSharedPointer<TContentExtract>::create();
    // An arbitrary value that no fixture's length matches, so the test can tell an extract that
    // was updated from one that was not.
    extract->endPos = 77;
    TFailingReads input(&bytes, readable);
    input.open(QIODevice::ReadOnly);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    // Declared after the devices, so objects parented to it would be destroyed before the devices
    // they use.
    QObject owner;
    TTaskResult result;
    QCOMPARE(TAudioSystem::convertMedia(&owner, result, extract, &input, withOutput ? &output : nullptr, nullptr,
                                        keepExtract),
             ok);
    QCOMPARE(result.isOk(), ok);
    QCOMPARE(result.fullMessage(), message);
    QCOMPARE(extract->endPos, endPos);
    // The output starts with an Ogg page exactly when a conversion succeeds with somewhere to
    // write. The Opus header is then looked for inside it.
    QCOMPARE(output.data().startsWith("OggS"), ok && withOutput);
    if (ok && withOutput)
        QVERIFY(output.data().contains("OpusHead"));
    // Objects the conversion created under the owner must be gone afterwards, on failure as well
    // as on success.
    runDeferredDeletes();
    QVERIFY(owner.children().isEmpty());
}

void TAudioSystemTest::playRecording_data()
{
    QTest::addColumn<bool>("withInput");
    QTest::addColumn<int>("recordedFrames"); // -1: nothing recorded
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("box");

    QTest::newRow("no recorder") << false << -1 << false << QStringLiteral("Cannot open recorder");
    // Having nothing recorded is no error: the call succeeds, shows no box and plays nothing.
    QTest::newRow("nothing recorded yet") << true << -1 << true << QString();
    QTest::newRow("a quarter of a second") << true << 11025 << true << QString();
}

void TAudioSystemTest::playRecording()
{
    QFETCH(bool, withInput);
    QFETCH(int, recordedFrames);
    QFETCH(bool, ok);
    QFETCH(QString, box);
    TAudioSystem *system = TAudioSystem::instance();
    // A new hub for each row, so that no recorder or input carries over from the row before. The
    // system takes ownership.
    auto *hub = new TMidiHub;
    system->setMidiHub(hub);
    if (withInput)
        hub->setWaveIn(mFastSystem->inputs().at(0));
    if (recordedFrames >= 0) {
        TWaveRecorder *recorder = hub->waveRecorder();
        QVERIFY(recorder);
        TWaveMono samples(recordedFrames);
        for (int i = 0; i < recordedFrames; ++i)
            samples[i] = 0.5f * float(std::sin(i * 0.05));
        // The sine could end on a value that rounds to zero in 16 bits, and soundingFrames() would
        // then miss the last frame. A loud last sample makes the exact count below possible.
        samples[recordedFrames - 1] = 0.5f;
        // Stands in for the input device by making its three calls in their order: start with the
        // sample rate, deliver the samples, finish. 11,025 samples at 44,100 a second are a
        // quarter of a second.
        recorder->onBufferingStarted(44100);
        recorder->onBufferIn(samples);
        recorder->onBufferingFinished();
        QVERIFY(system->recording());
    }

    TBoxCatcher catcher;
    // Armed before the call, because playRecording() does not return until the box it shows has
    // been closed.
    if (!box.isEmpty())
        catcher.arm();
    QSignalSpy stopped(system, &TAudioSystem::wavePlayStopped);
    QCOMPARE(system->playRecording(nullptr), ok);
    QCOMPARE(catcher.text, box);
    if (!box.isEmpty())
        QCOMPARE(catcher.title, QStringLiteral("Unable to play recording"));
    // The other rows play nothing, so waiting for a stop signal there would only time out.
    if (recordedFrames >= 0) {
        QVERIFY(stopped.wait());
        const auto *output = static_cast<TWaveOutputNull *>(mFastSystem->outputs().at(0));
        // Counted with one channel, since the recording is mono, and exact because of the loud
        // last sample.
        QCOMPARE(soundingFrames(output->playedBytes(), 1), recordedFrames);
    }
    system->setMidiHub(new TMidiHub);
}

// The generic drill runs the microphone itself: while it says so, stopping all sound
// leaves the inputs alone.
void TAudioSystemTest::stopAllStopsInputsWhenRequired_data()
{
    QTest::addColumn<bool>("required");
    QTest::newRow("inputs required") << true;
    QTest::newRow("inputs run by a drill") << false;
}

void TAudioSystemTest::stopAllStopsInputsWhenRequired()
{
    QFETCH(bool, required);
    TAudioSystem *system = TAudioSystem::instance();
    TMidiHub *hub = system->midiHub();
    QVERIFY(hub);
    hub->setWaveIn(mFastSystem->inputs().at(0));
    hub->setWaveInOpen(true);
    QVERIFY2(hub->waveInError().isEmpty(), qPrintable(hub->waveInError()));
    QVERIFY(hub->waveInOpen());
    system->setWaveInRequired(required);
    system->stopAll();
    // With inputs required, stopAll() closes the microphone; with the flag off, it stays open.
    QCOMPARE(hub->waveInOpen(), !required);
    // Turns the requirement back on, so the second stopAll() closes the input in both rows. It
    // also leaves the shared system in that state for whatever runs next.
    system->requireWaveIn();
    QVERIFY(system->waveInRequired());
    system->stopAll();
    QVERIFY(!hub->waveInOpen());
    // The input belongs to mFastSystem and not to the hub, so the hub lets go of it before the
    // test ends.
    hub->setWaveIn(nullptr);
}

// Since this program uses widgets, the macro creates a QApplication, which the message box test
// needs. The moc output is included below because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(TAudioSystemTest)
#include "tst_audio_system.moc"
