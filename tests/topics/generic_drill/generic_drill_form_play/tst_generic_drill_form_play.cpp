/*
 * Drives a drill form through its play states, microphone handling and tapping, mostly on clocks
 * that are moved by hand rather than in real time. A test adds a question to the temporary
 * library, starts a form on it, swaps in the media or options it needs, and then triggers play.
 * Advancing the clock and running the event loop lets the shared player progress and report its
 * end to the form, whose state is then compared. The player, the hub and the settings reader are
 * process-wide, so tests that change the hub or the player put them back through scope guards.
 * Only the last test plays through a real synthesizer, writing to a file that it then searches for
 * sound.
 */
#include "../support/generic_drill_form_fixture.h"

#include "content/files/content_file_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/drill_settings.h"
#include "core/resources/search_paths.h"
#include "notation/options/notation_content_options.h"
#include "notation/widget/notation_widget.h"
#include "message_box_catcher.h"
#include "packaged_time_signatures.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_input_scripted.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/play_controls.h"
#include "topics/drill/tapping_question.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "recorded_playback.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;
using VU = TNotationContentOptions::VoiceUsage;
using PlayState = TGenericDrillForm::PlayState;

namespace {

// Eight quarters in 4/4.
const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};

// Questions play at once unless a test arms the delay itself; the drill's MIDI keyboard is
// allowed.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.delayBeforePlayMsecs = 500;
    values.midiInput = true;
    return values;
}

// The library form with what the tests look at.
class TPlayForm : public TGenericDrillForm
{
public:
    // The null parent makes the form a top-level window, so no parent widget deletes it.
    explicit TPlayForm(TDrill *drill)
        : TGenericDrillForm(drill, nullptr, Qt::Window)
    {
    }

    using TGenericDrillForm::engine;
    using TGenericDrillForm::playState;
    using TGenericDrillForm::preparedExtract;
    using TGenericDrillForm::replay_clicked;
    using TGenericDrillForm::retryMode;
    using TGenericDrillForm::setMidiHubConnected;
    using TGenericDrillForm::tapIgnore;
    using TGenericDrillForm::tapping;
    using TGenericDrillForm::tappingEnabled;
    using TGenericDrillForm::videoAutoPlay;

    QPushButton *submit() const
    {
        // The box is looked up by object name and type and dereferenced at once, so renaming
        // "drillButtons" in the form crashes the tests instead of failing a check.
        return findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    }
    TPlayControls *playBar() const { return findChild<TPlayControls *>(QStringLiteral("drillPlayControls")); }
    QWidget *notationShow() const { return findChild<TNotation *>(QStringLiteral("notationShow")); }
    // Where the question notation's score is drawn and clicked.
    QWidget *notationPage() const { return findChild<TNotation *>(QStringLiteral("notationShow"))->widget(); }
    QWidget *completedLabel() const { return findChild<QLabel *>(QStringLiteral("tappingCompletedLabel")); }
};

// A library drill of one question, on the form.
using FormRun = TGenericDrillFormStart<TPlayForm>;

// Builds a rising chromatic line starting at MIDI note 60; smfOf(3, 120) holds notes 60, 61 and
// 62. The number of notes and the tempo together set how long a test has to play before the end
// arrives.
QSharedPointer<TSMF> smfOf(int notes, int tempo)
{
    TMidiPlayList list;
    for (int i = 0; i < notes; ++i)
        list.addNoteNum(60 + i, 4, 0, true);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setTempo(tempo);
    smf->setTimeSig(8);
    smf->setPlayList(list, 0);
    return smf;
}

// Delivers the Space press synchronously, so its effect on the form can be checked as soon as this
// returns. No release follows; autoRepeat is what tells a held key from a fresh press.
void sendKey(QWidget *widget, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QCoreApplication::sendEvent(widget, &press);
}

// Sends one bare event to the centre of the widget, without the release that would complete a
// click. The left button is reported as held for every type, so a MouseMove looks like a drag.
void sendMouse(QWidget *widget, QEvent::Type type)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// What a media row of the play table gives the question.
enum Media {
    // The values are separate bits, so one int column can carry a whole combination: PrePlay |
    // PromptAudio | NoDelay is 0x15, and playSequence() tests the bits one at a time.
    PrePlay = 0x1,     // a count-in before the question
    Starting = 0x2,    // a starting audio extract
    PromptAudio = 0x4, // the question's audio extract
    PlayMidi = 0x8,    // the play notation's MIDI
    NoDelay = 0x10     // the question follows a MIDI start at once
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the test of the same name, and init() runs again before each row.
class tst_GenericDrillFormPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void playSequence_data();
    void playSequence();
    void abortedPlayEndsTheQuestionMedia();
    void automaticPlay_data();
    void automaticPlay();
    void microphone_data();
    void microphone();

