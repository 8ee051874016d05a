/*
 * Drives the recording side of the generic drill form: button states, duration texts, the start of
 * a recording around the question's playback, the time limit, review, MP3 conversion, and upload
 * and download of the recorded answer. A form test builds a question in the shared library, starts
 * a FormRun on it, sets state or clicks, then reads the widgets, the hub recorder and the caught
 * message boxes. The microphone is a generated sine paced by clocks the tests step. Transfers go
 * through mRunner to a local peer process whose attachment store setStore() switches between
 * working and failing. initTestCase() lends members of the test object to the global audio system,
 * so cleanupTestCase() has to take them back before they are destroyed.
 */
#include "../support/generic_drill_form_fixture.h"
#include "cloud_peer_fixture.h"

#include "application/course_runner/course_runner.h"
#include "content/files/content_file_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/drill_settings.h"
#include "core/resources/search_paths.h"
#include "message_box_catcher.h"
#include "sound/audio/audio_system.h"
#include "sound/media/pcm_source.h"
#include "sound/media/raw_source.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/play_controls.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "topics/generic_drill/recording_mp3.h"
#include "widget/drill/drill_button_box.h"
#include "recorded_playback.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;
using RecordingState = TGenericDrillForm::RecordingState;
using PlayEvent = TGenericDrillForm::PlayEvent;
using PlayState = TGenericDrillForm::PlayState;
using DrillType = TDrill::RecordParams::DrillType;

namespace {

// The sine, the block count in feedMicrophone() and the conversion rows all use this rate. It has
// to agree with the rate at which mMicrophone delivers, or feedMicrophone() waits for the wrong
// number of blocks.
constexpr int kRate = 44100;

// Questions play at once unless a test arms the delay itself.
TDrillSettings testSettings()
{
    TDrillSettings values;
    // The remaining settings keep their defaults. The function is installed as the settings reader
    // in initTestCase() and hands out a fresh copy at each call, so a test cannot change the
    // settings of another one through it.
    values.delayBeforePlayMsecs = 500;
    return values;
}

// The library form with what the tests look at and drive.
class TRecordForm : public TGenericDrillForm
{
public:
    // The using declarations below republish inherited members so that tests can set and read them
    // directly. Assigning one of them runs none of the form's logic, so a test that does so calls
    // updateRecordButtons() or updateRecordingDuration() itself before it looks at the widgets.
    explicit TRecordForm(TDrill *drill)
        : TGenericDrillForm(drill, nullptr, Qt::Window)
    {
    }

    using TGenericDrillForm::downloadedRecording;
    using TGenericDrillForm::engine;
    using TGenericDrillForm::gradingMode;
    using TGenericDrillForm::newRecording;
    using TGenericDrillForm::playState;
    using TGenericDrillForm::priorAnswer;
    using TGenericDrillForm::recordingAttachment;
    using TGenericDrillForm::recordingMsecs;
    using TGenericDrillForm::recordingState;
    using TGenericDrillForm::recordingTimer;
    using TGenericDrillForm::recordingTimerTick;
    using TGenericDrillForm::recordingUploaded;
    using TGenericDrillForm::recordPlayStateChanged;
    using TGenericDrillForm::setMidiHubConnected;
    using TGenericDrillForm::updateRecordButtons;
    using TGenericDrillForm::updateRecordingDuration;

    // Looks a descendant up by its object name. The result is null when the name is unknown or the
    // widget is not a T, and callers mostly use it unchecked, so renaming a widget in the form
    // means changing the strings here as well.
    template <typename T = QWidget>
    T *widget(const char *name) const
    {
        return findChild<T *>(QLatin1String(name));
    }
    QPushButton *submit() const
    {
        // Submit belongs to the button box and is reached by its role there, not by an object name
        // of its own.
        return widget<TDrillButtonBox>("drillButtons")->button(TDrillButtonBox::Submit);
    }
    QString durationText() const { return widget<QLabel>("recordingDuration")->text(); }
};

// A library drill of one record question, on the form.
using FormRun = TGenericDrillFormStart<TRecordForm>;

// Builds a file of consecutive rising notes from note number 60, so smfOf(2) holds 60 and 61. At
// tempo 120 a beat lasts 500 ms, which keeps playback well within the loop limits of the test that
// plays it.
QSharedPointer<TSMF> smfOf(int notes)
{
    TMidiPlayList list;
    for (int i = 0; i < notes; ++i)
        list.addNoteNum(60 + i, 4, 0, true);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setTempo(120);
    smf->setTimeSig(8);
    smf->setPlayList(list, 0);
    return smf;
}

// A 440 Hz tone at half scale.
float sine(qint64 index)
{
    // The sample depends on the frame index alone, so the microphone can ask for it in blocks of
    // whatever size and the tone stays continuous. One period is about 100 frames, and the peaks
    // lie at plus and minus 0.5, clear of clipping.
    return 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(index) / kRate));
}

// The same tone as the microphone's, as one mono block starting at frame 0.
QList<float> sineSamples(int frames)
{
    QList<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = sine(i);
    return samples;
}

