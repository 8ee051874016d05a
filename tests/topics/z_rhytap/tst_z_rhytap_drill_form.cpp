#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_time_signatures.h"
#include "recorded_playback.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/tapping_question.h"
#include "topics/z_rhytap/z_rhytap_drill.h"
#include "topics/z_rhytap/z_rhytap_drill_form.h"
#include "topics/z_rhytap/z_rhytap_level.h"
#include "widget_place_watch.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

enum Source { SpaceKey, SpaceAutoRepeat, OtherKey, MousePress, MouseDoubleClick, MidiNoteLow, MidiNoteHigh };

void sendKey(QWidget *widget, int key, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                    autoRepeat);
    QCoreApplication::sendEvent(widget, &press);
}

void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TstZRhyTapDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void showsTheRhythm();
    void tapSources_data();
    void tapSources();
    void clickingTapNeverSubmits();
    void submitsWhenTappingIsOver();
    void waitsForTheFirstTap();
    void resultPageScalesTheTaps();
    void tapsOnTheShownBeatsWithoutSound_data();
    void tapsOnTheShownBeatsWithoutSound();
    void clickInTheCountInRecordsNothing();
    void staffStaysStillThroughTheCountIn_data();
    void staffStaysStillThroughTheCountIn();

private:
    // A new question of the notes at the tempo on an output that does not open, the form
    // connected as the program does before its first question.
    void startSilentQuestion(const QList<TDuration> &notes, int tempo);
    // Moves the clock on a millisecond at a time, the beat counter looked at, until it
    // shows text; false when it does not come.
    bool advanceUntilShown(const QString &text);
    void advanceMsecs(int msecs);
    void advanceToTick(int tick);
    void tapEvent(Source source);

    TPackagedTimeSignatures mSupplied;
    TRecordedPlayback mPlayback;
    TMidiHubRecorder *mHub = nullptr;
    std::unique_ptr<TZRhyTapLevel> mLevel;
    std::unique_ptr<TZRhyTapDrill> mDrill;
    std::unique_ptr<TZRhyTapDrillForm> mForm;
};

void TstZRhyTapDrillForm::initTestCase()
{
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
    TAudioSystem *audio = TAudioSystem::instance();
    mHub = new TMidiHubRecorder;
    audio->setMidiHub(mHub);
    TMidiSystem::install(new TMidiSystemNull({QStringLiteral("Keyboard")}, {}));
    QCOMPARE(mPlayback.attach(), QString());
}

void TstZRhyTapDrillForm::cleanupTestCase()
{
    mPlayback.detach();
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

// Two bars of quarter notes in 4/4 on the drum at 60 a minute: 256 ticks a second.
void TstZRhyTapDrillForm::init()
{
    mLevel = std::make_unique<TZRhyTapLevel>();
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = 8;
    record->notes = {TDuration(4)};
    record->playPercussive = true;
    record->playMelodic = false;
    record->tempo = 60;
    record->tempoMax = 60;
    record->accuracy = 2;
    mLevel->rhythm.timeSigs.append(record);
    mDrill = std::make_unique<TZRhyTapDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mForm = std::make_unique<TZRhyTapDrillForm>(mDrill.get(), nullptr);
    TRandom::seed(5);
    TTaskResult result;
    QVERIFY2(mForm->nextQuestion(result, false), qPrintable(result.fullMessage()));
    mForm->show();
    QVERIFY(mForm->active);
    mForm->setMidiHubConnected(true);
    QCOMPARE(mDrill->tapping->expectedTaps.size(), 8);
}

void TstZRhyTapDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    mLevel.reset();
    TAudioSystem::instance()->stopAll();
}

void TstZRhyTapDrillForm::advanceMsecs(int msecs)
{
    for (int done = 0; done < msecs; done += 5) {
        mPlayback.clock.advanceMsecs(qMin(5, msecs - done));
        QCoreApplication::processEvents();
    }
}

void TstZRhyTapDrillForm::advanceToTick(int tick)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    for (int i = 0; i < 30000 && player->elapsedTicks(0) < tick; ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QVERIFY2(player->elapsedTicks(0) >= tick, "the metronome runs");
}

