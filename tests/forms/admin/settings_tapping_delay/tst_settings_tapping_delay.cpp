/*
 * Checks the tapping delay page against MIDI outputs whose latency the test chooses. The slider
 * shows latency plus stored adjustment, and moving it stores the difference, both in the program
 * settings and in the audio system's copy. TPage installs the outputs, builds the page and stops
 * the shared player at the end; playOn() decides which output the player has open. The metronome
 * tests read the player's queue, and the flash test delivers queued calls and fires timers by
 * hand, so nothing has to wait for real time.
 */
#include "application/settings/program_settings.h"
#include "forms/admin/settings_tapping_delay.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <thread>

namespace {

TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// A recording output that reports a fixed latency, which gives the slider sums in the tests known
// numbers.
class TLatentOutput : public TMidiOutputRecorder
{
public:
    TLatentOutput(const QString &name, int latency)
        : TMidiOutputRecorder(name)
        , mLatency(latency)
    {
    }
    int latencyMsecs() const override { return mLatency; }

private:
    int mLatency;
};

// Outputs by name and latency, in this order.
class TLatentMidiSystem : public TMidiSystemNull
{
public:
    // The base class gets two empty name lists, so the outputs appended here are the whole list
    // and an index follows the order of the argument.
    explicit TLatentMidiSystem(const QList<QPair<QString, int>> &outputs)
        : TMidiSystemNull({}, {})
    {
        for (const auto &[name, latency] : outputs)
            mOutputs.append(new TLatentOutput(name, latency));
    }
};

// One output without latency, one in the middle, and one whose 350 ms lie above the slider's
// maximum of 300. Port stands first and is therefore the one used for an unknown device name.
const QList<QPair<QString, int>> standardOutputs{{"Port", 0}, {"Synth", 40}, {"Slow", 350}};

// The page under test together with its MIDI system. Settings that the page should show have to be
// stored before showSettings() is called, not necessarily before this is built.
struct TPage
{
    explicit TPage(const QList<QPair<QString, int>> &outputs = standardOutputs)
    {
        // The outputs must be in place before the page is constructed and before playOn() looks up
        // a name.
        TMidiSystem::install(new TLatentMidiSystem(outputs));
        page = std::make_unique<TSettingsTappingDelay>();
    }
    // The body runs before the page member is destroyed, so the player stops while the page still
    // exists. The player outlives each TPage; without this, notes and tempo would reach the next
    // test.
    ~TPage()
    {
        player()->playStop();
        TAudioSystem::instance()->resetTempo();
    }