// The decoded length of an MP3 stream, in milliseconds; -1 when it does not decode.
int decodedMsecs(const QByteArray &mp3)
{
    // The buffer is declared before the source that reads from it, so it is destroyed after the
    // source.
    QBuffer buffer;
    buffer.setData(mp3);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TPcmSource> source(TPcmSource::create(&buffer, nullptr));
    TTaskResult result;
    // Data of an unknown type gives no source, and a damaged stream may fail to open. Both end as
    // -1, which lies outside the ranges the tests accept, so an empty attachment fails their
    // length check too.
    if (!source || !source->open(&result))
        return -1;
    // Each successful read() moves on by one frame, so the loop counts the sound actually decoded
    // and does not rely on a length stated in the stream.
    qint64 frames = 0;
    while (source->read(&result))
        ++frames;
    // The product is formed in 64 bits before the division and the result is cut to whole
    // milliseconds: 66,150 frames at 44,100 Hz give 1500.
    return int(frames * 1000 / source->sampleRate());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, calls init() and cleanup()
// around each one and around each data row, and takes the rows of a test from the slot of the same
// name ending in _data. The library, the hub, the clocks and the peer process live as long as the
// object and are shared by the tests; what a test changes in them must be reset by init(), by
// cleanup() or by the test itself.
class tst_GenericDrillFormRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buttons_data();
    void buttons();
    void startLabel_data();
    void startLabel();
    void durationText_data();
    void durationText();
    void playEvents_data();
    void playEvents();
    void recordAfterNothingToPlay_data();
    void recordAfterNothingToPlay();
    void recordDuringPlay();
    void noRecordingLeft();
    void noMicrophoneSaysSo_data();
    void noMicrophoneSaysSo();
    void timeLimit();
    void reviewAborted();
    void conversion_data();
    void conversion();
    void answerWithoutUpload_data();
    void answerWithoutUpload();
    void earlierAttemptInPreview();
    void earlierAttemptWithoutRunner();

    void uploadAndReview();
    void failingUpload_data();
    void failingUpload();
    void failingDownload_data();
    void failingDownload();

private:
    // Adds a record question that has a notation extract. The type decides when the recording
    // starts relative to the question's playback.
    TContentQuestionPtr recordQuestion(DrillType type, bool metronome = false);
    // Steps the player's clock in small portions and lets events run between them.
    void advanceMsecs(int msecs);
    // Delivers msecs of the microphone's sine to the recorder.
    void feedMicrophone(int msecs);
    // Records msecs of the sine on the form's record question.
    void record(TRecordForm &form, int msecs);
    // "works", "refuse", "fail" or "stall": what the stand-in's attachment store does.
    void setStore(const QByteArray &mode);
    // The bytes the stand-in stored at the location; empty when none.
    QByteArray storedAttachment(const QString &location) const;

    // The one content library of the whole run. Questions added by a test stay in it until
    // cleanupTestCase().
    TLibraryFixture mLibrary;
    TRecordedPlayback mPlayback;
    // Owned here and lent to the hub as a plain pointer, so the hub has to let go of it before it
    // is reset.
    std::unique_ptr<TWaveInputNull> mMicrophone;
    // Created in initTestCase() and installed in the audio system; not to be used once
    // cleanupTestCase() has installed another hub.
    TMidiHubRecorder *mHub = nullptr;
    // The frames the microphone delivered since its recording started.
    qint64 mFedFrames = 0;
    // Incremented before each use, so the first question is 801 and no two questions in the shared
    // library have the same number.
    int mNextQuestion = 800;
    int mNotation = 0;

    // The cloud stand-in with its attachment store, and a course runner recording over it.
    QTemporaryDir mCloudFolder;
    // Declared after the folder and before the process: members are destroyed in reverse order, so
    // the process goes first and the folder with its files is removed last.
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // The path of the service's database. The switch file and the folder of stored attachments lie
    // beside it, their names formed by adding a suffix to this path.
    QString mServiceDatabase;
    // Built without collaborators; initTestCase() gives it the one thing these tests need, a
    // database connection to the peer process.
    TCourseRunner mRunner{nullptr, nullptr, nullptr, nullptr, {}, false};
};

void tst_GenericDrillFormRecording::initTestCase()
{
    // The helpers here report failure through a text, which QVERIFY2 prints; the check ends the
    // function, so the later steps can rely on the earlier ones.
    setupSearchPaths();
    QString error;
    QVERIFY2(mLibrary.open(error), qPrintable(error));
    mNotation = mLibrary.addFile(cmtNotation,
                                 TLibraryFixture::nativeNotation({{QStringLiteral("4=C 4=D 4=E 4=F")}}),
                                 QStringLiteral("bar.kdml"));

    TDrillSettings::setReader(&testSettings);
    // The audio system is a global object that outlives this test. Hub, clock and MIDI system are
    // replaced before the first form exists, so no form gets to see a real device.
    TAudioSystem *audio = TAudioSystem::instance();
    mHub = new TMidiHubRecorder;
    audio->setMidiHub(mHub);
    TMidiSystem::install(new TMidiSystemNull({}, {}));
    // The recording clock is the audio system's: the tests step it with the player's.
    audio->setClock(&mPlayback.clock);
    // attach() returns an error text, so the empty string means success.
    QCOMPARE(mPlayback.attach(), QString());

    // The input runs on the wave clock while durations are measured on the player's clock. The two
    // are separate, which lets timeLimit() pass ten minutes without producing ten minutes of
    // sound.
    mMicrophone = std::make_unique<TWaveInputNull>(QStringLiteral("Microphone"), &mPlayback.waveClock);
    mMicrophone->setGenerator(sine);

    QVERIFY(mCloudFolder.isValid());
    mServiceDatabase = mCloudFolder.filePath(QStringLiteral("service.fdb"));
    // Starts the peer process on a database in the temporary folder and fills mTransport with the
    // settings for reaching it. A null result means failure, with the reason in error.
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mCloudFolder.path(), QStringLiteral("peer"),
                                                mServiceDatabase, {}, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // The connection name is repeated in cleanupTestCase(), where it has to match for the
    // connection to be removed.
    mRunner.database = TCloudPeerFixture::openConnection(QStringLiteral("recording-cloud"), *mStandIn, &error);
    QVERIFY2(mRunner.database.isOpen(), qPrintable(error));
}

void tst_GenericDrillFormRecording::cleanupTestCase()
{
    TAudioSystem *audio = TAudioSystem::instance();
    // Everything lent to the global objects is taken back first. The hub must drop the microphone
    // before mMicrophone.reset(), and the audio system must drop the clock, which is a member of
    // mPlayback.
    mPlayback.detach();
    mHub->setWaveIn(nullptr);
    audio->setMidiHub(new TMidiHub);
    audio->setClock(nullptr);
    TDrillSettings::setReader(nullptr);
    mMicrophone.reset();
    mLibrary.clear();
    // Qt wants no open handle left when a connection is removed: the database is closed, the
    // runner's copy is replaced by an empty one, and then the name is removed. The process ends
    // last, since the connection leads to it.
    mRunner.database.close();
    mRunner.database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("recording-cloud"));
    mStandIn.reset();
}

void tst_GenericDrillFormRecording::init()
{
    // Stops whatever the previous test left playing, so that a player found running later was
    // started by the current test.
    TAudioSystem::instance()->stopAll();
    // The microphone is attached anew for each test because cleanup() detaches it and
    // noMicrophoneSaysSo() runs without one.
    mHub->setWaveIn(mMicrophone.get());
    mHub->setEnabled(true);
    mMicrophone->setOpenError(QString());
    // The block count in feedMicrophone() starts from the beginning of a recording, so each test
    // begins at zero frames.
    mFedFrames = 0;
    mPlayback.output.clearMessages();
    setStore("works");
}

void tst_GenericDrillFormRecording::cleanup()
{
    // Takes the hub down from the inside out: recording, the open input, the hub itself, and
    // finally the pointer to the microphone. A test that returned early on a failed check may have
    // left the input running.
    mHub->setWaveInRecording(false);
    mHub->setWaveInOpen(false);
    mHub->setEnabled(false);
    mHub->setWaveIn(nullptr);
}

TContentQuestionPtr tst_GenericDrillFormRecording::recordQuestion(DrillType type, bool metronome)
{
    // The notation extract is attached for each type. For NoPlay the prompt play type is left
    // unset, so the question has music but does not present it as its prompt.
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record, {{U::NotationPlay, mNotation}});
    question->recordDrillType = int(type);
    if (type != DrillType::NoPlay)
        question->promptPlayType = U::NotationPlay;
    // The metronome plays while recording.
    if (metronome)
        question->recordOptions |= 0x1;
    return question;
}