void TstZRhyTapDrillForm::tapEvent(Source source)
{
    QPushButton *button = mForm->tapButton();
    switch (source) {
    case SpaceKey:
        sendKey(button, Qt::Key_Space, false);
        break;
    case SpaceAutoRepeat:
        sendKey(button, Qt::Key_Space, true);
        break;
    case OtherKey:
        sendKey(button, Qt::Key_A, false);
        break;
    case MousePress:
        sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
        break;
    case MouseDoubleClick:
        sendMouse(button, QEvent::MouseButtonDblClick, Qt::RightButton);
        break;
    case MidiNoteLow:
        emit mHub->noteOn(TNoteNameNS::nnC, 2, 0);
        break;
    case MidiNoteHigh:
        emit mHub->noteOn(TNoteNameNS::nnG, 7, 0);
        break;
    }
}

// The rhythm on one line in the question's metre, the instruction with the tap hint, the
// Tap button, and the metronome running with the MIDI keyboard listened to.
void TstZRhyTapDrillForm::showsTheRhythm()
{
    QCOMPARE(mForm->objectName(), QStringLiteral("TZRhyTapDrillForm"));
    auto *view = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(view);
    QCOMPARE(view->PartCount(), 1);
    QCOMPARE(view->Part(0)->staffLines, 1);
    QCOMPARE(view->BarCount(), 2);
    auto *instructions = mForm->findChild<QLabel *>(QStringLiteral("instructions"));
    QCOMPARE(instructions->text(), QStringLiteral("<b>Tap the rhythm.</b> %1").arg(TDrill::tapHint()));
    QCOMPARE(instructions->property("style").toString(), QStringLiteral("topicInstructionsHtml"));
    QCOMPARE(mForm->tapButton()->text(), QStringLiteral("Tap"));
    QVERIFY(TAudioSystem::instance()->midiPlay()->isPlaying());
    QVERIFY(mHub->midiInListening());
    QVERIFY(!mHub->midiThru());
}

void TstZRhyTapDrillForm::tapSources_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("taps");

    QTest::newRow("space bar") << int(SpaceKey) << 1;
    QTest::newRow("space held down") << int(SpaceAutoRepeat) << 0;
    QTest::newRow("another key") << int(OtherKey) << 0;
    QTest::newRow("mouse press") << int(MousePress) << 1;
    QTest::newRow("double click, right button") << int(MouseDoubleClick) << 1;
    QTest::newRow("low MIDI note") << int(MidiNoteLow) << 1;
    QTest::newRow("high MIDI note") << int(MidiNoteHigh) << 1;
}

// Each source taps once, with the left hand, at the player's time from the bar it began in.
void TstZRhyTapDrillForm::tapSources()
{
    QFETCH(int, source);
    QFETCH(int, taps);

    advanceToTick(1024 + 256);
    tapEvent(Source(source));
    const Tapping::TapList &recorded = mDrill->tapping->recordedTaps;
    QCOMPARE(int(recorded.size()), taps);
    if (taps == 1) {
        QCOMPARE(recorded.constFirst().key, Tapping::tkLeft);
        QVERIFY2(qAbs(recorded.constFirst().time - 256) <= 8, qPrintable(QString::number(recorded.constFirst().time)));
    }
}

void TstZRhyTapDrillForm::clickingTapNeverSubmits()
{
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    advanceToTick(1024);
    QTest::mouseClick(mForm->tapButton(), Qt::LeftButton);
    sendKey(mForm->tapButton(), Qt::Key_Space, false);
    QCoreApplication::processEvents();
    QCOMPARE(mDrill->tapping->recordedTaps.size(), 2);
    QVERIFY(ended.isEmpty());
}

// Eight taps on the beat; the metronome goes on until the stop delay or the end time has
// passed, then the form stops it and submits, and the drill finds the taps correct.
void TstZRhyTapDrillForm::submitsWhenTappingIsOver()
{
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    for (int i = 0; i < 8; ++i) {
        advanceToTick(1024 + 256 * i);
        sendKey(mForm->tapButton(), Qt::Key_Space, false);
    }
    QCOMPARE(mDrill->tapping->recordedTaps.size(), 8);
    QVERIFY(ended.isEmpty());
    for (int i = 0; i < 1000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 0);
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    QCOMPARE(mDrill->complexCorrect, 8);
}

