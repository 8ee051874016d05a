/*
 * Drives a play bar by clicks, direct slot calls and state changes, and checks its state, the
 * signals it emits and the buttons it shows. The bar plays through the one shared TAudioSystem,
 * which is set up here with a null wave system on a hand-moved clock and a MIDI output that
 * records. Settings are reset before a test and playback is stopped after it, because that audio
 * system outlives the single bar. In its normal mode the bar starts and stops sound itself; once
 * it has been given a play caption it only signals the form and is told the outcome through
 * setPlaying().
 */
#include "../../notation/notation_voice/voice_text.h"
#include "button_picture.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/play_controls.h"
#include "widget/stylesheet/stylesheet_loader.h"
#include "wave_bytes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <memory>

using State = TPlayControls::State;

namespace {

// Closes the next message box and keeps its title and text.
struct TBoxCatcher
{
    QString title;
    QString text;
    // Context object of the timer: when the catcher goes out of scope, a call still pending is
    // dropped and cannot reach the destroyed catcher.
    QObject guard;

    // Call it before the action that opens the box, because a modal box blocks its caller. The
    // timer then fires inside the box's own event loop. As long as no box is active it arms itself
    // again, so it does not matter how many loop passes the box takes to appear.
    void arm()
    {
        QTimer::singleShot(0, &guard, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                arm();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            // Title and text are copied first, since done() ends the box's loop and the code that
            // opened it may then destroy it.
            box->done(QMessageBox::Ok);
        });
    }
};

QSharedPointer<TContentExtract> extractOf(const QSharedPointer<TContentFile> &file)
{
    auto extract = QSharedPointer<TContentExtract>::create();
    extract->file = file;
    return extract;
}

// The new state is the first argument of stateChanged, so the list shows the states in the order
// the bar went through them.
QList<State> statesOf(const QSignalSpy &spy)
{
    QList<State> states;
    for (const QList<QVariant> &arguments : spy)
        states.append(arguments.at(0).value<State>());
    return states;
}

// The names of the signals the bar emitted, in order.
struct TSignalLog
{
    // Records only what is emitted after it has been made. Tests use this to start playback first
    // and then log just the signals of the step they look at.
    explicit TSignalLog(TPlayControls &bar)
    {
        QObject::connect(&bar, &TPlayControls::aboutToPlay, &bar, [this] { names << "aboutToPlay"; });
        QObject::connect(&bar, &TPlayControls::drillPlayClicked, &bar, [this] { names << "drillPlayClicked"; });
        QObject::connect(&bar, &TPlayControls::stopClicked, &bar, [this] { names << "stopClicked"; });
        QObject::connect(&bar, &TPlayControls::backClicked, &bar, [this] { names << "backClicked"; });
        QObject::connect(&bar, &TPlayControls::forwardClicked, &bar, [this] { names << "forwardClicked"; });
    }
    QStringList names;
};

// Looks a button up by its present object name and gives null if there is none. A play caption
// renames the buttons, so after setPlayText() "btnPause" is found as "btnDrillPauseOffset" or
// "btnDrillPauseCenter".
QToolButton *button(TPlayControls &bar, const char *name)
{
    return bar.findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

class tst_PlayControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void builtFromItsForm();
    void sourcesAreExclusive();
    void playPauseResumeStop();
    void playWhilePlayingStops();
    void anyPlaybackEndResetsEveryBar();
    void startFailureShowsTheError();
    void scoreThatPlaysNothingStaysQuiet();
    void playIgnoredWhenUnavailable_data();
    void playIgnoredWhenUnavailable();
    void drillModeOnlyAsksTheForm();
    void skipBack_data();
    void skipBack();
    void skipForwardStopsAndSignals();
    void stopModeButtons();
    void togglePlayPause_data();
    void togglePlayPause();
    void lastPlayDisablesTheBar_data();
    void lastPlayDisablesTheBar();
    void captionStyles();
    void drillLookDrawsTheImages_data();
    void drillLookDrawsTheImages();
    void stateChangedOncePerChange();

private:
    TPlayControls *playingBar(TPlayControls &bar);

    // Time moves only when a test advances it, so a started wave does not run out in the middle of
    // a test. It is declared before the wave system that holds its address, and so is destroyed
    // after it.
    TManualWaveClock mClock;
    // Owned here; the audio system is only given the raw pointer.
    std::unique_ptr<TWaveSystemNull> mWaveSystem;
    TMidiOutputRecorder mMidiOutput{ QStringLiteral("recorder") };
};

