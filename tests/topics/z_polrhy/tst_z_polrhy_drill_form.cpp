/*
 * Plays the drill form as a user would, sending keys, mouse events and MIDI notes while the test
 * moves the playback clock by hand. start() builds the drill and form for one question, whose
 * metronome follows that clock, so a tap is timed by advancing to a tick and then sending the
 * event. The taps are read back from the drill's lists, and the last test waits for the form to
 * submit the answer by itself. The form points at the drill and the drill at the level, so they
 * are taken down in reverse order.
 */
#include "topics/z_polrhy/z_polrhy_drill_form.h"

#include "content/music/pitch.h"
#include "content/rhythm/poly_rhythm.h"
#include "core/drill_settings.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "recorded_playback.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "topics/z_polrhy/z_polrhy_level.h"
#include "z_polrhy_level_text.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

// The settings read during the run. MIDI input is switched on so that the form listens to the
// keyboard, which shownQuestion() checks.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.midiInput = true;
    return values;
}

// Sends a press without a release straight to the widget, so it needs no keyboard focus.
// sendEvent() returns once the event has been handled, so a test can read the recorded taps at
// once. autoRepeat marks the press as one that a held key produces.
void sendKey(QWidget *widget, Qt::Key key, bool autoRepeat)
{
    const QString text = key == Qt::Key_F ? QStringLiteral("f") : key == Qt::Key_J ? QStringLiteral("j") : QStringLiteral(" ");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(widget, &press);
}