    void tapToMetronome();
    void tapDuringPlay();
    void tapAfterPlay();
    void tapSources_data();
    void tapSources();
    void tapAfterPlayReplay_data();
    void tapAfterPlayReplay();
    void answeredTapQuestion();

    void playThroughSynthesizer();

private:
    TContentQuestionPtr choiceQuestion();
    TContentQuestionPtr tapQuestion(int tapDrillType, int countIn);
    // Plays on until the MIDI player or the wave output has ended what it plays.
    void endPlayback();
    void advanceMsecs(int msecs);
    // Advances the player's clock to the tick of what it plays.
    void advanceToTick(int tick);
    // The number is the one addFile() returned, so this works only after initTestCase() has filled
    // the library.
    QSharedPointer<TContentExtract> extract(int number) { return TContentFileData::instance()->findExtract(number); }

    TLibraryFixture mLibrary;
    TPackagedTimeSignatures mTimeSignatures;
    // Holds the clocks that the helpers advance and the output that records MIDI messages. It
    // stays attached to the player for the whole run, except while playThroughSynthesizer() uses
    // the player with its own output.
    TRecordedPlayback mPlayback;
    // Set in initTestCase() and handed to the audio system, which uses it until cleanupTestCase()
    // installs another hub.
    TMidiHubRecorder *mHub = nullptr;
    // Incremented before use, so the first question is 701. A fresh number for each question keeps
    // data rows from sharing one.
    int mNextQuestion = 700;
    // File numbers assigned by the library, zero until initTestCase() has added the files.
    int mNotation = 0;
    int mWave = 0;
};

// Sets up what all tests share. A failed check here makes Qt Test skip the test functions, so they
// can rely on the library, the hub and the attached player being there.
void tst_GenericDrillFormPlay::initTestCase()
{
    setupSearchPaths();
    QString error;
    QVERIFY2(mLibrary.open(error), qPrintable(error));
    QCOMPARE(mTimeSignatures.load(), QString());
    mNotation = mLibrary.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars}), QStringLiteral("two.kdml"));
    mWave = mLibrary.addFile(cmtAudio, TLibraryFixture::waveSound(), QStringLiteral("tone.wav"));

    // The reader stays in force until cleanupTestCase() clears it, so forms started in between see
    // the values of testSettings().
    TDrillSettings::setReader(&testSettings);
    TAudioSystem *audio = TAudioSystem::instance();
    mHub = new TMidiHubRecorder;
    audio->setMidiHub(mHub);
    // A MIDI keyboard to open; the player sends to the recorder.
    TMidiSystem::install(new TMidiSystemNull({QStringLiteral("Keyboard")}, {}));
    QCOMPARE(mPlayback.attach(), QString());
}

void tst_GenericDrillFormPlay::cleanupTestCase()
{
    // The audio system is a process-wide instance while mPlayback is a member of this object, so
    // the player is detached before the object goes away.
    TAudioSystem *audio = TAudioSystem::instance();
    mPlayback.detach();
    audio->setMidiHub(new TMidiHub);
    TDrillSettings::setReader(nullptr);
    mLibrary.clear();
}

void tst_GenericDrillFormPlay::init()
{
    // Sound left over from the previous test or row is stopped first. Clearing first could leave
    // messages sent by the stop in the recorder.
    TAudioSystem::instance()->stopAll();
    mPlayback.output.clearMessages();
}

// Adds a new question on each call, with the two-bar notation to play and "Major" as the right
// choice. Tests that need other media replace them on the engine after the form has started.
TContentQuestionPtr tst_GenericDrillFormPlay::choiceQuestion()
{
    TContentQuestionPtr question = mLibrary.addQuestion(++mNextQuestion, Q::MultipleChoice,
                                                        {{U::NotationPlay, mNotation}});
    question->promptPlayType = U::NotationPlay;
    TLibraryFixture::addChoice(question, QStringLiteral("Major"), true);
    TLibraryFixture::addChoice(question, QStringLiteral("Minor"), false);
    return question;
}

// A tapping question on the eight quarters, the first part marked for tapping.
TContentQuestionPtr tst_GenericDrillFormPlay::tapQuestion(int tapDrillType, int countIn)
{
    // One notation file fills three roles: what is shown, what is played and what the taps are
    // compared with.
    TContentQuestionPtr question = mLibrary.addQuestion(
        ++mNextQuestion, Q::Tap,
        {{U::NotationShow, mNotation}, {U::NotationPlay, mNotation}, {U::NotationCorrect, mNotation}});
    question->tapDrillType = tapDrillType;
    question->tapCountinBars = countIn;
    question->promptShowType = U::NotationShow;
    // With drillNoPlay the play prompt type is left untouched, so the question has notation to
    // show but none selected for playing.
    if (tapDrillType != Tapping::drillNoPlay)
        question->promptPlayType = U::NotationPlay;
    question->assessType = TContentQuestion::AssessCompareNotation;
    // The extract carries its options as text, so they have to be filled in completely before
    // toString() is called. Part 0 gets an editable first voice, which is the mark for tapping.
    TNotationContentOptions options;
    options.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    options.partEntry(0).voice1 = VU::Editable;
    question->questionExtract(U::NotationCorrect)->optionsText = options.toString();
    return question;
}