// Installs the test devices once for the whole run. The later tests rely on them and do not set
// any device themselves.
void tst_PlayControls::initTestCase()
{
    notationFontsLoad();
    mWaveSystem = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{ QStringLiteral("Speakers") }, &mClock);
    TAudioSystem::instance()->setWaveSystem(mWaveSystem.get());
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
}

void tst_PlayControls::init()
{
    // The settings belong to the shared audio system, so a change made by one test would otherwise
    // carry over into the next.
    TAudioSystem::instance()->settings() = TAudioSettings();
}

void tst_PlayControls::cleanup()
{
    // Sound left running would make the next test's isPlaying() checks wrong.
    TAudioSystem::instance()->stopAll();
    // Deferred deletions normally wait for an event loop to pick them up; sending them here makes
    // objects released with deleteLater() go before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A bar playing sound bytes that sound until they are stopped.
TPlayControls *tst_PlayControls::playingBar(TPlayControls &bar)
{
    // The data has to come before the click: it enables the bar, and click() does nothing on a
    // disabled button.
    bar.setMidiData(silentWaveBytes());
    bar.playButton()->click();
    return &bar;
}

void tst_PlayControls::builtFromItsForm()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    QCOMPARE(bar.objectName(), QStringLiteral("PlayControls"));
    QCOMPARE(bar.frameShape(), QFrame::NoFrame);
    QCOMPARE(bar.focusPolicy(), Qt::TabFocus);
    QCOMPARE(bar.focusProxy(), bar.playButton());
    QStringList names;
    for (QToolButton *child : bar.findChildren<QToolButton *>()) {
        names << child->objectName();
        QCOMPARE(child->property("style").toString(), QStringLiteral("btnTool"));
    }
    // The comparison also fixes the order in which the buttons are created, as findChildren()
    // returns direct children in that order.
    QCOMPARE(names, (QStringList{ "btnSkipBack", "btnPlay", "btnStop", "btnPause", "btnSkipForward" }));
    // The host is not shown, so isVisible() would be false for each of its children. isHidden()
    // tells whether the button itself was hidden, which is what the bar controls.
    QVERIFY(!button(bar, "btnPlay")->isHidden());
    QVERIFY(!button(bar, "btnSkipBack")->isHidden());
    // Skip Back is shown from the start but has nothing to go back to until something plays.
    QVERIFY(!button(bar, "btnSkipBack")->isEnabled());
    QVERIFY(button(bar, "btnStop")->isHidden());
    QVERIFY(button(bar, "btnPause")->isHidden());
    QVERIFY(button(bar, "btnSkipForward")->isHidden());
    QVERIFY(!bar.playButton()->isCheckable());
    QCOMPARE(bar.state(), State::NotPlaying);
    // The state type has to be registered under its name qualified with the class, so that a
    // lookup by that text finds it.
    QCOMPARE(QMetaType::fromName("TPlayControls::State"), QMetaType::fromType<State>());
}

// Goes through the four kinds of source: extract, bytes, notation and media source. Setting one
// enables the bar and setting an empty one disables it, whether or not the content could really be
// played.
void tst_PlayControls::sourcesAreExclusive()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    auto video = QSharedPointer<TContentFile>::create();
    video->mediaType = cmtVideo;
    video->url = QStringLiteral("youtube:abc");
    auto audio = QSharedPointer<TContentFile>::create();
    audio->mediaType = cmtAudio;

    bar.setExtract(extractOf(video));
    QVERIFY(bar.isEnabled());
    QVERIFY(bar.isVideo());
    bar.setExtract(extractOf(audio));
    QVERIFY(!bar.isVideo());
    bar.setExtract({});
    QVERIFY(!bar.isEnabled());

    // One byte that is no valid sound is enough here: the data is examined when Play is clicked,
    // as startFailureShowsTheError shows.
    bar.setMidiData(QByteArray("x"));
    QVERIFY(bar.isEnabled());
    bar.setMidiData({});
    QVERIFY(!bar.isEnabled());
    bar.setNotation(QSharedPointer<TNotationScore>::create());
    QVERIFY(bar.isEnabled());
    bar.setNotation({});
    QVERIFY(!bar.isEnabled());
    QObject source;
    bar.setMediaSource(&source);
    QVERIFY(bar.isEnabled());
    bar.setMediaSource(nullptr);
    QVERIFY(!bar.isEnabled());

    // Bytes set after a media source play in its place; an extract set after the bytes
    // clears them, and an object that is no media source plays nothing.
    bar.setMediaSource(&source);
    const QByteArray wave = silentWaveBytes();
    bar.setMidiData(wave);
    bar.playButton()->click();
    QCOMPARE(bar.state(), State::Playing);
    QVERIFY(TAudioSystem::instance()->preparedExtract());
    // The prepared extract holding these very bytes proves that they are what plays, and not the
    // media source set before them.
    QCOMPARE(TAudioSystem::instance()->preparedExtract()->data, wave);
    bar.stop();

    bar.setExtract({});
    // The empty extract has disabled the bar, so it is enabled by hand; otherwise the click would
    // be swallowed and the check would prove nothing about the sources.
    bar.setEnabled(true);
    bar.playButton()->click();
    QCOMPARE(bar.state(), State::NotPlaying);
    QVERIFY(!TAudioSystem::instance()->isPlaying());
}