    // Static, so the reporter thread and checks without a page at hand can reach the player.
    static TMidiPlay *player() { return TAudioSystem::instance()->midiPlay(); }
    // The player on the output of that name, open.
    void playOn(const QString &name)
    {
        player()->setOutputIndex(TMidiSystem::instance()->outputDeviceNames().indexOf(name));
        // setOpen() returns an error text, and an empty one means success. A failed comparison
        // marks the test as failed but leaves only this helper; the calling test goes on.
        QCOMPARE(player()->setOpen(true), QString());
    }
    QSlider *delay() const { return page->findChild<QSlider *>(QStringLiteral("delay")); }
    QPushButton *startStop() const { return page->findChild<QPushButton *>(QStringLiteral("btnStartStop")); }
    QString indicatorStyle() const { return page->findChild<QFrame *>(QStringLiteral("indicator"))->styleSheet(); }
    QList<QTimer *> timers(const char *name) const
    {
        // The name tells the timers that wait for a flash from those that end one. Children come
        // in the order they were added, so the oldest timer is first.
        return page->findChildren<QTimer *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<TSettingsTappingDelay> page;
};

// A timer's time has come; it is stopped first so that it cannot fire a second time.
void fire(QTimer *timer)
{
    timer->stop();
    // Called by name, because timeout is a private signal that code outside QTimer can't emit.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // Deletes objects that were given deleteLater(), so a used-up timer no longer turns up in
    // timers().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lists the notes that are started in the player's queue, in queue order and whatever their
// channel. The low byte is the status, then come note and velocity: 0x644C90 is a note-on with
// note 0x4C, or 76, and velocity 100. A note-on with velocity 0 means note-off in MIDI and is left
// out.
QList<int> queuedNoteNumbers(const TMidiPlay *player)
{
    QList<int> notes;
    for (const TSMF::Event &event : player->queue().events())
        if ((event.message & 0xF0) == 0x90 && ((event.message >> 16) & 0x7F) > 0)
            notes.append(int((event.message >> 8) & 0x7F));
    return notes;
}

} // namespace

class TstSettingsTappingDelay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void showSettings_data();
    void showSettings();
    void sliderStoresTheAdjustment_data();
    void sliderStoresTheAdjustment();
    void resetStoresNoAdjustment_data();
    void resetStoresNoAdjustment();
    void midiTappingSwitch();
    void startAndStopTheMetronome();
    void startWhileThePlayerIsBusy();
    void clickReportsFlashTheIndicator();
};

void TstSettingsTappingDelay::initTestCase()
{
    // Before the audio system's player looks for its first output.
    TMidiSystem::install(new TMidiSystemNull({}, {"Out"}));
}

void TstSettingsTappingDelay::init()
{
    // Only the program settings start afresh; the audio system and its player live on from test to
    // test.
    TProgramSettings::setInstance(TProgramSettings());
}

void TstSettingsTappingDelay::showSettings_data()
{
    QTest::addColumn<bool>("midiOutput");
    QTest::addColumn<bool>("noOutputs");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("adjustment");
    QTest::addColumn<int>("slider");
    QTest::addColumn<bool>("enabled");
    // The sum of 40 ms latency and an adjustment of 20.
    QTest::newRow("latency and adjustment") << true << false << "Synth" << 20 << 60 << true;
    // 40 - 60 is -20, which the slider can't show, so it stands at 0.
    QTest::newRow("sum below 1 shows 0") << true << false << "Synth" << -60 << 0 << true;
    QTest::newRow("unknown device: the first output") << true << false << "Gone" << 30 << 30 << true;
    // If case were ignored, Synth would match and the slider would show 70; instead Port with
    // latency 0 is used and 30 remains.
    QTest::newRow("names compared exactly") << true << false << "synth" << 30 << 30 << true;
    // 350 + 0 is cut to the slider's maximum.
    QTest::newRow("above the slider's range") << true << false << "Slow" << 0 << 300 << true;
    QTest::newRow("MIDI output off") << false << false << "Synth" << 20 << 0 << false;
    QTest::newRow("no MIDI output") << true << true << "Synth" << 20 << 0 << false;
}

void TstSettingsTappingDelay::showSettings()
{
    QFETCH(bool, midiOutput);
    QFETCH(bool, noOutputs);
    QFETCH(QString, device);
    QFETCH(int, adjustment);
    QFETCH(int, slider);
    QFETCH(bool, enabled);
    settings().mMidiOutput = midiOutput;
    settings().mMidiOutputDevice = device;
    settings().mMidiOutputLatencyAdjust = adjustment;
    // The tapping box must show its stored state and stay usable in every row, also where the
    // slider is disabled.
    settings().mMidiOutputForTapping = true;
    TPage page(noOutputs ? QList<QPair<QString, int>>() : standardOutputs);
    page.page->showSettings();
    QCOMPARE(page.delay()->value(), slider);
    QCOMPARE(page.delay()->isEnabled(), enabled);
    auto *box = page.page->findChild<QCheckBox *>(QStringLiteral("useMIDITapping"));
    QVERIFY(box->isChecked());
    QVERIFY(box->isEnabled());
    QCOMPARE(page.startStop()->text(), QStringLiteral("&Start"));
    // Showing moves the slider but must not count as a user's change. Otherwise the row with -60,
    // shown as 0, would store 0 - 40 = -40.
    QCOMPARE(settings().mMidiOutputLatencyAdjust, adjustment);
    QVERIFY(!settings().mChanged);
}

void TstSettingsTappingDelay::sliderStoresTheAdjustment_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("adjustment");
    // The stored number is the slider's value minus the latency: 100 - 40 = 60. In the next rows
    // 10 - 40 gives -30 and 300 - 350 gives -50.
    QTest::newRow("above the latency") << "Synth" << 100 << 60;
    QTest::newRow("below the latency") << "Synth" << 10 << -30;
    QTest::newRow("at most 300 against a longer latency") << "Slow" << 300 << -50;
    QTest::newRow("no latency") << "Port" << 25 << 25;
}