void TstZRhyTapDrillForm::waitsForTheFirstTap()
{
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    advanceMsecs(8000);
    QVERIFY(ended.isEmpty());
    // One tap, then the end comes by itself.
    sendKey(mForm->tapButton(), Qt::Key_Space, false);
    for (int i = 0; i < 1000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Incorrect."));
}

// The result page lays the taps out by their time: each bar as wide as 24 of the shortest
// note (here quarters in 4/4: 1024 / 256 x 24).
void TstZRhyTapDrillForm::resultPageScalesTheTaps()
{
    mDrill->tapping->recordedTaps = mDrill->tapping->expectedTaps;
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    QCOMPARE(mDrill->tapping->options.shortestNoteTicks, 256);
    QCOMPARE(mDrill->tapping->options.ticksPerBar, 1024);
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(&parent));
    QVERIFY(page);
    QCOMPARE(page->scoreOne()->barSpacing, 96);
    QCOMPARE(page->scoreOne()->tapCounts, mDrill->tapping->counts);
}

void TstZRhyTapDrillForm::startSilentQuestion(const QList<TDuration> &notes, int tempo)
{
    mForm.reset();
    mDrill.reset();
    mLevel = std::make_unique<TZRhyTapLevel>();
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = 8;
    record->notes = notes;
    record->playPercussive = true;
    record->playMelodic = false;
    record->tempo = tempo;
    record->tempoMax = tempo;
    record->accuracy = 2;
    mLevel->rhythm.timeSigs.append(record);
    TAudioSystem::instance()->midiPlay()->setOpen(false);
    mPlayback.output.setOpenError(QStringLiteral("Could not open the audio device"));
    QCOMPARE(mPlayback.attach(), QStringLiteral("Could not open the audio device"));
    mDrill = std::make_unique<TZRhyTapDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mForm = std::make_unique<TZRhyTapDrillForm>(mDrill.get(), nullptr);
    mForm->setMidiHubConnected(true);
    TTaskResult result;
    QVERIFY2(mForm->nextQuestion(result, false), qPrintable(result.fullMessage()));
    QVERIFY(mForm->isVisible());
    QCOMPARE(mDrill->tempo, tempo);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(player->isPlaying());
    QVERIFY(player->isSilent());
}