// Follows one play through its whole life. Play and Pause take each other's place, with Play also
// serving as the resume button, and Skip Back stays enabled while paused.
void tst_PlayControls::playPauseResumeStop()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    TSignalLog log(bar);
    playingBar(bar);
    QCOMPARE(bar.state(), State::Playing);
    QVERIFY(TAudioSystem::instance()->isWavePlaying());
    QCOMPARE(log.names, (QStringList{ "aboutToPlay" }));
    QVERIFY(bar.playButton()->isHidden());
    QVERIFY(!button(bar, "btnPause")->isHidden());
    QVERIFY(button(bar, "btnSkipBack")->isEnabled());

    button(bar, "btnPause")->click();
    QCOMPARE(bar.state(), State::Paused);
    QVERIFY(TAudioSystem::instance()->isPaused());
    QVERIFY(!bar.playButton()->isHidden());
    QVERIFY(button(bar, "btnPause")->isHidden());
    QVERIFY(button(bar, "btnSkipBack")->isEnabled());

    bar.playButton()->click();
    QCOMPARE(bar.state(), State::Playing);
    QVERIFY(!TAudioSystem::instance()->isPaused());
    // Resuming is no new start.
    QCOMPARE(log.names, (QStringList{ "aboutToPlay" }));

    button(bar, "btnStop")->click();
    QCOMPARE(bar.state(), State::NotPlaying);
    QVERIFY(!TAudioSystem::instance()->isPlaying());
    QCOMPARE(log.names, (QStringList{ "aboutToPlay", "stopClicked" }));

    // A pause with nothing to pause changes nothing.
    bar.setState(State::Playing);
    // The audio was stopped above and only the bar's state was set to Playing, so bar and audio
    // system disagree on purpose.
    QMetaObject::invokeMethod(&bar, "on_btnPause_clicked");
    QCOMPARE(bar.state(), State::Playing);
    // A resume with nothing to resume ends in NotPlaying.
    bar.setState(State::Paused);
    // The same disagreement for Play: from Paused it tries to resume, finds no paused sound and
    // must not fall back to a fresh start.
    bar.playButton()->click();
    QCOMPARE(bar.state(), State::NotPlaying);
}

// A click on the Play of an attached video while it plays stops it: the bar runs Play
// with its button hidden.
void tst_PlayControls::playWhilePlayingStops()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    TSignalLog log(bar);
    playingBar(bar);
    // Drops the aboutToPlay of the start, so that the log holds only what the second Play causes.
    log.names.clear();
    // The slot is called by name because the Play button is hidden at this point and a user could
    // not click it.
    QMetaObject::invokeMethod(&bar, "on_btnPlay_clicked");
    QCOMPARE(bar.state(), State::NotPlaying);
    QVERIFY(!TAudioSystem::instance()->isPlaying());
    // Unlike a click on Stop, this way of stopping emits no stopClicked, and it does not announce
    // a new play either.
    QVERIFY(log.names.isEmpty());
}