void TstSettingsTappingDelay::sliderStoresTheAdjustment()
{
    QFETCH(QString, output);
    QFETCH(int, value);
    QFETCH(int, adjustment);
    TPage page;
    // The latency subtracted is that of the output the player has open; no device name is stored
    // in this test.
    page.playOn(output);
    page.page->showSettings();
    page.delay()->setValue(value);
    QCOMPARE(settings().mMidiOutputLatencyAdjust, adjustment);
    // Taps are timed with the audio system's copy, at once.
    QCOMPARE(TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs, adjustment);
}

// Whatever the slider showed, the output's latency is stored as no adjustment, also where
// the slider already stands at the latency.
void TstSettingsTappingDelay::resetStoresNoAdjustment_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("slider");
    // 40 - 60 would be -20, so the slider starts at 0 and the reset moves it to the latency of 40.
    QTest::newRow("shown at 0 for -60") << "Synth" << -60 << 40;
    QTest::newRow("shown above") << "Synth" << 100 << 40;
    // The slider shows 0 for -5 and the latency is 0 too, so the reset doesn't move it and no
    // value change is signalled. The button has to store the 0 itself.
    QTest::newRow("already at the latency") << "Port" << -5 << 0;
    QTest::newRow("no output to ask") << "" << 30 << 0;
}

void TstSettingsTappingDelay::resetStoresNoAdjustment()
{
    QFETCH(QString, output);
    QFETCH(int, stored);
    QFETCH(int, slider);
    settings().mMidiOutputDevice = output;
    settings().mMidiOutputLatencyAdjust = stored;
    TPage page(output.isEmpty() ? QList<QPair<QString, int>>() : standardOutputs);
    if (!output.isEmpty())
        page.playOn(output);
    else
        QVERIFY(!TPage::player()->midiOutput());
    page.page->showSettings();
    // The slider must end at the latency and the adjustment at 0, whatever was shown before.
    page.page->findChild<QPushButton *>(QStringLiteral("btnReset"))->click();
    QCOMPARE(page.delay()->value(), slider);
    QCOMPARE(settings().mMidiOutputLatencyAdjust, 0);
}

void TstSettingsTappingDelay::midiTappingSwitch()
{
    TPage page;
    page.page->showSettings();
    auto *box = page.page->findChild<QCheckBox *>(QStringLiteral("useMIDITapping"));
    box->click();
    QVERIFY(settings().mMidiOutputForTapping);
    // The audio system keeps its own copy of the switch, which must follow each click along with
    // the stored setting.
    QVERIFY(TAudioSystem::instance()->settings().midiOutputForTapping);
    box->click();
    QVERIFY(!settings().mMidiOutputForTapping);
    QVERIFY(!TAudioSystem::instance()->settings().midiOutputForTapping);
}

void TstSettingsTappingDelay::startAndStopTheMetronome()
{
    TPage page;
    page.playOn(QStringLiteral("Port"));
    page.page->showSettings();
    TMidiPlay *player = TPage::player();
    // A tempo and time signature that differ from those expected after a stop, so a reset can be
    // told from no action.
    player->setTempoTimeSig(120, 3);
    // Nothing is running yet, so this call must leave the tempo at 120; a real stop sets it to 90,
    // as checked below.
    page.page->stopCalibration();
    QCOMPARE(player->tempo(), 120);

    page.startStop()->click();
    QVERIFY(page.page->isCalibrating());
    QCOMPARE(page.startStop()->text(), QStringLiteral("&Stop"));
    QCOMPARE(player->tempo(), 60);
    QVERIFY(player->isPlaying());
    // A click on every beat, the first of the bar higher.
    const QList<int> clicks = queuedNoteNumbers(player);
    // At least two, since the all_of below would hold for an empty rest.
    QVERIFY(clicks.size() >= 2);
    QCOMPARE(clicks.constFirst(), 76);
    // No second 76 appears, so the queue holds no further start of a bar at this point.
    QVERIFY(std::all_of(clicks.cbegin() + 1, clicks.cend(), [](int note) { return note == 77; }));

    page.page->stopCalibration();
    QVERIFY(!page.page->isCalibrating());
    QCOMPARE(page.startStop()->text(), QStringLiteral("&Start"));
    QVERIFY(!player->isPlaying());
    // Stopping goes to tempo 90 and time signature 8 and doesn't bring back the 120 and 3 from
    // before the start.
    QCOMPARE(player->tempo(), 90);
    QCOMPARE(player->timeSig(), 8);
}