// Moves the clock in steps of at most 5 ms and runs the event loop after each one, so that queued
// signals and slots take effect along the way. For example, 12 ms is done as 5, 5 and 2; zero does
// nothing.
void tst_GenericDrillFormPlay::advanceMsecs(int msecs)
{
    for (int done = 0; done < msecs; done += 5) {
        mPlayback.clock.advanceMsecs(qMin(5, msecs - done));
        QCoreApplication::processEvents();
    }
}

// Steps 1 ms at a time so that a tap sent afterwards lands close to the wanted tick. It returns at
// once if the tick has already passed, and the limit of 30000 steps keeps a stalled player from
// hanging the test.
void tst_GenericDrillFormPlay::advanceToTick(int tick)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    for (int i = 0; i < 30000 && player->elapsedTicks(0) < tick; ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    // A failed check leaves only this helper. The failure is recorded, but the calling test
    // carries on with its next line.
    QVERIFY2(player->elapsedTicks(0) >= tick, "the player runs");
}

// Ends one piece only, so a sequence with a start and a question needs a call for each. MIDI is
// looked at first; when no MIDI is playing, a wave has to be, or the check fails.
void tst_GenericDrillFormPlay::endPlayback()
{
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiPlay *player = audio->midiPlay();
    if (player->isPlaying()) {
        QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
        // Allows up to 2000 rounds of 10 ms, which is 20 seconds of clock time, before the size
        // check below reports that no stop came.
        for (int i = 0; i < 2000 && stopped.isEmpty(); ++i)
            advanceMsecs(10);
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped.at(0).at(0).toBool(), false);
        // The stop reaches the form through the event loop.
        QCoreApplication::processEvents();
        return;
    }
    QVERIFY(audio->isWavePlaying());
    QSignalSpy stopped(audio, &TAudioSystem::wavePlayStopped);
    mPlayback.waveClock.advance(qint64(2) * 1000000000);
    // wait() sees only signals emitted while it runs, so this relies on the stop being reported
    // from the event loop rather than from inside advance().
    QVERIFY(stopped.wait());
    QCOMPARE(stopped.constLast().at(0).toBool(), false);
    QCoreApplication::processEvents();
}

// --- Playing a question ---------------------------------------------------------------

void tst_GenericDrillFormPlay::playSequence_data()
{
    QTest::addColumn<int>("media");
    // In these rows maxPlays equals the number of pieces: 2 for a start plus a question, 1 for a
    // single piece and 0 for none.
    QTest::addColumn<int>("maxPlays");
    // Expected only where a starting piece precedes the question's audio. Audio that plays alone,
    // or a question played from MIDI, needs no preparation.
    QTest::addColumn<bool>("prepared");
    // The states in the order the form passes through them, beginning with the one right after
    // playQuestion(). They are stored as int so that a mismatch can be compared as a plain list.
    QTest::addColumn<QList<int>>("states");

    const int idle = int(PlayState::Idle);
    const int start = int(PlayState::Start);
    const int delay = int(PlayState::DelayAfterStart);
    const int question = int(PlayState::Question);
    QTest::newRow("count-in, then the prepared audio after the delay")
        << (PrePlay | PromptAudio) << 2 << true << QList<int>{start, delay, question, idle};
    QTest::newRow("count-in, then the prepared audio at once")
        << (PrePlay | PromptAudio | NoDelay) << 2 << true << QList<int>{start, question, idle};
    QTest::newRow("count-in, then the play notation")
        << (PrePlay | PlayMidi) << 2 << false << QList<int>{start, delay, question, idle};
    // NoDelay is set here and yet the delay is expected: the flag takes effect only after a MIDI
    // start, and this start is audio.
    QTest::newRow("starting audio, then the play notation")
        << (Starting | PlayMidi | NoDelay) << 2 << false << QList<int>{start, delay, question, idle};
    QTest::newRow("starting audio, then the prepared audio")
        << (Starting | PromptAudio) << 2 << true << QList<int>{start, delay, question, idle};
    QTest::newRow("the play notation alone") << int(PlayMidi) << 1 << false << QList<int>{question, idle};
    QTest::newRow("the question audio alone") << int(PromptAudio) << 1 << false << QList<int>{question, idle};
    // Even with no question media to follow, the form goes through the delay before it becomes
    // idle.
    QTest::newRow("count-in alone") << int(PrePlay) << 1 << false << QList<int>{start, delay, idle};
    QTest::newRow("nothing to play") << 0 << 0 << false << QList<int>{idle};
}