// The bars listen to the shared audio system and not just to their own sound. The first bar has
// played nothing, yet it is reset both when the second bar's wave ends and when the MIDI player
// stops.
void tst_PlayControls::anyPlaybackEndResetsEveryBar()
{
    QWidget host;
    TPlayControls first(&host);
    TPlayControls second(&host);
    playingBar(second);
    QCOMPARE(second.state(), State::Playing);
    first.setState(State::Paused);

    // The wave ends on its own once the clock has passed its length.
    QSignalSpy stopped(TAudioSystem::instance(), &TAudioSystem::wavePlayStopped);
    mClock.advance(2000000000);
    QTRY_VERIFY(!stopped.isEmpty());
    QCOMPARE(first.state(), State::NotPlaying);
    QCOMPARE(second.state(), State::NotPlaying);

    first.setState(State::Playing);
    // No MIDI play is running here, but playStop() still has to reset the bar.
    TAudioSystem::instance()->midiPlay()->playStop();
    QCOMPARE(first.state(), State::NotPlaying);
}

void tst_PlayControls::startFailureShowsTheError()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    // The message quotes the bytes in hexadecimal: a, b and c are 61, 62 and 63, hence 616263.
    bar.setMidiData(QByteArray("abc"));
    QSignalSpy changes(&bar, &TPlayControls::stateChanged);
    TBoxCatcher box;
    // Armed before the click, which does not return until the box has been closed.
    box.arm();
    bar.playButton()->click();
    QCOMPARE(box.title, QStringLiteral("Could not start playback"));
    QCOMPARE(box.text, QStringLiteral("Unknown sound data starting with 616263."));
    QCOMPARE(bar.state(), State::NotPlaying);
    // A failed start must not pass through Playing: not even a short change to it and back is
    // allowed.
    QVERIFY(changes.isEmpty());
}

// An empty score is not an error: Play stays in NotPlaying and shows no box, in contrast to
// unreadable sound data.
void tst_PlayControls::scoreThatPlaysNothingStaysQuiet()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setNotation(QSharedPointer<TNotationScore>::create());
    bar.playButton()->click();
    QCOMPARE(bar.state(), State::NotPlaying);
    QVERIFY(!QApplication::activeModalWidget());

    auto score = QSharedPointer<TNotationScore>::create();
    // With notes in the first voice the score does start, and it sounds through the MIDI player,
    // not as a wave.
    TNotationPart *part = score->PartAdd(-1);
    voiceFromText(*part->Measure(0)->Voice(0), QStringLiteral("4=C 4=D 4=E 4=F"));
    bar.setNotation(score);
    bar.playButton()->click();
    QCOMPARE(bar.state(), State::Playing);
    QVERIFY(TAudioSystem::instance()->midiPlay()->isPlaying());
    bar.stop();
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    QCOMPARE(bar.state(), State::NotPlaying);
}

// Covers both reasons to refuse, a hidden bar and a disabled Play button, in normal and in drill
// mode. In drill mode a missed check would show up as signals to the form rather than as sound.
void tst_PlayControls::playIgnoredWhenUnavailable_data()
{
    QTest::addColumn<bool>("hideBar");
    QTest::addColumn<bool>("drillMode");
    QTest::newRow("hidden bar") << true << false;
    QTest::newRow("disabled Play button") << false << false;
    QTest::newRow("hidden bar in a drill form") << true << true;
    QTest::newRow("disabled Play button in a drill form") << false << true;
}

void tst_PlayControls::playIgnoredWhenUnavailable()
{
    QFETCH(bool, hideBar);
    QFETCH(bool, drillMode);
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setMidiData(silentWaveBytes());
    // The caption is what switches the bar to drill mode.
    if (drillMode)
        bar.setPlayText(QStringLiteral("(2)"));
    // Only an explicit hide() counts as hidden here; in the other tests the host is not shown
    // either, and the bar still plays.
    if (hideBar)
        bar.hide();
    else
        bar.playButton()->setEnabled(false);
    TSignalLog log(bar);
    QSignalSpy changes(&bar, &TPlayControls::stateChanged);
    bar.togglePlayPause();
    // Called directly because click() on a disabled button is already stopped by Qt. Both entry
    // points, the toggle and the slot, have to refuse on their own.
    QMetaObject::invokeMethod(&bar, "on_btnPlay_clicked");
    QVERIFY(log.names.isEmpty());
    QVERIFY(changes.isEmpty());
    QVERIFY(!TAudioSystem::instance()->isPlaying());
}