void sendMouse(QWidget *widget, Qt::MouseButton button, QEvent::Type type)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The notation as drawn; on an X server, with KD_SCREENSHOT_SUFFIX set, also saved beside
// the test program for review.
QImage shot(QWidget *widget, const QString &name)
{
    // A pending layout is carried out first, so that the widget is grabbed at its final size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = widget->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// The first and last rows of the image inside its frame holding dark pixels; -1 and -1
// when none does.
QPair<int, int> inkRows(const QImage &image)
{
    // Leaves out 4 pixels at the top, bottom and left and 12 at the right, so that lines at the
    // edge are not taken for the score.
    constexpr int Frame = 4;
    int first = -1;
    int last = -1;
    for (int y = Frame; y < image.height() - Frame; ++y) {
        for (int x = Frame; x < image.width() - 3 * Frame; ++x) {
            // qGray() runs from 0 for black to 255 for white. One dark pixel is enough for a row,
            // so the rest of the row is skipped.
            if (qGray(image.pixel(x, y)) < 96) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

QString keysOf(const Tapping::TapList &taps)
{
    QString keys;
    for (const Tapping::TapItem &tap : taps)
        keys.append(tap.key == Tapping::tkRight ? u'R' : u'L');
    return keys;
}

} // namespace

class TstZPolRhyDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void shownQuestion_data();
    void shownQuestion();
    void drawnScore();
    void tapSources_data();
    void tapSources();
    void handsFollowTheQuestion();
    void tappedPatternSubmits_data();
    void tappedPatternSubmits();

private:
    void start(bool both);
    void advanceToTick(int tick);
    void advanceMsecs(int msecs);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-polrhy-form")};
    TPackagedTimeSignatures mTimeSignatures;
    TRecordedPlayback mPlayback;
    // The same hub that the audio system is given in initTestCase(); tests send notes from it and
    // ask it whether it listens.
    TMidiHubRecorder *mHub = nullptr;
    // Level, drill and form are declared in this order because each is given a pointer to the one
    // before; destruction runs in reverse.
    TZPolRhyLevel mLevel;
    std::unique_ptr<TZPolRhyDrill> mDrill;
    std::unique_ptr<TZPolRhyDrillForm> mForm;
};

// Puts a recording hub and a MIDI system without real devices in place before any form exists.
// Once the playback is attached, the tests move its clock to make the metronome run.
void TstZPolRhyDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(mTimeSignatures.load(), QString());
    TTaskResult result;
    QVERIFY2(TPolyRhythmData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    TDrillSettings::setReader(&testSettings);
    TAudioSystem *audio = TAudioSystem::instance();
    mHub = new TMidiHubRecorder;
    audio->setMidiHub(mHub);
    TMidiSystem::install(new TMidiSystemNull({QStringLiteral("Keyboard")}, {}));
    QCOMPARE(mPlayback.attach(), QString());
}

// Undoes the program-wide changes: the playback is detached, a plain hub takes the recorder's
// place and the settings reader is removed.
void TstZPolRhyDrillForm::cleanupTestCase()
{
    mPlayback.detach();
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
    TDrillSettings::setReader(nullptr);
}

// A question of 3 against 2 in 2/4 at 60 beats a minute, tapped once.
void TstZPolRhyDrillForm::start(bool both)
{
    TAudioSystem::instance()->stopAll();
    setPolyrhythmLevel(mLevel, !both, both, {QStringLiteral("1:2/1@60-60")});
    mDrill = std::make_unique<TZPolRhyDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZPolRhyDrillForm>(mDrill.get(), nullptr);
    TRandom::seed(1);
    TTaskResult result;
    QVERIFY2(mForm->nextQuestion(result, true), qPrintable(result.fullMessage()));
    // Connects the form to the hub, so that notes sent from mHub reach it as taps; cleanup()
    // disconnects it again.
    mForm->setMidiHubConnected(true);
}

// QtTest calls this after every test row, and drawnScore() calls it between its two passes. The
// form is destroyed before the drill it points at. On a second call in a row the form is already
// gone, hence the check.
void TstZPolRhyDrillForm::cleanup()
{
    if (mForm)
        mForm->setMidiHubConnected(false);
    mForm.reset();
    mDrill.reset();
    TAudioSystem::instance()->stopAll();
}

// Moves the clock in steps of at most 5 ms, so 12 becomes 5, 5 and 2. Events are handled after
// each step, so that work falling due on the way is done in turn and not after one long jump.
void TstZPolRhyDrillForm::advanceMsecs(int msecs)
{
    for (int done = 0; done < msecs; done += 5) {
        mPlayback.clock.advanceMsecs(qMin(5, msecs - done));
        QCoreApplication::processEvents();
    }
}

// Runs the clock until the metronome reaches the tick; a tick already reached costs no time. At 60
// beats a minute 256 ticks take a second, so a step of 1 ms is about a quarter of a tick and tick
// 512 comes after 2 seconds. The limit of 30000 steps, or 30 seconds, ends the wait if the
// metronome stands still.
void TstZPolRhyDrillForm::advanceToTick(int tick)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    for (int i = 0; i < 30000 && player->elapsedTicks(0) < tick; ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QVERIFY2(player->elapsedTicks(0) >= tick, "the metronome runs");
}

void TstZPolRhyDrillForm::shownQuestion_data()
{
    QTest::addColumn<bool>("both");
    QTest::newRow("right hand against the metronome") << false;
    QTest::newRow("both hands") << true;
}

// The question shows the right-hand part alone, or both parts with their captions and the
// two-hand hint; the metronome runs with the MIDI keyboard listening.
void TstZPolRhyDrillForm::shownQuestion()
{
    QFETCH(bool, both);
    start(both);
    TNotation *view = mForm->notation();
    QCOMPARE(view->PartCount(), both ? 2 : 1);
    QCOMPARE(view->BarCount(), 1);
    QCOMPARE(view->Part(0)->partName, both ? QStringLiteral("Right Hand") : QString());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), QStringLiteral("Tap this rhythm once."));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("lblInstructionTaps"))->text(),
             both ? TDrill::tapHintKeyboard() : TDrill::tapHint());
    auto *twoHands = mForm->findChild<QLabel *>(QStringLiteral("lblInstructionTapsTwoHands"));
    QCOMPARE(twoHands->text(), TDrill::tapHintTwoHands());
    // isHidden() tells whether the label itself was hidden. isVisible() would also depend on the
    // form, which this test does not show.
    QCOMPARE(twoHands->isHidden(), !both);
    QVERIFY(TAudioSystem::instance()->midiPlay()->isPlaying());
    QVERIFY(mHub->midiInListening());
    QVERIFY(!mHub->midiThru());
}

