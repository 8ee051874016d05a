#include "topics/z_drusty/z_drusty_drill_form.h"

#include "content/drumming/drum_sticking.h"
#include "content/music/pitch.h"
#include "core/drill_settings.h"
#include "packaged_time_signatures.h"
#include "recorded_playback.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/z_drusty/z_drusty_drill.h"
#include "widget/drill/drill_button_box.h"
#include "widget_place_watch.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

TDrillSettings testSettings()
{
    TDrillSettings values;
    values.midiInput = true;
    return values;
}

void sendSpace(QWidget *widget, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QCoreApplication::sendEvent(widget, &press);
}

void sendMouse(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TstZDruStyDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstPressStarts_data();
    void firstPressStarts();
    void heldSpaceStartsOnce();
    void abortedPlaybackDoesNotSubmit();
    void endedPlaybackSubmitsAfterASecond();
    void staffStaysStillFromPlayToTheEnd_data();
    void staffStaysStillFromPlayToTheEnd();

private:
    void press(const QString &source);
    QPushButton *submit() const
    {
        return mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    }
    QPushButton *replay() const
    {
        return mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Replay);
    }

    TPackagedTimeSignatures mTimeSignatures;
    TRecordedPlayback mPlayback;
    TMidiHubRecorder *mHub = nullptr;
    std::unique_ptr<TZDruStyDrill> mDrill;
    std::unique_ptr<TZDruStyDrillForm> mForm;
};

void TstZDruStyDrillForm::initTestCase()
{
    QCOMPARE(mTimeSignatures.load(), QString());
    TDrillSettings::setReader(&testSettings);
    TAudioSystem *audio = TAudioSystem::instance();
    mHub = new TMidiHubRecorder;
    audio->setMidiHub(mHub);
    TMidiSystem::install(new TMidiSystemNull({QStringLiteral("Keyboard")}, {}));
    QCOMPARE(mPlayback.attach(), QString());
}

void TstZDruStyDrillForm::cleanupTestCase()
{
    mPlayback.detach();
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
    TDrillSettings::setReader(nullptr);
}

// A question of one bar of snare quavers at 120 beats per minute, set up as generation
// leaves it: the part shown, the question file, the expected taps prepared without the
// metronome.
void TstZDruStyDrillForm::init()
{
    TAudioSystem::instance()->stopAll();
    mDrill = std::make_unique<TZDruStyDrill>(nullptr, nullptr);
    TDruStiPattern pattern;
    pattern.pattern = QStringLiteral("RRRRRRRR");
    pattern.noteValue = 1;
    TMidiPlayList drums;
    pattern.playList(drums, 1, 38, 38);
    pattern.playList(mDrill->partNotes, 1, 60, 60);
    mDrill->clef = 5;
    mDrill->staffLines = 1;
    mDrill->tempo = 120;
    mDrill->timeSig = 8;
    mDrill->instructions = QStringLiteral("Tap back the Snare part (shown) from the Rock rhythm that will be played.");
    mDrill->questionSMF.setTempo(120);
    mDrill->questionSMF.setTimeSig(8);
    mDrill->questionSMF.setPlayList(drums, 0);
    mDrill->tapping->loadExpectedFromSMF(mDrill->questionSMF, 0, Tapping::tkLeft);
    QCOMPARE(mDrill->tapping->prepare(8, false, 2, 128, 640, 0, 38, false, 0, 0), QString());
    mDrill->tapping->options.usingMetronome = false;
    mForm = std::make_unique<TZDruStyDrillForm>(mDrill.get(), nullptr);
    mForm->showDrill();
    mForm->setMidiHubConnected(true);
}

void TstZDruStyDrillForm::cleanup()
{
    mForm->setMidiHubConnected(false);
    mForm.reset();
    mDrill.reset();
    TAudioSystem::instance()->stopAll();
}

void TstZDruStyDrillForm::press(const QString &source)
{
    if (source == QLatin1String("space")) {
        sendSpace(submit(), false);
    } else if (source == QLatin1String("mouse")) {
        sendMouse(submit());
    } else {
        TPitch pitch;
        pitch.setMidi(40, true);
        Q_EMIT mHub->noteOn(pitch.noteName, pitch.octave, 0);
    }
}

void TstZDruStyDrillForm::firstPressStarts_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("space") << QStringLiteral("space");
    QTest::newRow("mouse button") << QStringLiteral("mouse");
    QTest::newRow("MIDI note") << QStringLiteral("midi");
}

// The first press starts the groove and is no tap; the next one is the first tap.
void TstZDruStyDrillForm::firstPressStarts()
{
    QFETCH(QString, source);
    QCOMPARE(submit()->text(), QStringLiteral("Play"));
    QCOMPARE(replay()->text(), QStringLiteral("&Preview the Question"));
    QVERIFY(replay()->isEnabled());
    QVERIFY(!mForm->started());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(!player->isPlaying());
    press(source);
    QVERIFY(mForm->started());
    QCOMPARE(submit()->text(), QStringLiteral("Tap"));
    QVERIFY(!replay()->isEnabled());
    QVERIFY(player->isPlaying());
    QVERIFY(mHub->midiInListening());
    QCOMPARE(mDrill->tapping->recordedTaps.size(), 0);
    press(source);
    QCOMPARE(mDrill->tapping->recordedTaps.size(), 1);
}