// With a caption set, Play emits aboutToPlay and drillPlayClicked and leaves the rest to the form.
// The bar does not start its data, although it has some, and stays in NotPlaying until the form
// calls setPlaying(true).
void tst_PlayControls::drillModeOnlyAsksTheForm()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setMidiData(silentWaveBytes());
    bar.setPlayText(QStringLiteral("(2)"));
    TSignalLog log(bar);
    bar.playButton()->click();
    QCOMPARE(log.names, (QStringList{ "aboutToPlay", "drillPlayClicked" }));
    QCOMPARE(bar.state(), State::NotPlaying);
    QVERIFY(!TAudioSystem::instance()->isPlaying());

    // The form reports its play; the bar then shows Pause.
    bar.setPlaying(true);
    QVERIFY(bar.playButton()->isHidden());
    // The Pause button has its drill name by now, as the caption "(2)" was set above.
    QVERIFY(!button(bar, "btnDrillPauseOffset")->isHidden());
    bar.setPlaying(false);
    QVERIFY(!bar.playButton()->isHidden());
}

void tst_PlayControls::skipBack_data()
{
    QTest::addColumn<bool>("drillMode");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<State>("after");
    QTest::newRow("plays again from the start") << false << QStringList{ "backClicked", "aboutToPlay" }
                                                << State::Playing;
    QTest::newRow("a drill form only hears of it") << true << QStringList{ "backClicked" } << State::NotPlaying;
}

// In normal mode Skip Back stops the sound, signals and plays again by itself. In drill mode it
// stops at the signal, and the form decides whether to play again.
void tst_PlayControls::skipBack()
{
    QFETCH(bool, drillMode);
    QFETCH(QStringList, signalNames);
    QFETCH(State, after);
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setMidiData(silentWaveBytes());
    if (drillMode) {
        bar.setPlayText(QStringLiteral("(2)"));
        bar.setPlaying(true);
    } else {
        bar.playButton()->click();
        QVERIFY(TAudioSystem::instance()->isWavePlaying());
    }
    TSignalLog log(bar);
    QSignalSpy changes(&bar, &TPlayControls::stateChanged);
    // Setting the caption has renamed the button, so the name depends on the mode.
    QToolButton *skipBack = drillMode ? button(bar, "btnDrillSkipBackCenter") : button(bar, "btnSkipBack");
    QVERIFY(skipBack);
    skipBack->click();
    QCOMPARE(log.names, signalNames);
    QCOMPARE(bar.state(), after);
    // The first change has to be to NotPlaying even where the bar ends in Playing. Looking at the
    // final state alone would not show that the old play was ended before the new one began.
    QCOMPARE(statesOf(changes).first(), State::NotPlaying);
    QCOMPARE(TAudioSystem::instance()->isWavePlaying(), after == State::Playing);
}

// Skip Forward is hidden until a form asks for it. It ends the play and emits only forwardClicked,
// so a form that also listens to stopClicked is not told twice.
void tst_PlayControls::skipForwardStopsAndSignals()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setSkipForwardVisible(true);
    QVERIFY(!button(bar, "btnSkipForward")->isHidden());
    playingBar(bar);
    TSignalLog log(bar);
    button(bar, "btnSkipForward")->click();
    QCOMPARE(log.names, (QStringList{ "forwardClicked" }));
    QCOMPARE(bar.state(), State::NotPlaying);
    QVERIFY(!TAudioSystem::instance()->isPlaying());
    bar.setSkipBackVisible(false);
    QVERIFY(button(bar, "btnSkipBack")->isHidden());
}

void tst_PlayControls::stopModeButtons()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setStopMode();
    // In stop mode Skip Back is enabled even before the first play and stays so after the last
    // one; in the default mode it is disabled at first.
    QVERIFY(button(bar, "btnSkipBack")->isEnabled());
    playingBar(bar);
    QVERIFY(bar.playButton()->isHidden());
    QVERIFY(!button(bar, "btnStop")->isHidden());
    QVERIFY(button(bar, "btnPause")->isHidden());
    // Paused leaves the buttons as they are.
    bar.setState(State::Paused);
    QVERIFY(bar.playButton()->isHidden());
    QVERIFY(!button(bar, "btnStop")->isHidden());
    bar.setState(State::NotPlaying);
    QVERIFY(!bar.playButton()->isHidden());
    QVERIFY(button(bar, "btnStop")->isHidden());
    QVERIFY(button(bar, "btnSkipBack")->isEnabled());
}