void tst_GenericDrillFormPlay::playSequence()
{
    QFETCH(int, media);
    QFETCH(int, maxPlays);
    QFETCH(bool, prepared);
    QFETCH(QList<int>, states);

    FormRun run(choiceQuestion()->questionNum);
    // Drill options go in before start(), while the media below can be replaced only once the form
    // and its engine exist.
    run.drill.options.allowPlayPause = true;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    TGenericDrillInfo &engine = *form.engine;
    // These assignments override what start() prepared, with null for a piece the row leaves out.
    // retry() comes after them so that the play bar is checked against the row's media.
    engine.prePlaySMF = (media & PrePlay) ? smfOf(2, 120) : QSharedPointer<TSMF>();
    engine.state.startingExtract = (media & Starting) ? extract(mWave) : nullptr;
    engine.state.promptPlayExtract = (media & PromptAudio) ? extract(mWave) : nullptr;
    engine.playSMF = (media & PlayMidi) ? smfOf(3, 120) : QSharedPointer<TSMF>();
    engine.state.prePlayNoDelay = media & NoDelay;
    form.retry();
    QCOMPARE(form.playBar()->maxPlays(), maxPlays);
    // Kept as a baseline because the test is about the increase: however many pieces the row has,
    // the count must grow by exactly one.
    const int playsBefore = engine.state.playParts.playCount;

    form.playQuestion();
    QCOMPARE(bool(form.preparedExtract), prepared);
    QList<int> seen{int(form.playState)};
    if (form.playState != PlayState::Idle)
        QCOMPARE(form.playBar()->state(), TPlayControls::State::Playing);
    // The longest row needs three steps: Start to DelayAfterStart, to Question, to Idle. The limit
    // of four ends a form that never becomes idle, and the list comparison then shows where it
    // went wrong.
    for (int step = 0; step < 4 && form.playState != PlayState::Idle; ++step) {
        if (form.playState == PlayState::DelayAfterStart) {
            // The question waits the drill's delay after its start.
            QVERIFY(form.playDelayTimer.isActive());
            QCOMPARE(form.playDelayTimer.interval(), TDrill::defaultPlayDelay());
            // The timer is stopped and its slot called directly, which saves the real wait. Left
            // running, it could fire later and start the question a second time.
            form.playDelayTimer.stop();
            form.delayedPlayQuestionSlot();
        } else {
            endPlayback();
        }
        seen.append(int(form.playState));
    }
    QCOMPARE(seen, states);
    // One play, however many pieces it had.
    QCOMPARE(engine.state.playParts.playCount, playsBefore + 1);
    QVERIFY(!form.playDelayTimer.isActive());
}

void tst_GenericDrillFormPlay::abortedPlayEndsTheQuestionMedia()
{
    FormRun run(choiceQuestion()->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    // Only the count-in is replaced. The question keeps its own notation to play, so there is
    // something that an unwanted continuation would start.
    form.engine->prePlaySMF = smfOf(2, 120);
    form.playQuestion();
    QCOMPARE(form.playState, PlayState::Start);
    // Stopping, as Submit does, ends the play without arming the question.
    form.stopPlaying();
    // Lets a stop that is still queued reach the form, since that is where a wrongly armed delay
    // would show up.
    QCoreApplication::processEvents();
    QCOMPARE(form.playState, PlayState::Idle);
    QVERIFY(!form.playDelayTimer.isActive());
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
}

void tst_GenericDrillFormPlay::automaticPlay_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("reviewNum");
    // As the row names tell, 1 is another attempt, 2 a return after an incomplete answer and 3 a
    // replay, while 0 is used where none of these applies.
    QTest::addColumn<int>("retryMode");
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("gradingMode");
    // Despite its place next to the expected results this is an input: it sets replayEnabled, that
    // is, whether there is anything to play. Only the two columns after it are expectations.
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("delayed");
    QTest::addColumn<bool>("waitsForVideo");

    QTest::newRow("automatic play") << true << 0 << 0 << false << 0 << true << true << false;
    QTest::newRow("automatic play waits for the video") << true << 0 << 0 << true << 0 << true << false << true;
    QTest::newRow("another attempt plays the video") << true << 0 << 1 << true << 0 << true << true << false;
    QTest::newRow("back after an incomplete answer") << true << 0 << 2 << false << 0 << true << false << false;
    QTest::newRow("without automatic play") << false << 0 << 0 << false << 0 << true << false << false;
    // A replay is asked for by the user, so it plays even where automatic play is off; the same
    // holds under review. It still does not play when there is nothing to play or while grading.
    QTest::newRow("without automatic play, a replay") << false << 0 << 3 << false << 0 << true << true << false;
    QTest::newRow("a stored question under review") << true << 4 << 0 << false << 0 << true << false << false;
    QTest::newRow("under review, a replay") << true << 4 << 3 << false << 0 << true << true << false;
    QTest::newRow("nothing to play") << true << 0 << 3 << false << 0 << false << false << false;
    QTest::newRow("grading") << true << 0 << 3 << false << 1 << true << false << false;
}