// Drawn, the two-hand question has a second staff below the right hand's; the one-hand
// question only the right hand's.
void TstZPolRhyDrillForm::drawnScore()
{
    // Indexed by the bool: 0 holds the rows of the one-hand score and 1 those of the two-hand
    // score.
    QPair<int, int> extent[2];
    for (const bool both : {false, true}) {
        start(both);
        mForm->show();
        mForm->showDrill();
        const QImage image = shot(mForm->notation(), both ? QStringLiteral("z_polrhy_two_hands")
                                                           : QStringLiteral("z_polrhy_right_hand"));
        QVERIFY(!image.isNull());
        extent[both] = inkRows(image);
        QVERIFY2(extent[both].first >= 0, "the score is drawn");
        // start() replaces the drill before the form, so the first pass's form has to go now,
        // while the drill it points at still exists.
        cleanup();
    }
    const int single = extent[0].second - extent[0].first;
    const int twoHands = extent[1].second - extent[1].first;
    QVERIFY2(twoHands > 2 * single, qPrintable(QStringLiteral("%1 rows against %2").arg(twoHands).arg(single)));
}

// With one hand the space bar and the mouse buttons tap, and F and J do nothing; with two hands F,
// J and the outer buttons tap, and the space bar and middle button do nothing. MIDI notes split at
// 60: 59 is a left-hand tap and 60 a right-hand one. With one hand, note 48 keeps its left key but
// is stored in the right list.
void TstZPolRhyDrillForm::tapSources_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("left");  // keys of the taps kept in the left list
    QTest::addColumn<QString>("right"); // and in the right list
    QTest::newRow("one hand: space") << false << QStringLiteral("space") << QString() << QStringLiteral("R");
    QTest::newRow("one hand: space held down") << false << QStringLiteral("space held") << QString() << QStringLiteral("R");
    QTest::newRow("one hand: F") << false << QStringLiteral("F") << QString() << QString();
    QTest::newRow("one hand: J") << false << QStringLiteral("J") << QString() << QString();
    QTest::newRow("one hand: left button") << false << QStringLiteral("left") << QString() << QStringLiteral("R");
    QTest::newRow("one hand: middle button") << false << QStringLiteral("middle") << QString() << QStringLiteral("R");
    QTest::newRow("one hand: MIDI 48") << false << QStringLiteral("48") << QString() << QStringLiteral("L");
    QTest::newRow("two hands: F") << true << QStringLiteral("F") << QStringLiteral("L") << QString();
    QTest::newRow("two hands: J held down") << true << QStringLiteral("J held") << QString() << QStringLiteral("R");
    QTest::newRow("two hands: space") << true << QStringLiteral("space") << QString() << QString();
    QTest::newRow("two hands: left button") << true << QStringLiteral("left") << QStringLiteral("L") << QString();
    QTest::newRow("two hands: right button, double click")
        << true << QStringLiteral("right double") << QString() << QStringLiteral("RR");
    QTest::newRow("two hands: middle button") << true << QStringLiteral("middle") << QString() << QString();
    QTest::newRow("two hands: MIDI 59") << true << QStringLiteral("59") << QStringLiteral("L") << QString();
    QTest::newRow("two hands: MIDI 60") << true << QStringLiteral("60") << QString() << QStringLiteral("R");
}

// Keys, mouse buttons and MIDI notes become taps of their hand; with one hand every tap
// lands in the right hand's list; an auto-repeated key is no tap of its own.
void TstZPolRhyDrillForm::tapSources()
{
    QFETCH(bool, both);
    QFETCH(QString, source);
    QFETCH(QString, left);
    QFETCH(QString, right);
    start(both);
    TNotation *view = mForm->notation();
    // Lets the first bar of 2/4 pass, so that the tap falls on the first beat of the second.
    advanceToTick(512);
    if (source.startsWith(QLatin1String("space"))) {
        sendKey(view, Qt::Key_Space, false);
    } else if (source.startsWith(u'F')) {
        sendKey(view, Qt::Key_F, false);
    } else if (source.startsWith(u'J')) {
        sendKey(view, Qt::Key_J, false);
    } else if (source == QLatin1String("left")) {
        sendMouse(view, Qt::LeftButton, QEvent::MouseButtonPress);
    } else if (source == QLatin1String("middle")) {
        sendMouse(view, Qt::MiddleButton, QEvent::MouseButtonPress);
    } else if (source == QLatin1String("right double")) {
        sendMouse(view, Qt::RightButton, QEvent::MouseButtonPress);
        // Qt reports the second press of a double click as its own event type, not as another
        // press. Both must count, hence "RR" in the table.
        sendMouse(view, Qt::RightButton, QEvent::MouseButtonDblClick);
    } else {
        // The remaining sources are MIDI note numbers. The hub's signal carries a note name and
        // octave, so the number is converted first.
        TPitch pitch;
        pitch.setMidi(source.toInt(), true);
        Q_EMIT mHub->noteOn(pitch.noteName, pitch.octave, 0);
    }
    if (source.endsWith(QLatin1String("held"))) {
        const Qt::Key key = source.startsWith(u'J') ? Qt::Key_J : Qt::Key_Space;
        // Two repeats follow the first press, as when a key is held down; the lists must still
        // hold a single tap.
        sendKey(view, key, true);
        sendKey(view, key, true);
    }
    QCOMPARE(keysOf(mDrill->tapping->recordedTaps), left);
    QCOMPARE(keysOf(mDrill->tapping->recordedTapsRight), right);
}