void tst_PlayControls::togglePlayPause_data()
{
    QTest::addColumn<bool>("stopMode");
    QTest::addColumn<State>("after");
    QTest::addColumn<QStringList>("signalNames");
    QTest::newRow("pause mode pauses") << false << State::Paused << QStringList();
    // Toggling in stop mode has the effect of a click on Stop, including its signal, while pausing
    // emits none of the logged signals.
    QTest::newRow("stop mode stops") << true << State::NotPlaying << QStringList{ "stopClicked" };
}

void tst_PlayControls::togglePlayPause()
{
    QFETCH(bool, stopMode);
    QFETCH(State, after);
    QFETCH(QStringList, signalNames);
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    if (stopMode)
        bar.setStopMode();
    bar.setMidiData(silentWaveBytes());
    // The first toggle starts from NotPlaying and plays in both modes; the modes differ only in
    // the second one. The log is made in between, so aboutToPlay does not appear in it.
    bar.togglePlayPause();
    QCOMPARE(bar.state(), State::Playing);
    TSignalLog log(bar);
    bar.togglePlayPause();
    QCOMPARE(bar.state(), after);
    QCOMPARE(log.names, signalNames);
}

void tst_PlayControls::lastPlayDisablesTheBar_data()
{
    QTest::addColumn<QString>("captionBefore");
    QTest::addColumn<int>("maxPlays");
    QTest::addColumn<int>("endsToDisable"); // 0: never
    QTest::newRow("one piece") << QStringLiteral("(1)") << 0 << 1;
    // One play may consist of two pieces, and then the first end must leave the bar enabled.
    QTest::newRow("start media and question") << QStringLiteral("(1)") << 2 << 2;
    // A caption that was empty from the start means there is no limit, so its staying empty is not
    // taken for a last play.
    QTest::newRow("unlimited plays") << QString() << 0 << 0;
}

// The form takes the last play: the caption turns empty while the question still plays,
// and the bar disables itself once the play's pieces have ended.
void tst_PlayControls::lastPlayDisablesTheBar()
{
    QFETCH(QString, captionBefore);
    QFETCH(int, maxPlays);
    QFETCH(int, endsToDisable);
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    bar.setPlayText(captionBefore);
    bar.setMaxPlays(maxPlays);
    bar.setPlaying(true);
    bar.setPlayText(QString());
    // Skip Back would ask for another play, so it is disabled as soon as the last one is taken and
    // stays enabled when plays are unlimited.
    QCOMPARE(button(bar, "btnDrillSkipBackCenter")->isEnabled(), captionBefore.isEmpty());

    // The form stops what sounds before it starts the play: that is no end of it.
    bar.setPlaying(false);
    // The bar is already in NotPlaying when this stop arrives, and only an end that comes while it
    // is playing is counted.
    TAudioSystem::instance()->stopAll();
    QVERIFY(bar.isEnabled());

    // With two pieces the first end leaves the bar enabled (1 < 2), the second disables it, and
    // the third changes nothing more. With one piece it is disabled from the first end on, and
    // with 0 it stays enabled throughout.
    for (int end = 1; end <= 3; ++end) {
        bar.setPlaying(true);
        TAudioSystem::instance()->midiPlay()->playStop();
        QCOMPARE(bar.state(), State::NotPlaying);
        QCOMPARE(bar.isEnabled(), endsToDisable == 0 || end < endsToDisable);
    }
    // A caption enables the bar again, and a new question starts the count afresh.
    bar.setPlayText(QStringLiteral("(3)"));
    QVERIFY(bar.isEnabled());
    // Setting the maximum also resets the counter, even when the value is 0.
    bar.setMaxPlays(0);
    QCOMPARE(bar.playsCounted(), 0);
}