bool TstZRhyTapDrillForm::advanceUntilShown(const QString &text)
{
    TDrillBeatCounter *beats = mForm->beatCounter();
    for (int i = 0; i < 30000; ++i) {
        beats->refresh();
        if (beats->text().contains(text))
            return true;
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    return false;
}

void TstZRhyTapDrillForm::tapsOnTheShownBeatsWithoutSound_data()
{
    QTest::addColumn<QList<TDuration>>("notes");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("delayMsecs");

    QTest::newRow("quarters at 60") << QList<TDuration>{TDuration(4)} << 60 << 0;
    QTest::newRow("quarters and halves at 81") << QList<TDuration>{TDuration(4), TDuration(2)} << 81 << 0;
    QTest::newRow("quarters and halves at 77") << QList<TDuration>{TDuration(4), TDuration(2)} << 77 << 0;
    // The tapping delay of the settings is for an output heard late; nothing is heard here.
    QTest::newRow("a tapping delay set, at 90") << QList<TDuration>{TDuration(4), TDuration(2)} << 90 << 400;
}

// With no sound, the student follows the screen: clicks Tap as the question comes up, sees
// the count-in bar counted, and taps the space bar on the tap button on each note from the
// first beat shown after it. The click is no tap of the rhythm, and every note is in time.
void TstZRhyTapDrillForm::tapsOnTheShownBeatsWithoutSound()
{
    QFETCH(QList<TDuration>, notes);
    QFETCH(int, tempo);
    QFETCH(int, delayMsecs);

    auto restore = qScopeGuard([this] {
        TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs = 0;
        mPlayback.output.setOpenError(QString());
        mPlayback.attach();
    });
    TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs = delayMsecs;
    startSilentQuestion(notes, tempo);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    TDrillBeatCounter *beats = mForm->beatCounter();
    beats->refresh();
    QVERIFY2(beats->text().startsWith(QStringLiteral("<b>No sound output")), qPrintable(beats->text()));
    QVERIFY2(beats->text().contains(QStringLiteral("Count-in: <b><big>1</big></b>")), qPrintable(beats->text()));
    advanceMsecs(300);
    QTest::mouseClick(mForm->tapButton(), Qt::LeftButton);

    QVERIFY2(advanceUntilShown(QStringLiteral("Beat: <b><big>1</big></b>")), qPrintable(beats->text()));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    const int shown = player->elapsedTicks(0);
    const Tapping::TapList expected = mDrill->tapping->expectedTaps;
    QVERIFY(expected.size() >= 4);
    for (const Tapping::TapItem &tap : expected) {
        advanceToTick(shown + tap.time);
        sendKey(mForm->tapButton(), Qt::Key_Space, false);
    }
    for (int i = 0; i < 2000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    const Tapping::TapCounts &counts = mDrill->tapping->counts;
    QCOMPARE(counts.count(Tapping::Tap_OnTime), int(expected.size()));
    QCOMPARE(counts.errorCount(), 0);
}

// A click on Tap in the count-in is heard, not taken as the rhythm's first tap: nothing is
// recorded, so no early tap is marked and the question waits for the tapping.
void TstZRhyTapDrillForm::clickInTheCountInRecordsNothing()
{
    auto restore = qScopeGuard([this] {
        mPlayback.output.setOpenError(QString());
        mPlayback.attach();
    });
    startSilentQuestion({TDuration(4), TDuration(2)}, 81);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    advanceMsecs(500);
    QTest::mouseClick(mForm->tapButton(), Qt::LeftButton);
    sendKey(mForm->tapButton(), Qt::Key_Space, false);
    QVERIFY(mDrill->tapping->recordedTaps.isEmpty());
    advanceMsecs(10000);
    QVERIFY(ended.isEmpty());
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("No taps were recorded."));
    QCOMPARE(mDrill->tapping->counts.count(Tapping::Tap_Early), 0);
}

void TstZRhyTapDrillForm::staffStaysStillThroughTheCountIn_data()
{
    QTest::addColumn<bool>("heard");
    QTest::addColumn<int>("width");
    for (const bool heard : {true, false}) {
        for (int width = 700; width <= 1000; width += 20)
            QTest::addRow("%s, %d px wide", heard ? "heard" : "no sound", width) << heard << width;
    }
}

// The question comes up at a width of the window, its metronome starting with the count-in
// bar: the staff is at one place on the screen, at one size, from then on through the
// count-in and the bar after it, while the beats counted above it change.
void TstZRhyTapDrillForm::staffStaysStillThroughTheCountIn()
{
    QFETCH(bool, heard);
    QFETCH(int, width);
    auto restore = qScopeGuard([this] {
        mPlayback.output.setOpenError(QString());
        mPlayback.attach();
    });
    if (!heard) {
        startSilentQuestion({TDuration(4), TDuration(2)}, 60);
        if (QTest::currentTestFailed())
            return;
    }
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->playStop();
    mForm->resize(width, mForm->height());
    QCoreApplication::processEvents();
    mForm->retry();
    QCoreApplication::processEvents();
    QVERIFY(player->isPlaying());
    QCOMPARE(player->isSilent(), !heard);
    auto *staff = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(staff && staff->isVisible());
    TDrillBeatCounter *beats = mForm->beatCounter();
    TWidgetPlaceWatch watch(staff, beats);
    bool countIn = false;
    bool after = false;
    // The count-in bar and the bar after it, at a beat a second.
    for (int msecs = 0; msecs < 8000; msecs += 10) {
        beats->refresh();
        QCoreApplication::processEvents();
        countIn = countIn || beats->text().contains(QStringLiteral("Count-in: "));
        after = after || beats->text().contains(QStringLiteral("Beat: "));
        watch.look();
        advanceMsecs(10);
    }
    QVERIFY2(watch.moved().isEmpty(), qPrintable(QStringLiteral("The staff moved: ") + watch.moved()));
    QVERIFY(countIn);
    QVERIFY(after);
}

QTEST_MAIN(TstZRhyTapDrillForm)

#include "tst_z_rhytap_drill_form.moc"