void tst_GenericDrillFormPlay::automaticPlay()
{
    QFETCH(bool, automatic);
    QFETCH(int, reviewNum);
    QFETCH(int, retryMode);
    QFETCH(bool, video);
    QFETCH(int, gradingMode);
    QFETCH(bool, plays);
    QFETCH(bool, delayed);
    QFETCH(bool, waitsForVideo);

    FormRun run(choiceQuestion()->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    // Nothing may be armed yet, or the check after retry() could pass because of a play that
    // start() had begun.
    QVERIFY(!form.playDelayTimer.isActive());
    // Set after start() so that only the retry() below acts on these values.
    run.drill.playAutomatically = automatic;
    run.drill.reviewQuestionNum = reviewNum;
    if (gradingMode)
        form.setGradingMode(gradingMode);
    form.engine->state.replayEnabled = plays;
    if (video)
        form.engine->state.videoExtract = extract(mWave);

    // retry() decides from this mode whether to arm the play, so it has to be set first.
    form.retryMode = retryMode;
    form.retry();
    QCOMPARE(form.playDelayTimer.isActive(), delayed);
    QCOMPARE(form.videoAutoPlay, waitsForVideo);
    // Arming the delay already counts as a use of a play; a question still waiting for its video
    // has used none.
    QCOMPARE(run.drill.plays.used, delayed ? 1 : 0);
    if (waitsForVideo) {
        // The play starts once the video is ready, and only once.
        form.retryMode = 0;
        form.videoReady();
        QVERIFY(form.playDelayTimer.isActive());
        QVERIFY(!form.videoAutoPlay);
        // Stopped so that an active timer after the second videoReady() could only mean that the
        // play had been armed again.
        form.playDelayTimer.stop();
        form.videoReady();
        QVERIFY(!form.playDelayTimer.isActive());
    }
    form.playDelayTimer.stop();
}

void tst_GenericDrillFormPlay::microphone_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<int>("retryMode");
    QTest::addColumn<bool>("micOpen");
    QTest::addColumn<bool>("delayed");
    // The text of the message box the row expects, with an empty value where no box may appear.
    QTest::addColumn<QString>("box");

    const QString busy = QStringLiteral("The device is busy");
    QTest::newRow("a record question opens it") << int(Q::Record) << QString() << 0 << true << false << QString();
    QTest::newRow("a record question, replayed") << int(Q::Record) << QString() << 3 << true << true << QString();
    // The mode is a replay, as in the row above, but the failure to open the microphone also keeps
    // the play from being armed.
    QTest::newRow("the microphone fails") << int(Q::Record) << busy << 3 << false << false
                                          << QStringLiteral("Unable to open microphone: ") + busy;
    QTest::newRow("other questions close it") << int(Q::MultipleChoice) << QString() << 3 << false << true << QString();
}