void tst_GenericDrillFormRecording::advanceMsecs(int msecs)
{
    // The last step is cut to what remains: 12 ms go as 5, 5 and 2. Events run after each step so
    // that notes, markers and stop signals are handled close to their own time and not all at the
    // end.
    for (int done = 0; done < msecs; done += 5) {
        mPlayback.clock.advanceMsecs(qMin(5, msecs - done));
        QCoreApplication::processEvents();
    }
}

void tst_GenericDrillFormRecording::feedMicrophone(int msecs)
{
    // The input hands its samples on in blocks of 4,096 frames; the rest follows at the stop.
    QSignalSpy blocks(mMicrophone.get(), &TWaveBufferSignalling::bufferOut);
    // Frames are counted from the start of the recording, since blocks fill across calls. In
    // recordAfterNothingToPlay() the first 2000 ms make 88,200 frames and 21 full blocks; the next
    // 250 ms bring the sum to 99,225 frames, or 24 blocks, so that call waits for 3.
    const qint64 before = mFedFrames;
    mFedFrames += qint64(msecs) * kRate / 1000;
    // The wave clock takes nanoseconds. The cast comes before the multiplication because an int
    // would overflow from 2148 ms on.
    mPlayback.waveClock.advance(qint64(msecs) * 1000000);
    // The same time passes on the clock that measures the duration, so that the length shown by
    // the form and the sound recorded stay together.
    mPlayback.clock.advanceMsecs(msecs);
    const qsizetype expected = qsizetype(mFedFrames / 4096 - before / 4096);
    // The wait lets the event loop run until the blocks have arrived. Without it a Stop could
    // follow while samples are still on their way.
    QTRY_VERIFY(blocks.size() >= expected);
}

void tst_GenericDrillFormRecording::record(TRecordForm &form, int msecs)
{
    // Makes this recording count its blocks from zero, even when the test has recorded before.
    mFedFrames = 0;
    form.on_btnRecordStart_clicked();
    QCOMPARE(form.recordingState, RecordingState::Recording);
    feedMicrophone(msecs);
    form.on_btnRecordStop_clicked();
    // The finished recording appears some time after Stop, so the helper waits for it before the
    // caller takes the answer. A failed check returns from this helper alone, not from the test
    // that called it.
    QTRY_VERIFY(TAudioSystem::instance()->recording());
}

void tst_GenericDrillFormRecording::setStore(const QByteArray &mode)
{
    // The store reads the switch at every request and transfer.
    QFile file(mServiceDatabase + QStringLiteral(".switches.json"));
    // The file is replaced as a whole, so one mode does not leave traces of the one before. It is
    // closed when the function returns, which puts the switch in place before the next request.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // "works" writes an empty object, that is, no switch at all; "fail" writes
    // {"attachment_store": "fail"}. The mode goes into the JSON as it is and must not contain
    // quotes or backslashes.
    file.write(mode == "works" ? QByteArray("{}") : "{\"attachment_store\": \"" + mode + "\"}");
}