void TstZDruStyDrillForm::heldSpaceStartsOnce()
{
    sendSpace(submit(), false);
    sendSpace(submit(), true);
    sendSpace(submit(), true);
    QVERIFY(mForm->started());
    QCOMPARE(mDrill->tapping->recordedTaps.size(), 0);
}

// Playback stopped before its end does not end the question.
void TstZDruStyDrillForm::abortedPlaybackDoesNotSubmit()
{
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    press(QStringLiteral("space"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(player->isPlaying());
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    player->playStop();
    QTRY_COMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).toBool(), true);
    QCoreApplication::processEvents();
    QVERIFY(!mForm->stopTimer().isActive());
    QVERIFY(ended.isEmpty());
}

// A playback that ran to its end arms the one-second wait, whose end submits the answer.
void TstZDruStyDrillForm::endedPlaybackSubmitsAfterASecond()
{
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    press(QStringLiteral("space"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    for (int i = 0; i < 20000 && stopped.isEmpty(); ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).toBool(), false);
    QCoreApplication::processEvents();
    QVERIFY(mForm->stopTimer().isActive());
    QCOMPARE(mForm->stopTimer().interval(), 1000);
    QVERIFY(mForm->stopTimer().isSingleShot());
    QVERIFY(ended.isEmpty());
    // The test fires the wait at once.
    mForm->stopTimer().stop();
    mForm->delayedStop();
    QCOMPARE(ended.size(), 1);
}

void TstZDruStyDrillForm::staffStaysStillFromPlayToTheEnd_data()
{
    QTest::addColumn<bool>("heard");
    QTest::addColumn<int>("width");
    for (const bool heard : {true, false}) {
        for (int width = 700; width <= 1000; width += 30)
            QTest::addRow("%s, %d px wide", heard ? "heard" : "no sound", width) << heard << width;
    }
}

// The question waits for Play with its staff shown; Play starts the count-in bar and the
// groove after it, counted above the staff, until it ends: the staff is at one place on
// the screen, at one size, from before Play to after the end. Where nothing can be heard,
// the program has found so when it opened its devices.
void TstZDruStyDrillForm::staffStaysStillFromPlayToTheEnd()
{
    QFETCH(bool, heard);
    QFETCH(int, width);
    TAudioSystem *audio = TAudioSystem::instance();
    auto restore = qScopeGuard([this, audio] {
        // The output switched off is no problem to tell: what the start-up found is gone.
        audio->settings().midiOutput = false;
        audio->openMidiOutput();
        audio->settings().midiOutput = true;
        mPlayback.output.setOpenError(QString());
        mPlayback.attach();
    });
    if (!heard) {
        // No output device, as the program's start-up finds it.
        audio->openMidiOutput();
        QVERIFY(!audio->midiOutputProblem().isEmpty());
        audio->midiPlay()->setOpen(false);
        mPlayback.output.setOpenError(QStringLiteral("Could not open the audio device"));
    }
    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    mDrill->questionSMF.addMetronome(0, 1, options, QString(), TSMF::NoTimeSig, 0, 0);
    mForm->showDrill();
    mForm->resize(width, 500);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    QCoreApplication::processEvents();
    TDrillBeatCounter *beats = mForm->beatCounter();
    QCOMPARE(beats->countInTicks(), 1024);
    auto *staff = mForm->findChild<QWidget *>(QStringLiteral("notation"));
    QVERIFY(staff && staff->isVisible());
    TWidgetPlaceWatch watch(staff, beats);
    auto look = [&] {
        beats->refresh();
        QCoreApplication::processEvents();
        watch.look();
    };
    look();

    press(QStringLiteral("space"));
    TMidiPlay *player = audio->midiPlay();
    QVERIFY(player->isPlaying());
    QCOMPARE(player->isSilent(), !heard);
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    bool countIn = false;
    bool groove = false;
    for (int i = 0; i < 2000 && stopped.isEmpty(); ++i) {
        countIn = countIn || beats->text().contains(QStringLiteral("Count-in: "));
        groove = groove || beats->text().contains(QStringLiteral("Beat: "));
        look();
        mPlayback.clock.advanceMsecs(5);
    }
    QCOMPARE(stopped.size(), 1);
    QVERIFY(countIn);
    QVERIFY(groove);
    look();
    QVERIFY2(watch.moved().isEmpty(), qPrintable(QStringLiteral("The staff moved: ") + watch.moved()));
}

QTEST_MAIN(TstZDruStyDrillForm)
#include "tst_z_drusty_drill_form.moc"