// The player starts a metronome only when idle.
void TstSettingsTappingDelay::startWhileThePlayerIsBusy()
{
    TPage page;
    page.playOn(QStringLiteral("Port"));
    TMidiPlay *player = TPage::player();
    // Keeps the player busy with three notes, which must still be the whole queue after the click
    // on Start.
    player->playNoteString(QStringLiteral("L1 C D E"));
    page.startStop()->click();
    // The page changes its button and the tempo even so; only the metronome's own notes are
    // missing from the queue.
    QCOMPARE(page.startStop()->text(), QStringLiteral("&Stop"));
    QCOMPARE(player->tempo(), 60);
    QCOMPARE(queuedNoteNumbers(player), (QList<int>{60, 62, 64}));
}

void TstSettingsTappingDelay::clickReportsFlashTheIndicator()
{
    TPage page;
    page.playOn(QStringLiteral("Synth"));
    page.page->showSettings();
    page.delay()->setValue(120);

    // Reported from the player's timer thread: the page reacts on its own.
    std::thread reporter([] { Q_EMIT TPage::player()->MidiCallback(0, 0); });
    // After the join the signal has been emitted in full, and the page's reaction waits as a
    // queued call in its own thread. That is why no timer exists yet in the next check.
    reporter.join();
    QVERIFY(page.timers("flashDelay").isEmpty());
    // Delivers just the queued calls for the page without running the event loop, so the real
    // timers get no chance to expire.
    QCoreApplication::sendPostedEvents(page.page.get(), QEvent::MetaCall);
    QList<QTimer *> delays = page.timers("flashDelay");
    QCOMPARE(delays.size(), 1);
    // The wait is the slider's whole value, 120, and not the adjustment of 80 that is stored for
    // Synth.
    QCOMPARE(delays.constFirst()->interval(), 120);
    QVERIFY(delays.constFirst()->isActive());
    // A QTimer works only in a thread with an event loop, so it must belong to the page's thread
    // and not to the reporter's.
    QCOMPARE(delays.constFirst()->thread(), page.page->thread());
    QVERIFY(page.indicatorStyle().isEmpty());

    // A second click before the first flash: each keeps its own delay.
    page.delay()->setValue(80);
    Q_EMIT TPage::player()->MidiCallback(256, 0);
    QCoreApplication::sendPostedEvents(page.page.get(), QEvent::MetaCall);
    delays = page.timers("flashDelay");
    QCOMPARE(delays.size(), 2);

    // The older timer, still with the 120 ms from before the slider moved.
    fire(delays.at(0));
    QCOMPARE(page.indicatorStyle(), QStringLiteral("background: #92c83e;"));
    QList<QTimer *> lengths = page.timers("flashLength");
    QCOMPARE(lengths.size(), 1);
    QCOMPARE(lengths.constFirst()->interval(), TSettingsTappingDelay::FlashMsecs);
    fire(lengths.constFirst());
    // The end of the first flash clears the style again, while the second click's timer still
    // waits.
    QVERIFY(page.indicatorStyle().isEmpty());
    QCOMPARE(page.timers("flashDelay").size(), 1);
    // The fired timer is gone, and the one left carries the 80 ms set before the second click.
    QCOMPARE(page.timers("flashDelay").constFirst()->interval(), 80);
}

QTEST_MAIN(TstSettingsTappingDelay)
#include "tst_settings_tapping_delay.moc"