QByteArray tst_GenericDrillFormRecording::storedAttachment(const QString &location) const
{
    // The store keeps a file under the SHA-256 of its location.
    const QByteArray digest = QCryptographicHash::hash(location.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The digest is written as lowercase hex, 64 characters, followed by .data. The hash is taken
    // over the UTF-8 bytes of the location, so it has to be the exact string kept in the answer.
    QFile file(QDir(mServiceDatabase + QStringLiteral(".attachments")).filePath(QString::fromLatin1(digest + ".data")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- Buttons and texts ----------------------------------------------------------------

void tst_GenericDrillFormRecording::buttons_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("gradingMode");
    QTest::addColumn<bool>("allowReview");
    // The number of recordings still allowed; -1 means there is no limit.
    QTest::addColumn<int>("recordsLeft");
    QTest::addColumn<int>("msecs");
    // Each a string of six letters for the prompts, Start, Stop, the wait label, Play My
    // Answer and Stop Playing: h hidden, e shown and enabled, d shown and disabled.
    QTest::addColumn<QString>("expected");

    const int idle = int(RecordingState::Idle);
    const int preview = int(RecordingState::PlayingPreview);
    const int prerecord = int(RecordingState::PlayingPrerecord);
    const int recording = int(RecordingState::Recording);
    const int reviewing = int(RecordingState::Reviewing);
    // Reading "eehhdh": the prompt and Start can be used, Stop and the wait label are hidden, Play
    // My Answer shows but is disabled because nothing is recorded yet, and Stop Playing is hidden.
    QTest::newRow("idle, nothing recorded") << idle << 0 << true << 2 << 0 << "eehhdh";
    QTest::newRow("idle, recorded") << idle << 0 << true << 2 << 3000 << "eehheh";
    QTest::newRow("idle, no review") << idle << 0 << false << 2 << 3000 << "eehhhh";
    QTest::newRow("idle, no recording left") << idle << 0 << true << 0 << 3000 << "edhheh";
    QTest::newRow("idle, unlimited") << idle << 0 << true << -1 << 0 << "eehhdh";
    QTest::newRow("preview playing") << preview << 0 << true << 1 << 3000 << "eehheh";
    QTest::newRow("question before recording") << prerecord << 0 << true << 1 << 0 << "dhhedh";
    QTest::newRow("question before recording, no review") << prerecord << 0 << false << 1 << 0 << "dhhehh";
    QTest::newRow("recording") << recording << 0 << true << 1 << 0 << "dhehdh";
    QTest::newRow("reviewing") << reviewing << 0 << true << 1 << 3000 << "ddhhhe";
    QTest::newRow("reviewing, no review") << reviewing << 0 << false << 1 << 3000 << "ddhhhh";
    // In grading mode Start and Stop stay hidden even while a recording runs, and Play My Answer
    // is offered although these rows do not allow review.
    QTest::newRow("grading, idle") << idle << 1 << false << 2 << 3000 << "ehhheh";
    QTest::newRow("grading, nothing recorded") << idle << 1 << false << 2 << 0 << "ehhhdh";
    QTest::newRow("grading, reviewing") << reviewing << 1 << false << 2 << 3000 << "dhhhhe";
    QTest::newRow("grading, recording") << recording << 1 << false << 2 << 0 << "dhhhdh";
}

void tst_GenericDrillFormRecording::buttons()
{
    QFETCH(int, state);
    QFETCH(int, gradingMode);
    QFETCH(bool, allowReview);
    QFETCH(int, recordsLeft);
    QFETCH(int, msecs);
    QFETCH(QString, expected);

    FormRun run(recordQuestion(DrillType::NoPlay)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    // A starting pitch to offer.
    form.engine->previewStartSMF = smfOf(1);
    // Engine and form are set after start(), which has already laid out the buttons, so the result
    // shows up at the updateRecordButtons() call below.
    form.engine->state.recordParams.allowReview = allowReview;
    // The pair is the limit and the number used. Two left becomes {3, 1}, none left {3, 3}, and
    // unlimited {-1, 0}.
    run.drill.records = {recordsLeft < 0 ? -1 : 3, recordsLeft < 0 ? 0 : 3 - recordsLeft};
    form.gradingMode = gradingMode;
    form.recordingMsecs = msecs;
    // The state is assigned directly: no sound is played or recorded, and the row tests the layout
    // of the buttons alone.
    form.recordingState = RecordingState(state);
    form.updateRecordButtons();

    QString seen;
    for (const char *name : {"btnRecordPlayStartingPitch", "btnRecordStart", "btnRecordStop", "lblRecordPreroll",
                             "btnRecordPlayAnswer", "btnRecordStopAnswer"}) {
        const QWidget *widget = form.widget(name);
        QVERIFY(widget);
        // isVisibleTo() tells whether the widget would show if the form did, so the result does
        // not depend on the form being on screen.
        seen += widget->isVisibleTo(&form) ? (widget->isEnabled() ? 'e' : 'd') : 'h';
    }
    QCOMPARE(seen, expected);
    // The tempo prompt follows the starting pitch, but only with a tempo file.
    QVERIFY(form.widget("btnRecordPlayTempo")->isHidden());
}

void tst_GenericDrillFormRecording::startLabel_data()
{
    // The limit and the number already used; the label carries the difference. A limit of 3 with 1
    // used gives "(2)". With no limit, or with nothing left, the label has no number.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("used");
    QTest::addColumn<bool>("startingPitch");
    QTest::addColumn<bool>("tempo");
    QTest::addColumn<QString>("label");

    QTest::newRow("unlimited") << -1 << 4 << false << false << "Start Recording";
    QTest::newRow("two left") << 3 << 1 << true << false << "Start Recording (2)";
    QTest::newRow("one left") << 1 << 0 << false << true << "Start Recording (1)";
    QTest::newRow("none left") << 2 << 2 << true << true << "Start Recording";
}

void tst_GenericDrillFormRecording::startLabel()
{
    QFETCH(int, limit);
    QFETCH(int, used);
    QFETCH(bool, startingPitch);
    QFETCH(bool, tempo);
    QFETCH(QString, label);

    FormRun run(recordQuestion(DrillType::NoPlay)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    run.drill.records = {limit, used};
    // A prompt file counts for its button even without events.
    form.engine->previewStartSMF = startingPitch ? QSharedPointer<TSMF>::create() : nullptr;
    form.engine->previewTempoSMF = tempo ? QSharedPointer<TSMF>::create() : nullptr;
    form.updateRecordButtons();
    QCOMPARE(form.widget<QPushButton>("btnRecordStart")->text(), label);
    // isHidden() reports whether the button itself was hidden, whatever the state of the form
    // around it.
    QCOMPARE(!form.widget("btnRecordPlayStartingPitch")->isHidden(), startingPitch);
    QCOMPARE(!form.widget("btnRecordPlayTempo")->isHidden(), tempo);
}

void tst_GenericDrillFormRecording::durationText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("newRecording");
    QTest::addColumn<int>("gradingMode");
    // The column is qint64, so the rows cast their numbers: Qt Test compares the type of each
    // value with that of its column, and a plain int would not match.
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QString>("text");

    const int idle = int(RecordingState::Idle);
    const int recording = int(RecordingState::Recording);
    QTest::newRow("nothing recorded") << idle << false << 0 << qint64(0) << "";
    // A recording that has just begun shows zero seconds, whereas an idle form without a recording
    // shows no text at all.
    QTest::newRow("recording starts") << recording << true << 0 << qint64(0) << "Duration: 0 seconds";
    QTest::newRow("a half second rounds up") << recording << true << 0 << qint64(1500) << "Duration: 2 seconds";
    QTest::newRow("below a half second") << idle << true << 0 << qint64(1499) << "Duration: 1 seconds";
    QTest::newRow("59.4 s stays in seconds") << idle << true << 0 << qint64(59400) << "Duration: 59 seconds";
    // Rounding comes before the split into minutes: 59,500 ms round to 60 s and read as 1 minute
    // and 0 seconds, so "60 seconds" cannot appear.
    QTest::newRow("59.5 s is a minute") << idle << true << 0 << qint64(59500) << "Duration: 1 minutes, 0 seconds";
    QTest::newRow("65 s") << idle << true << 0 << qint64(65000) << "Duration: 1 minutes, 5 seconds";
    // "Prior attempt" needs three things together: an idle form, no new recording and no grading.
    // The next row differs from this one in the grading mode and says "Duration" again; its
    // 601,000 ms are 601 s, or 10 minutes and 1 second.
    QTest::newRow("an earlier attempt") << idle << false << 0 << qint64(30000) << "Prior attempt: 30 seconds";
    QTest::newRow("an earlier attempt, graded") << idle << false << 1 << qint64(601000)
                                                << "Duration: 10 minutes, 1 seconds";
}

void tst_GenericDrillFormRecording::durationText()
{
    QFETCH(int, state);
    QFETCH(bool, newRecording);
    QFETCH(int, gradingMode);
    QFETCH(qint64, msecs);
    QFETCH(QString, text);

    FormRun run(recordQuestion(DrillType::NoPlay)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    form.recordingState = RecordingState(state);
    form.newRecording = newRecording;
    form.gradingMode = gradingMode;
    form.recordingMsecs = msecs;
    // The text is worked out from the four values set above, so they have to be in place before
    // this call.
    form.updateRecordingDuration();
    QCOMPARE(form.durationText(), text);
}

// --- The recording and the question's playback ----------------------------------------

void tst_GenericDrillFormRecording::playEvents_data()
{
    QTest::addColumn<int>("drillType");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("metronome");

    const int finished = int(PlayEvent::QuestionFinished);
    const int mark = int(PlayEvent::RecordStartEvent);
    const int prerecord = int(RecordingState::PlayingPrerecord);
    const int recording = int(RecordingState::Recording);
    const int idle = int(RecordingState::Idle);
    const int noPlay = int(DrillType::NoPlay);
    const int during = int(DrillType::DuringPlay);
    const int after = int(DrillType::AfterPlay);
    // The metronome of a question without music takes the question's count-in tempo.
    QTest::newRow("no play: the mark starts the recording") << noPlay << prerecord << mark << recording << false;
    // Without music the two events work in turn: the end of the empty question starts the
    // metronome and leaves the form waiting, and the mark then starts the recording.
    QTest::newRow("no play: the end starts the metronome") << noPlay << prerecord << finished << prerecord << true;
    QTest::newRow("no play: the end while recording") << noPlay << recording << finished << recording << true;
    QTest::newRow("no play: the mark while recording") << noPlay << recording << mark << recording << false;
    QTest::newRow("during play: the mark starts the recording") << during << prerecord << mark << recording << false;
    // During play the mark alone starts the recording. If the music ends first, the form stays in
    // PlayingPrerecord.
    QTest::newRow("during play: the end before the mark") << during << prerecord << finished << prerecord << false;
    QTest::newRow("after play: the end starts both") << after << prerecord << finished << recording << true;
    QTest::newRow("after play: the mark does nothing") << after << prerecord << mark << prerecord << false;
    QTest::newRow("idle: nothing") << after << idle << finished << idle << false;
}

void tst_GenericDrillFormRecording::playEvents()
{
    QFETCH(int, drillType);
    QFETCH(int, state);
    QFETCH(int, event);
    QFETCH(int, after);
    QFETCH(bool, metronome);

    // Asks for the metronome in each row, so a row that expects silence shows that the event, not
    // the question, kept it quiet.
    TContentQuestionPtr question = recordQuestion(DrillType(drillType), true);
    question->countinTempo = 72;
    FormRun run(question->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    QVERIFY(form.engine->state.recordParams.playMetronomeWhileRecording);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(!player->isPlaying());
    // A tempo unlike the question's count-in of 72 makes it visible whether the metronome took its
    // tempo from the question or kept the player's.
    form.setPlayerTempo(100, 8, QString());
    QCOMPARE(player->tempo(), 100);
    form.recordingState = RecordingState(state);
    form.recordPlayStateChanged(PlayEvent(event));
    QCOMPARE(int(form.recordingState), after);
    QCOMPARE(player->isPlaying(), metronome);
    // A metronome started for a NoPlay question runs at 72. In the other rows, the metronome after
    // play included, the tempo stays at 100.
    QCOMPARE(player->tempo(), metronome && drillType == int(DrillType::NoPlay) ? 72 : 100);
    // The input and the timer start when the form enters the Recording state. Rows that begin in
    // Recording had that state merely assigned, so there the hub and the timer are still idle: the
    // mark while recording must not start a second recording.
    QCOMPARE(mHub->waveInRecording(), after == int(RecordingState::Recording) && state != after);
    QCOMPARE(form.recordingTimer.isActive(), after == int(RecordingState::Recording) && state != after);
}

void tst_GenericDrillFormRecording::recordAfterNothingToPlay_data()
{
    QTest::addColumn<bool>("metronome");
    QTest::newRow("with the metronome") << true;
    QTest::newRow("without") << false;
}

void tst_GenericDrillFormRecording::recordAfterNothingToPlay()
{
    QFETCH(bool, metronome);

    // Nothing to play: Start Recording ends the question play at once and records.
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    if (metronome)
        question->recordOptions |= 0x1;
    FormRun run(question->questionNum);
    run.drill.records = {2, 0};
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    QCOMPARE(form.durationText(), QString());

    form.widget<QPushButton>("btnRecordStart")->click();
    QCOMPARE(form.recordingState, RecordingState::Recording);
    // The attempt is counted when the recording starts, not when it is stopped or submitted.
    QCOMPARE(run.drill.records.used, 1);
    QVERIFY(form.newRecording);
    QVERIFY(mHub->waveInRecording());
    QCOMPARE(TAudioSystem::instance()->midiPlay()->isPlaying(), metronome);
    // Submit is locked while the recording runs and comes back after Stop, which is checked
    // further down.
    QVERIFY(!form.submit()->isEnabled());
    QVERIFY(form.widget("btnRecordStop")->isVisibleTo(&form));
    QCOMPARE(form.durationText(), QStringLiteral("Duration: 0 seconds"));

    // Two seconds of the sine, then Stop: the recording holds them.
    feedMicrophone(2000);
    // The tick is called by hand, since the stepped clock moves without real time passing for the
    // timer.
    form.recordingTimerTick();
    QCOMPARE(form.durationText(), QStringLiteral("Duration: 2 seconds"));
    feedMicrophone(250);
    form.widget<QPushButton>("btnRecordStop")->click();
    QCOMPARE(form.recordingState, RecordingState::Idle);
    // The stored length is the exact 2000 + 250 ms; the label rounds 2.25 s down to 2.
    QCOMPARE(form.recordingMsecs, qint64(2250));
    QVERIFY(!form.recordingTimer.isActive());
    QVERIFY(!mHub->waveInRecording());
    QVERIFY(form.submit()->isEnabled());
    QCOMPARE(form.durationText(), QStringLiteral("Duration: 2 seconds"));
    QTRY_VERIFY(TAudioSystem::instance()->recording());
    auto *recording = qobject_cast<TPcmSource *>(TAudioSystem::instance()->recording());
    QVERIFY(recording);
    TTaskResult result;
    QVERIFY(recording->open(&result));
    // The sound itself is allowed to differ by up to 200 ms from the measured time, since it comes
    // from the wave input and not from the clock behind recordingMsecs.
    QVERIFY2(qAbs(recording->durationMsecs() - 2250) < 200, qPrintable(QString::number(recording->durationMsecs())));
    // Whether review is allowed is not set by this test, so the button is required to be enabled
    // just where the engine allows it.
    QVERIFY(form.widget("btnRecordPlayAnswer")->isEnabled() || !form.engine->state.recordParams.allowReview);
}

void tst_GenericDrillFormRecording::recordDuringPlay()
{
    // The recording starts at the recording-start mark of the played file and stops a
    // second after the music.
    FormRun run(recordQuestion(DrillType::DuringPlay)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    // The recording-start mark on the second beat.
    form.engine->playSMF = smfOf(2);
    form.engine->playSMF->addMarker(256, 0, 1);
    // With the extract and the second file cleared, the two-note file with its mark is what
    // remains set for playback.
    form.engine->state.promptPlayExtract = nullptr;
    form.engine->playSMF2 = nullptr;
    form.widget<QPushButton>("btnRecordStart")->click();
    QCOMPARE(form.recordingState, RecordingState::PlayingPrerecord);
    QCOMPARE(form.playState, PlayState::Question);
    QVERIFY(form.widget("lblRecordPreroll")->isVisibleTo(&form));

    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // Created before the clock moves so that the end of the music cannot pass unseen.
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    // The bound of 400 rounds gives the mark four seconds of stepped time to come. If it does not,
    // the comparison below fails instead of the loop running forever.
    for (int i = 0; i < 400 && form.recordingState == RecordingState::PlayingPrerecord; ++i)
        advanceMsecs(10);
    QCOMPARE(form.recordingState, RecordingState::Recording);
    QVERIFY(mHub->waveInRecording());
    for (int i = 0; i < 400 && stopped.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(stopped.size(), 1);
    QCoreApplication::processEvents();
    // The end of the music alone must not stop the recording: the last note would be cut off.
    QCOMPARE(form.recordingState, RecordingState::Recording);
    // Nothing steps the clocks from here on, so the delayed stop arrives in real time. The 3000 ms
    // leave room for the one second and a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(form.recordingState, RecordingState::Idle, 3000);
    QVERIFY(!mHub->waveInRecording());
}

void tst_GenericDrillFormRecording::noRecordingLeft()
{
    FormRun run(recordQuestion(DrillType::AfterPlay)->questionNum);
    run.drill.records = {1, 1};
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    QVERIFY(!form.widget("btnRecordStart")->isEnabled());
    // The slot is called directly because click() does nothing on a disabled button. This shows
    // that the form refuses the recording itself and does not rely on the button's state.
    form.on_btnRecordStart_clicked();
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QVERIFY(!form.newRecording);
    QCOMPARE(run.drill.records.used, 1);
    QVERIFY(!mHub->waveInRecording());
}

void tst_GenericDrillFormRecording::noMicrophoneSaysSo_data()
{
    QTest::addColumn<bool>("attached"); // an input attached, which the program does not record
    QTest::newRow("no input attached") << false;
    QTest::newRow("the program records no input") << true;
}

// Where no input can record, the question says so and offers no recording, without a box;
// nothing pretends to record.
void tst_GenericDrillFormRecording::noMicrophoneSaysSo()
{
    QFETCH(bool, attached);
    // One row takes the input away, the other leaves it attached and lets the hub's policy refuse
    // it. The form has to treat both alike.
    if (!attached)
        mHub->setWaveIn(nullptr);
    else
        mHub->setMicInputPolicy([] { return false; });
    // In place before the form starts, so that a box shown during the start would be caught as
    // well.
    TMessageBoxCatcher boxes;
    FormRun run(recordQuestion(DrillType::AfterPlay)->questionNum);
    run.drill.records = {2, 0};
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    const QString noMicrophone = QStringLiteral("No microphone: nothing can be recorded on this computer.");
    QCOMPARE(TAudioSystem::instance()->microphoneProblem(), noMicrophone);
    QCOMPARE(form.durationText(), noMicrophone);
    QVERIFY(!form.widget("btnRecordStart")->isEnabled());
    // Called past the disabled button; the text must still give the reason afterwards and not turn
    // into a duration.
    form.on_btnRecordStart_clicked();
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QVERIFY(!form.newRecording);
    QVERIFY(!mHub->waveInRecording());
    QCOMPARE(form.durationText(), noMicrophone);
    QCOMPARE(boxes.seen, QStringList());
    // The hub is shared and init() does not reset the policy, so it is removed here; otherwise the
    // tests that follow could not record.
    mHub->setMicInputPolicy({});
}

void tst_GenericDrillFormRecording::timeLimit()
{
    // With the limit of 600 s the recording stops at the first tick whose rounded seconds
    // exceed it, and is kept.
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    FormRun run(question->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    form.on_btnRecordStart_clicked();
    QCOMPARE(form.recordingState, RecordingState::Recording);
    // Real samples for half a second are enough to leave a recording behind. The rest of the time
    // passes on the player's clock alone.
    feedMicrophone(500);
    // Brings the total to 600,499 ms, which rounds to 600 s and does not exceed the limit. One
    // more millisecond rounds to 601 s, and the tick after it stops the recording.
    mPlayback.clock.advanceMsecs(600000 - 500 + 499);
    form.recordingTimerTick();
    QCOMPARE(form.recordingState, RecordingState::Recording);
    QCOMPARE(form.durationText(), QStringLiteral("Duration: 10 minutes, 0 seconds"));
    mPlayback.clock.advanceMsecs(1);
    form.recordingTimerTick();
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QVERIFY(!mHub->waveInRecording());
    // The length is kept as measured, half a second over the limit, and is not cut back to 600 s.
    QCOMPARE(form.recordingMsecs, qint64(600500));
    QCOMPARE(form.durationText(), QStringLiteral("Duration: 10 minutes, 1 seconds"));
    QVERIFY(form.newRecording);
    QTRY_VERIFY(TAudioSystem::instance()->recording());
}

void tst_GenericDrillFormRecording::reviewAborted()
{
    // A review whose wave playback is aborted returns both states to idle and offers
    // Play My Answer again.
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    FormRun run(question->questionNum);
    run.drill.entryPlayOptions = 0x1; // allow review
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    QVERIFY(form.engine->state.recordParams.allowReview);
    form.on_btnRecordStart_clicked();
    feedMicrophone(1000);
    form.on_btnRecordStop_clicked();
    QTRY_VERIFY(TAudioSystem::instance()->recording());

    form.widget<QPushButton>("btnRecordPlayAnswer")->click();
    QCOMPARE(form.recordingState, RecordingState::Reviewing);
    QCOMPARE(form.playState, PlayState::Recording);
    // The recording state, the play state and the audio system have to agree during a review; the
    // abort below must bring all three back.
    QVERIFY(TAudioSystem::instance()->isWavePlaying());
    QVERIFY(form.widget("btnRecordStopAnswer")->isVisibleTo(&form));
    QVERIFY(form.widget("btnRecordPlayAnswer")->isHidden());

    // Stops the sound behind the form's back, as another user of the audio system would. The form
    // learns of it by notification, so events are processed before its state is read.
    TAudioSystem::instance()->stopWavePlay();
    QCoreApplication::processEvents();
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QCOMPARE(form.playState, PlayState::Idle);
    QVERIFY(form.widget("btnRecordPlayAnswer")->isVisibleTo(&form));
    QVERIFY(form.widget("btnRecordPlayAnswer")->isEnabled());
    QVERIFY(form.widget("btnRecordStopAnswer")->isHidden());

    // Stop Playing ends a review that plays to its end otherwise.
    form.on_btnRecordPlayAnswer_clicked();
    QCOMPARE(form.recordingState, RecordingState::Reviewing);
    form.widget<QPushButton>("btnRecordStopAnswer")->click();
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QVERIFY(!TAudioSystem::instance()->isWavePlaying());
}

// --- Conversion -----------------------------------------------------------------------

void tst_GenericDrillFormRecording::conversion_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("error");

    QTest::newRow("two seconds mono") << 1 << 2 * kRate << QString();
    QTest::newRow("stereo") << 2 << kRate << QString();
    QTest::newRow("three channels") << 3 << kRate
                                    << QStringLiteral("MP3 encoding supports at most two channels; this sound has 3.");
    QTest::newRow("no recording") << 0 << 0 << QStringLiteral("Could not get recording");
}

void tst_GenericDrillFormRecording::conversion()
{
    QFETCH(int, channels);
    QFETCH(int, frames);
    QFETCH(QString, error);

    std::unique_ptr<TRawSource> source;
    // The row with zero channels leaves the source null, which stands for a missing recording.
    if (channels > 0) {
        QList<float> samples;
        const QList<float> mono = sineSamples(frames);
        // Copies each mono sample to every channel in turn, so the frames are interleaved: a, b
        // becomes a, a, b, b in stereo.
        for (const float value : mono)
            for (int c = 0; c < channels; ++c)
                samples.append(value);
        source = std::make_unique<TRawSource>(samples, kRate, quint32(channels));
    }
    QList<int> progress;
    // With the test object as context, a percentage emitted on another thread arrives through the
    // event loop. That is why events are processed before the list is checked.
    if (source)
        connect(source.get(), &TMediaSource::encodingProgress, this, [&progress](int percent) { progress.append(percent); });
    QWidget parent;
    QBuffer output;
    TTaskResult result;
    const bool ok = convertRecordingToMp3(result, source.get(), output, &parent);
    // A row's error text also tells whether it should succeed: an empty text means success with no
    // message.
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(result.message(), error);
    if (!ok)
        return;
    QCoreApplication::processEvents();
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.constLast(), 100);
    const QByteArray mp3 = output.data();
    QBuffer written;
    written.setData(mp3);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The written bytes must be recognised as MP3 by their content, since a buffer has no file
    // name to go by.
    QCOMPARE(TPcmSource::sniffType(&written), TPcmSource::skMp3);
    const int msecs = decodedMsecs(mp3);
    // Two seconds are 88,200 frames and give 2000, so 1970 to 2100 is accepted. An MP3 frame of
    // 1152 samples lasts about 26 ms at this rate, so two of them fit in the upper margin.
    const int expected = frames * 1000 / kRate;
    // The encoder's padding adds a frame or two at most.
    QVERIFY2(msecs >= expected - 30 && msecs <= expected + 100, qPrintable(QString::number(msecs)));
}

// --- The answer -----------------------------------------------------------------------

void tst_GenericDrillFormRecording::answerWithoutUpload_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<qint64>("priorMsecs");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("runner");
    QTest::addColumn<qint64>("duration");
    // The location expected in the answer: empty for a new recording, as it was not stored
    // anywhere, and unchanged for an earlier attempt.
    QTest::addColumn<QString>("location");

    // Without a course runner, or in preview mode, nothing is uploaded and the answer still
    // gets its length.
    QTest::newRow("a new recording") << true << qint64(0) << false << false << qint64(1000) << "";
    QTest::newRow("a new recording in preview") << true << qint64(0) << true << false << qint64(1000) << "";
    QTest::newRow("in preview over the stand-in") << true << qint64(0) << true << true << qint64(1000) << "";
    QTest::newRow("an earlier attempt") << false << qint64(4000) << false << false << qint64(4000)
                                        << "old/answer.mp3";
    QTest::newRow("an earlier attempt over the stand-in") << false << qint64(4000) << false << true << qint64(4000)
                                                          << "old/answer.mp3";
    QTest::newRow("nothing") << false << qint64(0) << false << true << qint64(0) << "";
}

void tst_GenericDrillFormRecording::answerWithoutUpload()
{
    QFETCH(bool, record);
    QFETCH(qint64, priorMsecs);
    QFETCH(bool, preview);
    QFETCH(bool, runner);
    QFETCH(qint64, duration);
    QFETCH(QString, location);

    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    FormRun run(question->questionNum);
    // Preview mode and runner are set before start(). The row with both shows that preview mode
    // wins over a usable runner.
    run.drill.previewMode = preview;
    if (runner)
        run.drill.runner = &mRunner;
    // Any upload would fail.
    setStore("fail");
    if (priorMsecs > 0) {
        // The earlier attempt is handed over as the review answer. The location is just a string
        // here; nothing is stored under it.
        auto answer = QSharedPointer<TDrill::UserAnswer>::create();
        answer->recordingDuration = priorMsecs;
        answer->attachmentLocation = QStringLiteral("old/answer.mp3");
        run.drill.reviewAnswer = answer;
    }
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    if (priorMsecs > 0)
        QCOMPARE(form.durationText(), QStringLiteral("Prior attempt: 4 seconds"));
    if (record) {
        form.on_btnRecordStart_clicked();
        // Stop is not pressed: scrapeDrill() has to end the running recording itself, which the
        // check for Idle below confirms.
        feedMicrophone(1000);
    }
    TMessageBoxCatcher boxes;
    form.scrapeDrill();
    TDrill::UserAnswer &answer = *form.engine->answerRecord;
    QCOMPARE(answer.recordingDuration, duration);
    QCOMPARE(answer.attachmentLocation, location);
    QCOMPARE(form.recordingState, RecordingState::Idle);
    // A new recording counts as dealt with even though nothing was transferred, so a second
    // scrapeDrill() has no upload left to do. Without a new recording the flag stays false.
    QCOMPARE(form.recordingUploaded, record);
    QCOMPARE(boxes.seen, QStringList());
}

void tst_GenericDrillFormRecording::earlierAttemptInPreview()
{
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    FormRun run(question->questionNum);
    run.drill.previewMode = true;
    // Allows review, without which Play My Answer would not be offered.
    run.drill.entryPlayOptions = 0x1;
    auto answer = QSharedPointer<TDrill::UserAnswer>::create();
    answer->recordingDuration = 3000;
    answer->attachmentLocation = QStringLiteral("old/answer.mp3");
    run.drill.reviewAnswer = answer;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    QVERIFY(form.widget("btnRecordPlayAnswer")->isEnabled());
    TMessageBoxCatcher boxes;
    form.on_btnRecordPlayAnswer_clicked();
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.constFirst(), QStringLiteral("Your previous attempt could not be downloaded."));
    // The reason may stand in the informative text or in the rest of what the box showed; either
    // is accepted.
    QVERIFY2(boxes.informative.constFirst().contains(QStringLiteral("Your recording was not saved in preview mode."))
                 || boxes.seen.constFirst().contains(QStringLiteral("preview mode")),
             qPrintable(boxes.informative.constFirst()));
    // The failed fetch must not leave the form in Reviewing, where Stop Playing would be shown for
    // a sound that does not exist.
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QVERIFY(!form.downloadedRecording);
}

void tst_GenericDrillFormRecording::earlierAttemptWithoutRunner()
{
    // Without a course runner there is nothing to fetch: no box, and no review that never ends.
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    FormRun run(question->questionNum);
    run.drill.entryPlayOptions = 0x1;
    auto answer = QSharedPointer<TDrill::UserAnswer>::create();
    answer->recordingDuration = 3000;
    answer->attachmentLocation = QStringLiteral("old/answer.mp3");
    run.drill.reviewAnswer = answer;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    TMessageBoxCatcher boxes;
    form.widget<QPushButton>("btnRecordPlayAnswer")->click();
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(form.recordingState, RecordingState::Idle);
    // The button must come back so that the form does not look as if a review were still running.
    QVERIFY(form.widget("btnRecordPlayAnswer")->isVisibleTo(&form));
    QVERIFY(form.widget("btnRecordStopAnswer")->isHidden());
}

// --- Through the stand-in's attachment store ------------------------------------------

void tst_GenericDrillFormRecording::uploadAndReview()
{
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    TTaskResult ignored;
    // A precondition: unless the runner can use attachments, the test would exercise the path
    // without upload.
    QVERIFY(mRunner.canUseAttachments(ignored));

    // Created outside the block so that the answer survives the first form, which is destroyed at
    // the end of it.
    auto stored = QSharedPointer<TDrill::UserAnswer>::create();
    {
        FormRun run(question->questionNum);
        run.drill.runner = &mRunner;
        QString error;
        QVERIFY2(run.start(error), qPrintable(error));
        TRecordForm &form = *run.form;
        record(form, 1500);
        TMessageBoxCatcher boxes;
        form.scrapeDrill();
        QCOMPARE(boxes.seen, QStringList());
        // A reference to the engine's own record, so the later checks see what the second
        // scrapeDrill() makes of it.
        const TDrill::UserAnswer &answer = *form.engine->answerRecord;
        QCOMPARE(answer.recordingDuration, qint64(1500));
        QVERIFY(!answer.attachmentLocation.isEmpty());
        QVERIFY(form.recordingUploaded);
        // The store took the form's fields and, last, the MP3 of the recording.
        const QByteArray mp3 = storedAttachment(answer.attachmentLocation);
        const int msecs = decodedMsecs(mp3);
        // The sound fetched from the store is decoded again, so this covers the conversion and the
        // transfer together. The margins of 50 ms below and 100 ms above the 1500 ms allow for
        // block sizes and encoder padding.
        QVERIFY2(msecs >= 1450 && msecs <= 1600, qPrintable(QString::number(msecs)));

        // Taken again, the answer is not uploaded again: a failing store goes unnoticed.
        setStore("fail");
        form.scrapeDrill();
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(answer.recordingDuration, qint64(1500));
        *stored = answer;
        // Back to a working store before the second form, which has to download from it.
        setStore("works");
    }

    // The next attempt reviews the stored recording: it is fetched and decoded once.
    FormRun run(question->questionNum);
    run.drill.runner = &mRunner;
    run.drill.entryPlayOptions = 0x1;
    run.drill.reviewAnswer = stored;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    // The stored 1500 ms round up to 2 seconds.
    QCOMPARE(form.durationText(), QStringLiteral("Prior attempt: 2 seconds"));
    QVERIFY(form.widget("btnRecordPlayAnswer")->isEnabled());
    QVERIFY(form.widget("btnRecordPlayAnswer")->isVisibleTo(&form));
    TMessageBoxCatcher boxes;
    form.widget<QPushButton>("btnRecordPlayAnswer")->click();
    QCOMPARE(boxes.seen, QStringList());
    QVERIFY(form.downloadedRecording);
    QCOMPARE(form.recordingState, RecordingState::Reviewing);
    QVERIFY(TAudioSystem::instance()->isWavePlaying());
    const int msecs = form.downloadedRecording->durationMsecs();
    QVERIFY2(msecs >= 1450 && msecs <= 1600, qPrintable(QString::number(msecs)));

    // A second review plays the same bytes without another download.
    form.on_btnRecordStopAnswer_clicked();
    // From here on a download would fail and show a box. The review still starts, so the bytes
    // come from downloadedRecording.
    setStore("fail");
    form.on_btnRecordPlayAnswer_clicked();
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(form.recordingState, RecordingState::Reviewing);

    // The answer keeps the earlier attempt's recording.
    form.on_btnRecordStopAnswer_clicked();
    // The store is still failing, so this also shows that an earlier attempt that was not replaced
    // is not uploaded again.
    form.scrapeDrill();
    QCOMPARE(form.engine->answerRecord->attachmentLocation, stored->attachmentLocation);
    QCOMPARE(form.engine->answerRecord->recordingDuration, qint64(1500));
}

void tst_GenericDrillFormRecording::failingUpload_data()
{
    QTest::addColumn<QByteArray>("mode");
    // The two rows break the upload at different steps: the request for an address, and the
    // transfer to it. The form has to report both in the same way.
    QTest::newRow("the upload address is refused") << QByteArray("refuse");
    QTest::newRow("the transfer fails") << QByteArray("fail");
}

void tst_GenericDrillFormRecording::failingUpload()
{
    QFETCH(QByteArray, mode);

    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    FormRun run(question->questionNum);
    run.drill.runner = &mRunner;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    record(form, 1000);

    // Switched after the recording is complete, so the upload is the one thing that can go wrong.
    setStore(mode);
    TMessageBoxCatcher boxes;
    form.scrapeDrill();
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.constFirst(), QStringLiteral("Your recording was not saved."));
    const TDrill::UserAnswer &answer = *form.engine->answerRecord;
    // A recording that was not stored leaves neither length nor location in the answer, so the
    // answer does not point to something that cannot be played.
    QCOMPARE(answer.recordingDuration, qint64(0));
    QCOMPARE(answer.attachmentLocation, QString());
    QVERIFY(!form.recordingUploaded);

    // The next time the answer is taken the upload is tried again.
    setStore("works");
    form.scrapeDrill();
    // The count is still the one box of the first try, so the second went through without a
    // message. The recording was kept in the meantime and need not be made again.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(form.recordingUploaded);
    QCOMPARE(answer.recordingDuration, qint64(1000));
    QVERIFY(!storedAttachment(answer.attachmentLocation).isEmpty());
}

void tst_GenericDrillFormRecording::failingDownload_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("known");
    QTest::newRow("the download address is refused") << QByteArray("refuse") << true;
    QTest::newRow("the transfer fails") << QByteArray("fail") << true;
    // Here the store works, but the location was never uploaded to, so the failure comes from the
    // missing file.
    QTest::newRow("nothing stored there") << QByteArray("works") << false;
}

void tst_GenericDrillFormRecording::failingDownload()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, known);

    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::Record);
    question->recordDrillType = int(DrillType::AfterPlay);
    auto stored = QSharedPointer<TDrill::UserAnswer>::create();
    stored->recordingDuration = 1000;
    stored->attachmentLocation = QStringLiteral("never/stored.mp3");
    // For the rows where the store is at fault, a real upload comes first. The download then fails
    // because of the switch and not because the file is missing.
    if (known) {
        FormRun run(question->questionNum);
        run.drill.runner = &mRunner;
        QString error;
        QVERIFY2(run.start(error), qPrintable(error));
        record(*run.form, 1000);
        run.form->scrapeDrill();
        *stored = *run.form->engine->answerRecord;
        QVERIFY(!storedAttachment(stored->attachmentLocation).isEmpty());
    }

    FormRun run(question->questionNum);
    run.drill.runner = &mRunner;
    run.drill.entryPlayOptions = 0x1;
    run.drill.reviewAnswer = stored;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TRecordForm &form = *run.form;
    // Switched after the upload above and before the button is pressed, so only the download meets
    // the failing store.
    setStore(mode);
    TMessageBoxCatcher boxes;
    form.on_btnRecordPlayAnswer_clicked();
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.constFirst(), QStringLiteral("Your previous attempt could not be downloaded."));
    QCOMPARE(form.recordingState, RecordingState::Idle);
    QVERIFY(!form.downloadedRecording);
    // No sound may be started from a failed download.
    QVERIFY(!TAudioSystem::instance()->isWavePlaying());
}

QTEST_MAIN(tst_GenericDrillFormRecording)
#include "tst_generic_drill_form_recording.moc"