// One form asks a two-hand question after a one-hand one and then a one-hand question
// again: each time F and the space bar tap as the question now shown asks.
void TstZPolRhyDrillForm::handsFollowTheQuestion()
{
    start(false);
    for (const bool both : {true, false}) {
        setPolyrhythmLevel(mLevel, !both, both, {QStringLiteral("1:2/1@60-60")});
        // The form and drill stay and only the level changes, so whatever the form keeps about the
        // hands has to be renewed by nextQuestion().
        mDrill->setSingleLevel(&mLevel, {});
        TTaskResult result;
        QVERIFY2(mForm->nextQuestion(result, true), qPrintable(result.fullMessage()));
        QCOMPARE(mDrill->questionType, both ? int(TZPolRhyDrill::QuestionBoth) : int(TZPolRhyDrill::QuestionSingle));
        advanceToTick(512);
        sendKey(mForm->notation(), Qt::Key_F, false);
        sendKey(mForm->notation(), Qt::Key_Space, false);
        // Both keys are pressed each time and only one may tap. The lists must also start empty
        // with each question: the L of the first pass may not remain in the second.
        QCOMPARE(keysOf(mDrill->tapping->recordedTaps), both ? QStringLiteral("L") : QString());
        QCOMPARE(keysOf(mDrill->tapping->recordedTapsRight), both ? QString() : QStringLiteral("R"));
    }
}

void TstZPolRhyDrillForm::tappedPatternSubmits_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<int>("expected");
    QTest::newRow("right hand") << false << 3;
    QTest::newRow("both hands") << true << 5;
}

// The pattern tapped on the beat of the second bar: the metronome runs on until the
// recorder finds the tapping over, then stops and the answer is submitted; it is marked
// with every tap on time.
void TstZPolRhyDrillForm::tappedPatternSubmits()
{
    QFETCH(bool, both);
    QFETCH(int, expected);
    start(both);
    // Set up before the first tap, so that a submission made too early is caught as well.
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    // 3 against 2 in 2/4: the right hand on 0, 171 and 342, the left on 0 and 256.
    QList<QPair<int, QChar>> taps{{0, u'R'}, {171, u'R'}, {342, u'R'}};
    if (both)
        taps = {{0, u'L'}, {0, u'R'}, {171, u'R'}, {256, u'L'}, {342, u'R'}};
    TNotation *view = mForm->notation();
    // Ticks count from the start of the second bar, so the note at 171 is tapped at 512 + 171 =
    // 683. For the two taps at 0 the second advance returns at once, and both hands fall on the
    // same tick.
    for (const auto &[tick, hand] : std::as_const(taps)) {
        advanceToTick(512 + tick);
        sendKey(view, !both ? Qt::Key_Space : hand == u'R' ? Qt::Key_J : Qt::Key_F, false);
    }
    // The last tap does not end the question by itself.
    QVERIFY(ended.isEmpty());
    // Waits at most 1000 * 10 ms, which is 10 seconds on the playback clock or five bars at this
    // tempo.
    for (int i = 0; i < 1000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    // Exactly one signal, so the answer is not submitted twice.
    QCOMPARE(ended.size(), 1);
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    QCOMPARE(mDrill->complexExpected, expected);
    QCOMPARE(mDrill->complexCorrect, expected);
    QCOMPARE(mDrill->complexIncorrect, 0);
}

QTEST_MAIN(TstZPolRhyDrillForm)
#include "tst_z_polrhy_drill_form.moc"