// A caption turns the bar to its drill look, which changes object names and style properties and
// drops the icons. With text the styles end in Offset, without it in Center.
void tst_PlayControls::captionStyles()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    QToolButton *play = bar.playButton();
    // The pointers are fetched before the caption is set, because these names no longer match
    // afterwards.
    QToolButton *pause = button(bar, "btnPause");
    QToolButton *skipBack = button(bar, "btnSkipBack");
    // The button gets an icon first, so that the check for a null icon below shows that the drill
    // look removed it.
    play->setIcon(QIcon(QPixmap(8, 8)));
    bar.setPlayText(QStringLiteral("(2)"));
    auto *layout = qobject_cast<QHBoxLayout *>(bar.layout());
    QCOMPARE(layout->objectName(), QStringLiteral("mainLayout"));
    QCOMPARE(layout->spacing(), 2);
    QCOMPARE(play->text(), QStringLiteral("(2)"));
    QCOMPARE(pause->text(), QStringLiteral("(2)"));
    QCOMPARE(play->objectName(), QStringLiteral("btnDrillPlayOffset"));
    QCOMPARE(play->property("style").toString(), QStringLiteral("btnDrillPlayOffset"));
    QVERIFY(play->icon().isNull());
    QCOMPARE(pause->objectName(), QStringLiteral("btnDrillPauseOffset"));
    QCOMPARE(skipBack->property("style").toString(), QStringLiteral("btnDrillSkipBackCenter"));

    // Emptying the caption changes the style but does not lead back to the normal look.
    bar.setPlayText(QString());
    QCOMPARE(play->property("style").toString(), QStringLiteral("btnDrillPlayCenter"));
    QCOMPARE(pause->property("style").toString(), QStringLiteral("btnDrillPauseCenter"));

    bar.setPlayToolTip(QStringLiteral("Replay (2)"));
    QCOMPARE(play->toolTip(), QStringLiteral("Replay (2)"));
}

void tst_PlayControls::drillLookDrawsTheImages_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("playing");

    // In each row two buttons are shown, Skip Back and either Play or Pause, which is the count
    // checked at the end of the test.
    QTest::newRow("Play") << QString() << false;
    QTest::newRow("Play with the plays left") << QStringLiteral("(2)") << false;
    QTest::newRow("Pause and Skip Back") << QString() << true;
}

// In the drill look the stylesheet draws the buttons, which have no icon: each shown
// button holds its image (inked pixels on white), and a caption stands beside it.
void tst_PlayControls::drillLookDrawsTheImages()
{
    QFETCH(QString, caption);
    QFETCH(bool, playing);
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setDpi(96);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    // The stylesheet applies to the whole application. The guard clears it even when a check fails
    // and returns early, so the later tests run without it.
    const auto clearSheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    // Owned by the host through its parent, so it goes when the host leaves the scope.
    auto *bar = new TPlayControls(&host);
    layout->addWidget(bar);
    bar->setPlayText(caption);
    bar->setPlaying(playing);
    host.show();
    // This test looks at pixels and real sizes, so the host is shown here, and isVisible() can be
    // used below.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    int shown = 0;
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (!button->isVisible())
            continue;
        ++shown;
        // Without an icon, any ink found in the button must come from the stylesheet or the
        // caption.
        QVERIFY(button->icon().isNull());
        const int inked = TButtonPicture::inkedInside(*button);
        QVERIFY2(inked >= 20, qPrintable(button->objectName() + QStringLiteral(" is blank")));
        // The button must offer 32 pixels for the image plus the width of the caption: a text 20
        // pixels wide needs a button of at least 52.
        if (!button->text().isEmpty())
            QVERIFY2(button->width() >= 32 + button->fontMetrics().horizontalAdvance(button->text()),
                     qPrintable(QStringLiteral("%1: the caption has no room beside the image").arg(button->objectName())));
    }
    QCOMPARE(shown, 2);
}

// Six calls give three signals. The second Playing and setPlaying(true) repeat the present state
// and stay silent, setPlaying(false) ends the pause, and its repetition is silent again.
void tst_PlayControls::stateChangedOncePerChange()
{
    QWidget host; // a bar of its own would count as a hidden window
    TPlayControls bar(&host);
    QSignalSpy changes(&bar, &TPlayControls::stateChanged);
    bar.setState(State::Playing);
    bar.setState(State::Playing);
    bar.setPlaying(true);
    bar.setState(State::Paused);
    bar.setPlaying(false);
    bar.setPlaying(false);
    QCOMPARE(statesOf(changes), (QList<State>{ State::Playing, State::Paused, State::NotPlaying }));
}

// Widgets need a full QApplication, which this macro creates. The moc file is included because the
// test class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_PlayControls)
#include "tst_play_controls.moc"