void tst_GenericDrillFormPlay::microphone()
{
    QFETCH(int, questionType);
    QFETCH(QString, openError);
    QFETCH(int, retryMode);
    QFETCH(bool, micOpen);
    QFETCH(bool, delayed);
    QFETCH(QString, box);

    TWaveInputNull mic(QStringLiteral("Microphone"), &mPlayback.waveClock);
    mHub->setWaveIn(&mic);
    mHub->setEnabled(true);
    // The hub holds a pointer to the local mic. Locals are destroyed in reverse order, so the form
    // goes first, then this guard closes and unplugs the input, and only then does mic itself go.
    const auto restore = qScopeGuard([this] {
        mHub->setWaveInOpen(false);
        mHub->setEnabled(false);
        mHub->setWaveIn(nullptr);
    });
    TContentQuestionPtr question = choiceQuestion();
    if (questionType == Q::Record) {
        question = mLibrary.addQuestion(++mNextQuestion, Q::Record, {{U::NotationPlay, mNotation}});
        question->promptPlayType = U::NotationPlay;
        question->recordDrillType = int(TDrill::RecordParams::DrillType::AfterPlay);
    }
    FormRun run(question->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    form.engine->state.replayEnabled = true;
    // Open from an earlier question, unless it fails.
    mHub->setWaveInOpen(false);
    // The input has just been closed because starting a record question may have opened it. It is
    // opened again only when no error is set, so in the failing row retry() has to open it itself
    // and runs into the error.
    mic.setOpenError(openError);
    if (openError.isEmpty())
        mHub->setWaveInOpen(true);

    // Has to exist before retry(), so that a box raised there is caught and its text noted.
    TMessageBoxCatcher catcher;
    form.retryMode = retryMode;
    form.retry();
    QCOMPARE(mHub->waveInOpen(), micOpen);
    QCOMPARE(form.playDelayTimer.isActive(), delayed);
    QCOMPARE(catcher.seen, box.isEmpty() ? QStringList() : QStringList{box});
    form.playDelayTimer.stop();
}

// --- Tapping --------------------------------------------------------------------------

void tst_GenericDrillFormPlay::tapToMetronome()
{
    // Without music to play, tapping is open as soon as the form starts.
    FormRun run(tapQuestion(Tapping::drillNoPlay, 0)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    QVERIFY(form.tappingEnabled);
    QVERIFY(!form.tapIgnore);
    QCOMPARE(form.submit()->text(), QStringLiteral("Tap"));
    QVERIFY(mHub->midiInListening());
    QVERIFY(!mHub->midiThru());
    QVERIFY(!mHub->waveInOpen());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY2(player->isPlaying(), "the tap metronome runs");
    // The player is running, yet the form is idle: the metronome is not a play of the question.
    QCOMPARE(form.playState, PlayState::Idle);

    // A bar of the metronome, then the eight quarters on the beat.
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    for (int i = 0; i < 8; ++i) {
        // A quarter is 256 ticks and a 4/4 bar 1024, so the taps fall at 1024, 1280 and so on up
        // to 2816, exactly on the eight notes after the metronome's first bar.
        advanceToTick(1024 + 256 * i);
        sendKey(form.submit(), false);
    }
    Tapping::Question &question = *form.engine->state.tapQuestion;
    QCOMPARE(question.recordedTaps.size(), 8);
    QVERIFY(ended.isEmpty());
    // The metronome goes on until tapping is over, then the answer goes in.
    for (int i = 0; i < 1000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 0);
    QVERIFY(form.tapIgnore);
    QVERIFY(!player->isPlaying());
    // Taps after the end are dropped.
    sendKey(form.submit(), false);
    QCOMPARE(question.recordedTaps.size(), 8);
    int expected = 0;
    int errors = 0;
    int onTime = 0;
    bool correct = false;
    QCOMPARE(question.assess(expected, errors, onTime, correct), QString());
    QVERIFY(correct);
}

void tst_GenericDrillFormPlay::tapDuringPlay()
{
    // The 1 asks for one bar of count-in, which is played as part of the music.
    FormRun run(tapQuestion(Tapping::drillDuringPlay, 1)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    QVERIFY(form.tappingEnabled);
    QCOMPARE(form.submit()->text(), QStringLiteral("Start"));
    // The MIDI keyboard is not listened to until the music has been started, unlike in
    // tapToMetronome().
    QVERIFY(!mHub->midiInListening());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(!player->isPlaying());

    // The first tap only starts the music.
    sendKey(form.submit(), false);
    QVERIFY(form.tapping.started);
    QCOMPARE(form.submit()->text(), QStringLiteral("Tap"));
    QVERIFY(mHub->midiInListening());
    QCOMPARE(form.playState, PlayState::Question);
    QVERIFY(player->isPlaying());
    Tapping::Question &question = *form.engine->state.tapQuestion;
    QVERIFY(question.recordedTaps.isEmpty());

    // After the bar of count-in, the eight quarters.
    for (int i = 0; i < 8; ++i) {
        // Ticks count from the start of the count-in, so the first note of the music is at 1024.
        advanceToTick(1024 + 256 * i);
        sendKey(form.submit(), false);
    }
    QCOMPARE(question.recordedTaps.size(), 8);
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    endPlayback();
    QCOMPARE(form.playState, PlayState::Idle);
    QVERIFY(form.submit()->isEnabled());
    // The answer goes in a second after the music.
    QVERIFY(ended.isEmpty());
    // The second after the music passes in real time on the event loop, not on the hand-driven
    // clock, so the test really waits here, for 3 seconds at most.
    QVERIFY(ended.wait(3000));
    int expected = 0;
    int errors = 0;
    int onTime = 0;
    bool correct = false;
    QCOMPARE(question.assess(expected, errors, onTime, correct), QString());
    QCOMPARE(onTime, 8);
}

void tst_GenericDrillFormPlay::tapAfterPlay()
{
    FormRun run(tapQuestion(Tapping::drillAfterPlay, 0)->questionNum);
    // Set before start(), so that starting the form arms the delayed play that is checked below.
    run.drill.playAutomatically = true;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    QVERIFY(form.tapIgnore);
    QCOMPARE(form.submit()->text(), QStringLiteral("Tap"));
    QVERIFY(!form.submit()->isEnabled());
    QVERIFY(form.playDelayTimer.isActive());
    form.playDelayTimer.stop();
    form.delayedPlayQuestionSlot();
    QCOMPARE(form.playState, PlayState::Question);

    // Taps while the music plays are ignored.
    Tapping::Question &question = *form.engine->state.tapQuestion;
    // There is no count-in, so tick 256 is the second quarter of the music. The tap is well timed
    // and is dropped only because tapping has not opened.
    advanceToTick(256);
    sendKey(form.submit(), false);
    QVERIFY(question.recordedTaps.isEmpty());

    endPlayback();
    QCOMPARE(form.playState, PlayState::Idle);
    QVERIFY(!form.tapIgnore);
    QVERIFY(form.submit()->isEnabled());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY2(player->isPlaying(), "the tap metronome runs");

    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    for (int i = 0; i < 8; ++i) {
        // These are ticks of the metronome that began after the music, so its first bar passes
        // before the first tap.
        advanceToTick(1024 + 256 * i);
        sendKey(form.submit(), false);
    }
    QCOMPARE(question.recordedTaps.size(), 8);
    for (int i = 0; i < 1000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!player->isPlaying());
}

void tst_GenericDrillFormPlay::tapSources_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("onNotation");
    QTest::addColumn<int>("taps");

    // k: Space pressed, r: Space repeating while held, p: mouse press, d: double click,
    // m: mouse move, c: a whole click, n: a note of the MIDI keyboard.
    QTest::newRow("holding the space bar") << "krrrr" << false << 1;
    // A whole click is a press and a release but counts once, and it must not hand in the answer,
    // which is why the test also checks that the question has not ended.
    QTest::newRow("clicking Submit only taps") << "cc" << false << 2;
    QTest::newRow("MIDI keyboard") << "nn" << false << 2;
    QTest::newRow("space twice") << "kk" << false << 2;
    // The double-click event counts as a tap of its own, so two fast clicks are not reduced to
    // one.
    QTest::newRow("click and double click") << "pd" << false << 2;
    QTest::newRow("moving the mouse") << "mm" << false << 0;
    QTest::newRow("clicks on the question notation") << "pdc" << true << 3;
    QTest::newRow("space on the question notation") << "krr" << true << 1;
}

void tst_GenericDrillFormPlay::tapSources()
{
    QFETCH(QString, events);
    QFETCH(bool, onNotation);
    QFETCH(int, taps);

    mHub->setEnabled(true);
    // Declared before the form, so the hub is disabled only after the form has been destroyed.
    const auto restore = qScopeGuard([this] { mHub->setEnabled(false); });
    FormRun run(tapQuestion(Tapping::drillNoPlay, 0)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    QWidget *target = onNotation ? form.notationPage() : form.submit();
    // The unchecked cast relies on the null MIDI system from initTestCase(), whose only input is
    // the scripted "Keyboard".
    auto *keyboard = static_cast<TMidiInputScripted *>(TMidiSystem::instance()->inputs().at(0));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    advanceToTick(1024);
    for (const QChar event : events) {
        // The gap gives successive taps different times.
        advanceMsecs(100);
        switch (event.toLatin1()) {
        case 'k':
            sendKey(target, false);
            break;
        case 'r':
            sendKey(target, true);
            break;
        case 'p':
            sendMouse(target, QEvent::MouseButtonPress);
            break;
        case 'd':
            sendMouse(target, QEvent::MouseButtonDblClick);
            break;
        case 'm':
            sendMouse(target, QEvent::MouseMove);
            break;
        case 'c':
            QTest::mouseClick(target, Qt::LeftButton);
            break;
        case 'n':
            // The status is in the lowest byte: 0x403C90 is a note-on (0x90) for note 0x3C, or 60,
            // with velocity 0x40, and 0x3C80 is its note-off. Two such notes make two taps, so the
            // release must not count.
            keyboard->receiveShort(0x403C90, 0);
            keyboard->receiveShort(0x3C80, 10);
            break;
        }
    }
    QCOMPARE(form.engine->state.tapQuestion->recordedTaps.size(), taps);
    QVERIFY(ended.isEmpty());
}

void tst_GenericDrillFormPlay::tapAfterPlayReplay_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("replays");

    QTest::newRow("a replay left") << 2 << true;
    QTest::newRow("no replay left") << 1 << false;
    QTest::newRow("unlimited") << -1 << true;
}

void tst_GenericDrillFormPlay::tapAfterPlayReplay()
{
    QFETCH(int, limit);
    QFETCH(bool, replays);

    FormRun run(tapQuestion(Tapping::drillAfterPlay, 0)->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    run.drill.plays.limit = limit;
    // One play counts as used beforehand and playQuestion() adds none. With a limit of 2 the
    // replay brings the count to 2; with a limit of 1 it is refused and the count stays at 1.
    run.drill.plays.used = 1;
    form.playQuestion();
    QCOMPARE(form.playState, PlayState::Question);
    endPlayback();
    advanceToTick(512);
    sendKey(form.submit(), false);
    Tapping::Question &question = *form.engine->state.tapQuestion;
    // One recorded tap is needed here, because only then can an empty list afterwards show that
    // the replay cleared it.
    QCOMPARE(question.recordedTaps.size(), 1);

    // A replay resets the taps and plays the music again; without one left nothing changes.
    form.replay_clicked();
    QCOMPARE(question.recordedTaps.isEmpty(), replays);
    QCOMPARE(form.tapIgnore, replays);
    QCOMPARE(form.playState, replays ? PlayState::Question : PlayState::Idle);
    QCOMPARE(run.drill.plays.used, replays ? 2 : 1);
}

void tst_GenericDrillFormPlay::answeredTapQuestion()
{
    // A stored answer is shown, not tapped again.
    TContentQuestionPtr question = tapQuestion(Tapping::drillNoPlay, 0);
    FormRun run(question->questionNum);
    // The answer is given to the drill before start(), so the form comes up with the question
    // already answered.
    auto answer = QSharedPointer<TDrill::UserAnswer>::create();
    Tapping::TapItem item;
    item.time = 256;
    answer->tapping = {item};
    run.drill.reviewAnswer = answer;
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    QVERIFY(!form.tappingEnabled);
    // isHidden() tells whether the label itself was hidden. isVisible() would also depend on the
    // window being shown.
    QVERIFY(!form.completedLabel()->isHidden());
    QCOMPARE(form.engine->state.tapQuestion->recordedTaps.size(), 1);
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    sendKey(form.submit(), false);
    QCOMPARE(form.engine->state.tapQuestion->recordedTaps.size(), 1);
}

// --- The synthesizer ------------------------------------------------------------------

void tst_GenericDrillFormPlay::playThroughSynthesizer()
{
    // Play of a question through the built-in synthesizer, on its file driver in real time:
    // the question sounds and its end returns the form to idle.
    if (!TMidiOutputFluidsynth::builtInSoundFontsExist()) {
        const char *reason = "the built-in SoundFonts are not installed";
        // With CI set, missing SoundFonts fail the test, because QFAIL returns at once. Elsewhere
        // the test is skipped.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(reason);
        QSKIP(reason);
    }
    // Declared before the synthesizer, so the folder and the file in it are removed only after the
    // synthesizer is gone.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("played.raw"));
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    QCOMPARE(synth.openToFile(file), QString());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // Takes the player off the hand-driven clock, since the synthesizer runs in real time.
    player->setClock(nullptr);
    player->setOutput(&synth);
    // The player points to the local synth, so it is stopped and given back its test clock and
    // output before synth is destroyed.
    const auto restore = qScopeGuard([this, player] {
        player->playStop();
        mPlayback.attach();
    });

    FormRun run(choiceQuestion()->questionNum);
    QString error;
    QVERIFY2(run.start(error), qPrintable(error));
    TPlayForm &form = *run.form;
    form.engine->playSMF = smfOf(2, 240);
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    form.playQuestion();
    QCOMPARE(form.playState, PlayState::Question);
    // Runs the event loop in real time until the two notes are over, giving up after 10 seconds.
    QVERIFY(stopped.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(form.playState, PlayState::Idle);
    // Closed before the file is read, so that the samples are not read while the synthesizer still
    // holds the file open.
    synth.close();

    QFile played(file);
    QVERIFY(played.open(QIODevice::ReadOnly));
    const QByteArray bytes = played.readAll();
    // 16-bit samples: something louder than the noise floor was written.
    int loudest = 0;
    // Samples are read low byte first: 0xE8 0x03 gives 0x03E8, or 1000, which is just not loud
    // enough. The quint8 casts stop a negative char from filling the high bits, the cast to int
    // lets -32768 be negated, and an odd last byte is ignored.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        loudest = qMax(loudest, qAbs(int(qint16(quint8(bytes.at(i)) | (quint8(bytes.at(i + 1)) << 8)))));
    QVERIFY2(loudest > 1000, qPrintable(QStringLiteral("%1 bytes, loudest %2").arg(bytes.size()).arg(loudest)));
}

// Supplies main() with an application object for the widgets. The .moc file is included because
// the Q_OBJECT class is defined in a source file instead of a header.
QTEST_MAIN(tst_GenericDrillFormPlay)
#include "tst_generic_drill_form_play.moc"
