/*
 * Tests a tapping question from loading to marking. Expected taps and bars are read from a MIDI
 * file, prepare derives the tolerances and drums, Recorder turns player positions into tap times,
 * and matchTaps pairs the two lists for isAnswerCorrect to count. Recording runs against a real
 * player on a clock that is moved by hand, so tap times are exact in ticks. Tap sounds are checked
 * both as MIDI messages and as waves. The audio system and the drum list are shared by the whole
 * program, so they are set up once and the audio settings are put back before each test.
 */
#include "content/reference/midi_drum.h"
#include "packaged_time_signatures.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_tapping.h"
#include "topics/drill/tapping_question.h"
#include "wave_bytes.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

#include <memory>

using namespace Tapping;

namespace {

// Numbers for looking up a time signature in the table that initTestCase loads. The tests expect
// bars of 768, 1024 and 768 ticks for them.
constexpr int TimeSig34 = 7;
constexpr int TimeSig44 = 8;
constexpr int TimeSig68 = 20;

// "0 256R 512": tap times, R for the right key.
TapList taps(const QString &text)
{
    // Empty text gives an empty list, which the rows without taps rely on. A minus sign is read as
    // part of the number, so "-32" is a tap before the start.
    TapList list;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        TapItem item;
        item.key = word.endsWith(QLatin1Char('R')) ? tkRight : tkLeft;
        item.time = (item.key == tkRight ? word.chopped(1) : word).toInt();
        list.append(item);
    }
    return list;
}

// The enum's value is the index, so the strings must stay in the order of TapResult, and a new
// result needs a new string here.
QString resultCode(TapResult result)
{
    static const char *const codes[] = { "unknown", "ok", "side", "early", "late", "miss", "extra" };
    return QString::fromLatin1(codes[result]);
}

// "x0:ok t5R:ok": x for an expected tap, t for a recorded one.
QString describe(const TapList &results)
{
    QStringList words;
    for (const TapItem &item : results)
        words << QStringLiteral("%1%2%3:%4")
                     .arg(item.question ? QStringLiteral("x") : QStringLiteral("t"))
                     .arg(item.time)
                     .arg(item.key == tkRight ? QStringLiteral("R") : QString())
                     .arg(resultCode(item.result));
    return words.join(u' ');
}

// Bar index and offset for drawing, in the order of the results. The offset can be negative: 2/-10
// is ten ticks before the start of the third bar.
QString placement(const TapList &results)
{
    QStringList words;
    for (const TapItem &item : results)
        words << QStringLiteral("%1/%2").arg(item.drawBarIndex).arg(item.drawBarOffset);
    return words.join(u' ');
}

// Results with a count of zero are left out. The loop begins at Tap_OnTime, so Tap_Unknown never
// shows up here and matchTaps checks it separately.
QString describeCounts(const TapCounts &counts)
{
    QStringList words;
    for (int result = Tap_OnTime; result <= TapResultMax; ++result) {
        if (counts.count(TapResult(result)) > 0)
            words << QStringLiteral("%1=%2").arg(resultCode(TapResult(result))).arg(counts.count(TapResult(result)));
    }
    return words.join(u' ');
}

QList<int> ints(const QString &text)
{
    QList<int> list;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list.append(word.toInt());
    return list;
}

// A drill that can be created, because isAnswerCorrect writes its three counts into one. It fills
// no questions.
class TTapTestDrill : public TDrill
{
public:
    TTapTestDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return false; }
};

// A recording output with the latency of a real device.
class TLatentOutput : public TMidiOutputRecorder
{
public:
    TLatentOutput(TSteadyClock *clock, int latencyMsecs)
        : TMidiOutputRecorder(QStringLiteral("latent"), clock)
        , mLatency(latencyMsecs)
    {
    }
    // Reported to the player in milliseconds. At the tempo used here 125 ms are 32 ticks, which
    // the recorder has to take off a tap's position.
    int latencyMsecs() const override { return mLatency; }

private:
    int mLatency;
};

// A player on a stepped clock at 60 quarters a minute: 256 ticks a second, so 125 ms is
// 32 ticks. It plays a long note so that its position runs. Playback is switched on while
// the player's new timer thread may be anywhere in its first look at the timer; the clock
// does not move until the thread has made its pass and sleeps again.
struct SteppedPlayer
{
    explicit SteppedPlayer(int latencyMsecs)
        : output(&clock, latencyMsecs)
    {
        // Tempo and time signature are set before the list is played, so the ticks run at 256 a
        // second from the first one.
        player.setOpen(true);
        player.setTempoTimeSig(60, TimeSig44);
        TMidiPlayList list;
        // Eight whole notes of 1024 ticks last 8192, well past the farthest position that a test
        // steps to, 2336 in hasEnded.
        for (int i = 0; i < 8; ++i)
            list.addNoteNum(60, 1, 0, true);
        // Read before playback is switched on, so the time to the first note includes any delay of
        // the player's timer thread.
        startNsecs = clock.nowNsecs();
        player.playList(list);
        // Waits for the timer thread to finish its pass. Reading the messages earlier would race
        // with it, and the first note might not be there yet.
        clock.settle();
        for (const TMidiOutputRecorder::Message &message : output.messages()) {
            // The upper four bits of the status byte are 9 for a note-on. The first one found is
            // kept, as later ones no longer meet the negative check.
            if (firstNoteOnNsecs < 0 && (message.shortMessage & 0xF0) == 0x90)
                firstNoteOnNsecs = message.nsecs;
        }
        // What playback has sent so far is dropped, so the messages read later begin after the
        // start.
        output.clearMessages();
    }
    ~SteppedPlayer() { player.playStop(); }

    // A tick is 3.90625 ms and the division cuts off fractions, so steps should be multiples of 32
    // ticks, which are exactly 125 ms. A step of 10 ticks would move the clock by 39 ms instead of
    // 39.0625.
    void advanceTicks(int ticks) { clock.advanceMsecs(qint64(ticks) * 1000 / 256); }
    // When the first note sounded after the switch; -1 when it has not (yet).
    qint64 firstNoteOnMsecs() const { return firstNoteOnNsecs < 0 ? -1 : (firstNoteOnNsecs - startNsecs) / 1000000; }

    // The order of these members matters. The player holds pointers to the output and the clock,
    // and members are destroyed in reverse order, so the player goes first.
    TManualSteadyClock clock;
    TLatentOutput output;
    TMidiPlay player{ nullptr, &output, &clock };
    qint64 startNsecs = 0;
    qint64 firstNoteOnNsecs = -1;
};

// What the player sent on the drum channel.
QList<quint32> drumMessages(const TMidiOutputRecorder &output)
{
    // The low four bits hold the channel counted from 0, so 9 is channel 10, the drum channel.
    // This keeps the notes of the running list out of the tap checks.
    QList<quint32> messages;
    for (const quint32 message : output.shortMessages()) {
        if ((message & 0x0F) == 9)
            messages.append(message);
    }
    return messages;
}

QByteArray waveBytes()
{
    // 800 samples of 16 bits, low byte first: 20 at 8000 and then 20 at -8000, over and over. The
    // samples take 1600 bytes before monoWaveBytes wraps them.
    QByteArray data;
    for (int i = 0; i < 800; ++i) {
        const qint16 value = qint16((i % 40 < 20) ? 8000 : -8000);
        data.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    }
    return monoWaveBytes(data, 8000);
}

// Adds to the list shared by the whole program, which initTestCase clears first so that just the
// three test drums are in it.
void addDrum(int number, const QString &name, const QByteArray &sound)
{
    auto drum = QSharedPointer<TMidiDrum>::create();
    drum->number = number;
    drum->name.setText(name);
    drum->sound = sound;
    TMidiDrumList::instance().append(drum);
}

} // namespace

class tst_TappingQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void loadExpectedFromSMF_data();
    void loadExpectedFromSMF();
    void prepare_data();
    void prepare();
    void matchTaps_data();
    void matchTaps();
    void isAnswerCorrect_data();
    void isAnswerCorrect();
    void recordTap_data();
    void recordTap();
    void freeTapBeforeStartIsDropped();
    void tapWithoutMidiOutput();
    void hasEnded_data();
    void hasEnded();
    void tapSoundOnMidi_data();
    void tapSoundOnMidi();
    void tapSoundAsWave();
    void updateTapWaves_data();
    void updateTapWaves();

private:
    // Loaded in initTestCase and kept as a member for as long as the tests run.
    TPackagedTimeSignatures mTimeSignatures;
    // The clock outlives the wave system, whose outputs read it until they are shut down.
    TManualWaveClock mWaveClock;
    // The audio system gets the plain pointer while this member keeps the ownership. It is
    // declared after the clock and is therefore destroyed before it.
    std::unique_ptr<TWaveSystemNull> mWaves;
};

void tst_TappingQuestion::initTestCase()
{
    // load returns an error text, and an empty one means success. The next check fails early if
    // the numbers above no longer fit the table.
    QCOMPARE(mTimeSignatures.load(), QString());
    QCOMPARE(TTimeSigData::timeSig(TimeSig68).ticksPerBar, 768);
    mWaves = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{ QStringLiteral("Speakers") }, &mWaveClock);
    TAudioSystem::instance()->setWaveSystem(mWaves.get());
    // The three drums differ on purpose: 37 has the full wave, 38 has its first 200 bytes so that
    // the sizes tell the hands apart, and 39 has no sound for the error rows.
    TMidiDrumList::instance().clear();
    addDrum(37, QStringLiteral("Side Stick"), waveBytes());
    addDrum(38, QStringLiteral("Snare"), waveBytes().left(200));
    addDrum(39, QStringLiteral("Hand Clap"), QByteArray());
}

void tst_TappingQuestion::init()
{
    // Qt Test calls this before each data row too, so a latency adjustment or the choice of MIDI
    // for tapping does not carry over into the next case.
    TAudioSystem::instance()->settings() = TAudioSettings();
}

void tst_TappingQuestion::loadExpectedFromSMF_data()
{
    // Track 0 takes the notes of both tracks and any other number takes that track alone. The two
    // notes at 256 form a chord and give one tap.
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<QString>("givenBars");
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("bars");

    // Track 1: quarters at 256 and 512, a half at 768, a quarter at 1280; track 2 a quarter
    // at 256 with the first note (a chord).
    QTest::newRow("3/4 with pick-up") << TimeSig34 << 256 << QString() << 0 << "256 512 768 1280" << "256 768 768";
    // Two bars of 1024 reach 2048, past the last note at 1280. With the pick-up above, bars of
    // 256, 768 and 768 start at 0, 256 and 1024, and the last one holds that note.
    QTest::newRow("4/4 no pick-up") << TimeSig44 << 0 << QString() << 0 << "256 512 768 1280" << "1024 1024";
    // Bars already in the question are left alone, even when, as here, they end at 1024 and the
    // last tap is at 1280.
    QTest::newRow("bars from the notation stay") << TimeSig34 << 256 << "512 512" << 0 << "256 512 768 1280"
                                                 << "512 512";
    QTest::newRow("one track") << TimeSig44 << 0 << QString() << 2 << "256" << "1024";
}

void tst_TappingQuestion::loadExpectedFromSMF()
{
    QFETCH(int, timeSig);
    QFETCH(int, anacrusis);
    QFETCH(QString, givenBars);
    QFETCH(int, track);
    QFETCH(QString, expected);
    QFETCH(QString, bars);

    // Both lists are added at 256. The melody's lengths of 256, 256 and 512 ticks then put its
    // notes at 256, 512, 768 and 1280.
    TMidiPlayList melody;
    melody.addNoteNum(60, 4, 0, true);
    melody.addNoteNum(62, 4, 0, true);
    melody.addNoteNum(64, 2, 0, true);
    melody.addNoteNum(65, 4, 0, true);
    TMidiPlayList harmony;
    harmony.addNoteNum(55, 4, 0, true);
    TSMF smf;
    smf.setTimeSig(timeSig);
    smf.setAnacrusisTicks(anacrusis);
    smf.addPlayList(melody, 256, 1);
    smf.addPlayList(harmony, 256, 2);
    smf.sortEvents();

    Question question;
    // An old tap at 9999 that loading has to replace, not add to. The bars, in contrast, are an
    // input: empty ones are worked out and given ones are kept.
    question.expectedTaps = taps(QStringLiteral("9999"));
    question.barTicks = ints(givenBars);
    question.loadExpectedFromSMF(smf, track, tkRight);
    QList<int> times;
    for (const TapItem &item : std::as_const(question.expectedTaps)) {
        QCOMPARE(item.key, tkRight);
        QCOMPARE(item.result, Tap_Unknown);
        times.append(item.time);
    }
    QCOMPARE(times, ints(expected));
    QCOMPARE(question.barTicks, ints(bars));
}

void tst_TappingQuestion::prepare_data()
{
    // The figures column lists nine options in the order named above it. Rows with an error show
    // how far prepare got: values it had not reached are still 0.
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("roundToBar");
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("shortestOverride");
    QTest::addColumn<int>("stopBase");
    QTest::addColumn<bool>("bothHands");
    QTest::addColumn<int>("drumRight");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("error");
    // ticksPerBar ticksPerPulse firstTapTicksFactor allowedErrorTicks firstTapTicksAdjust
    // stopDelayTicks shortestNoteTicks drumNumberLeft drumNumberRight
    QTest::addColumn<QString>("figures");

    const QString ok;
    QTest::newRow("4/4 by bar") << TimeSig44 << true << int(accuracySemi) << 128 << 0 << 0 << false << 0 << "0 256"
                                << QString() << ok << "1024 256 1024 64 77 1024 128 36 0";
    // Rounding by beat gives a first tap factor of 128, the quaver of 6/8, while the pulse is
    // three of them, 384. The stop base of 600 leads to a delay of 1112; rows with a base of 0
    // expect the length of a bar.
    QTest::newRow("6/8 by beat") << TimeSig68 << false << int(accuracyQuaver) << 128 << 0 << 600 << false << 0
                                 << "0 384" << QString() << ok << "768 384 128 128 77 1112 128 36 0";
    QTest::newRow("3/4 pulse is the beat") << TimeSig34 << false << int(accuracyDemi) << 64 << 0 << 0 << false << 0
                                           << "0" << QString() << ok << "768 256 256 32 77 768 64 36 0";
    // The first tap at 2100 lies in the third bar, which starts at 2 * 1024 = 2048, and that start
    // replaces the caller's adjustment of 77.
    QTest::newRow("first tap in bar 3") << TimeSig44 << true << int(accuracySemi) << 128 << 0 << 0 << false << 0
                                        << "2100 2400" << QString() << ok << "1024 256 1024 64 2048 1024 128 36 0";
    // A tap exactly on 1024 does not yet move the start, so the caller's 77 stays. The limit
    // belongs to the first bar.
    QTest::newRow("first tap on the first bar line") << TimeSig44 << true << int(accuracySemi) << 128 << 0 << 0
                                                     << false << 0 << "1024" << QString() << ok
                                                     << "1024 256 1024 64 77 1024 128 36 0";
    // The earlier of the two hands decides: 1100 on the right comes before 3000 on the left, and
    // its bar starts at 1024.
    QTest::newRow("right hand starts first") << TimeSig44 << true << int(accuracySemi) << 128 << 0 << 0 << true << 38
                                             << "3000" << "1100R" << ok << "1024 256 1024 64 1024 1024 128 36 38";
    // The tolerance is half of the real shortest note, 128 / 2 = 64. The override of 32 replaces
    // just the stored shortest note; using it for the tolerance would give 16.
    QTest::newRow("override keeps accuracy of shortest")
        << TimeSig44 << true << int(accuracyHalfSmallest) << 128 << 32 << 0 << false << 0 << "0" << QString() << ok
        << "1024 256 1024 64 77 1024 32 36 0";
    // Half of one tick is 0 in whole numbers, and a tolerance of 0 is refused. Bar, pulse, factor
    // and shortest note are already set by then, the stop delay and the drums are not.
    QTest::newRow("half of a one-tick note") << TimeSig44 << true << int(accuracyHalfSmallest) << 1 << 0 << 0 << false
                                             << 0 << "0" << QString() << "Unknown tapping accuracy."
                                             << "1024 256 1024 0 77 0 1 0 0";
    QTest::newRow("accuracy outside the table") << TimeSig44 << true << 9 << 128 << 0 << 0 << false << 0 << "0"
                                                << QString() << "Unknown tapping accuracy."
                                                << "1024 256 1024 0 77 0 128 0 0";
    // The empty rhythm is found before anything is worked out, so the nine figures keep their old
    // values, 77 included.
    QTest::newRow("nothing to tap") << TimeSig44 << true << int(accuracySemi) << 128 << 0 << 0 << false << 0
                                    << QString() << QString()
                                    << "The generated rhythm to tap is empty or only has rests."
                                    << "0 0 0 0 77 0 0 0 0";
    // Found late: the tolerance and the stop delay are in place, but neither drum is stored, not
    // even the left one, which was given as 36.
    QTest::newRow("two hands, no right drum") << TimeSig44 << true << int(accuracySemi) << 128 << 0 << 0 << true << 0
                                              << "0" << "0R" << "Right hand drum number not set in the drill."
                                              << "1024 256 1024 64 77 1024 128 0 0";
}

void tst_TappingQuestion::prepare()
{
    QFETCH(int, timeSig);
    QFETCH(bool, roundToBar);
    QFETCH(int, accuracy);
    QFETCH(int, shortest);
    QFETCH(int, shortestOverride);
    QFETCH(int, stopBase);
    QFETCH(bool, bothHands);
    QFETCH(int, drumRight);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, error);
    QFETCH(QString, figures);

    Question question;
    question.expectedTaps = taps(left);
    question.expectedTapsRight = taps(right);
    question.options.firstTapTicksAdjust = 77; // what the caller set
    QCOMPARE(question.prepare(timeSig, roundToBar, accuracy, shortest, stopBase, 3072, 36, bothHands, 0, drumRight,
                              shortestOverride),
             error);
    const Options &o = question.options;
    QCOMPARE(o.bothHands, bothHands);
    const QList<int> actual{ o.ticksPerBar,      o.ticksPerPulse,  o.firstTapTicksFactor,
                             o.allowedErrorTicks, o.firstTapTicksAdjust, o.stopDelayTicks,
                             o.shortestNoteTicks, o.drumNumberLeft, o.drumNumberRight };
    QCOMPARE(actual, ints(figures));
    // The expected length of 3072 is stored in every case but the empty rhythm, so the other
    // errors come after that step.
    QCOMPARE(o.expectedTicks, error.startsWith(QLatin1String("The generated")) ? 0 : 3072);
}

void tst_TappingQuestion::matchTaps_data()
{
    // In the results x is an expected tap and t a recorded one, sorted by time. Both halves of a
    // pair carry the same result, while the counts take the pair once.
    QTest::addColumn<bool>("bothHands");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("placed"); // empty: not checked

    const QString bar = QStringLiteral("1024");
    QTest::newRow("all on time") << false << 32 << bar << "0 256 512" << "5 250 530"
                                 << "x0:ok t5:ok t250:ok x256:ok x512:ok t530:ok" << "ok=3" << QString();
    // The window includes its ends: 256 - 32 = 224 is on time here and 256 + 32 = 288 in the next
    // row. One tick further out, 223 and 289, the taps are early and late.
    QTest::newRow("at the window's edge before") << false << 32 << bar << "256" << "224" << "t224:ok x256:ok"
                                                 << "ok=1" << QString();
    QTest::newRow("at the window's edge after") << false << 32 << bar << "256" << "288" << "x256:ok t288:ok"
                                                << "ok=1" << QString();
    QTest::newRow("one tick too early") << false << 32 << bar << "256" << "223" << "t223:early x256:early"
                                        << "early=1" << QString();
    QTest::newRow("one tick too late") << false << 32 << bar << "256" << "289" << "x256:late t289:late"
                                       << "late=1" << QString();
    // Both taps are 16 ticks away from 256. The earlier one takes the note and the later one is
    // left over as extra, although it is within the window as well.
    QTest::newRow("equal distances: the earlier tap") << false << 32 << bar << "256" << "240 272"
                                                      << "t240:ok x256:ok t272:extra" << "ok=1 extra=1" << QString();
    // The tap at 230 is 26 ticks off and would do alone, but 260 is 4 off and wins, so the order
    // of tapping does not decide.
    QTest::newRow("nearer neighbour wins") << false << 32 << bar << "256" << "230 260"
                                           << "t230:extra x256:ok t260:ok" << "ok=1 extra=1" << QString();
    // On the same tick the expected tap is sorted first. A recorded tap can answer one note, so
    // 300 is missed although nothing else was tapped near it.
    QTest::newRow("same tick, expected first") << false << 32 << bar << "256 300" << "256"
                                               << "x256:ok t256:ok x300:miss" << "ok=1 miss=1" << QString();
    // Sorted after the expected tap, the right-hand tap is not its earlier neighbour, so the
    // left-hand tap before it answers it on the correct side.
    QTest::newRow("same tick, two hands") << true << 32 << bar << "256" << "230 256R"
                                          << "t230:ok x256:ok t256R:extra" << "ok=1 extra=1" << QString();
    // The tap is 6 ticks off and on time, but with the wrong hand. The note counts as answered on
    // the wrong side, not as a missed note plus an extra tap.
    QTest::newRow("two hands: wrong side") << true << 32 << bar << "256" << "250R" << "t250R:side x256:side"
                                           << "side=1" << QString();
    QTest::newRow("two hands: correct side wins") << true << 32 << bar << "256" << "250R 260"
                                                  << "t250R:extra x256:ok t260:ok" << "ok=1 extra=1" << QString();
    // Where the allowed error reaches the neighbouring notes, a tap of the wrong hand on the
    // other hand's note answers that note, on the wrong side, and not the note of its own
    // hand beside it.
    QTest::newRow("two hands: every tap on the other hand's note")
        << true << 64 << bar << "0R 64 128R 192" << "0 64R 128 192R"
        << "x0R:side t0:side x64:side t64R:side x128R:side t128:side x192:side t192R:side" << "side=4" << QString();
    // The left tap at 10 is 10 ticks from the right hand's note and 54 from its own hand's note at
    // 64. Both are within the 64 allowed, and the nearer one is taken.
    QTest::newRow("two hands: wrong hand nearer the other hand's note")
        << true << 64 << bar << "0R 64" << "10" << "x0R:side t10:side x64:miss" << "side=1 miss=1" << QString();
    // At 32 the tap is equally far from both notes, so its hand decides: it takes the left note at
    // 64, and the right one is missed.
    QTest::newRow("two hands: halfway, the tap's own hand")
        << true << 64 << bar << "0R 64" << "32" << "x0R:miss t32:ok x64:ok" << "ok=1 miss=1" << QString();
    QTest::newRow("one hand: key does not count") << false << 32 << bar << "256" << "250R"
                                                  << "t250R:ok x256:ok" << "ok=1" << QString();
    // The tap at 20 is within 32 ticks of both notes, but the note at 10 stands between it and the
    // one at 0. Only direct neighbours in time are paired, so 0 is missed.
    QTest::newRow("only neighbours pair") << false << 32 << bar << "0 10" << "20" << "x0:miss x10:ok t20:ok"
                                          << "ok=1 miss=1" << QString();
    QTest::newRow("three taps for two") << false << 32 << bar << "0 256" << "0 5 256"
                                        << "x0:ok t0:ok t5:extra x256:ok t256:ok" << "ok=2 extra=1" << QString();
    // Taps outside the window are still paired with the nearest note: 100 is late for 0, and 400
    // is 112 ticks early for 512.
    QTest::newRow("closest passes") << false << 32 << bar << "0 512" << "100 400"
                                    << "x0:late t100:late t400:early x512:early" << "early=1 late=1" << QString();
    QTest::newRow("missed taps") << false << 32 << bar << "0 256 512" << "0" << "x0:ok t0:ok x256:miss x512:miss"
                                 << "ok=1 miss=2" << QString();
    QTest::newRow("no taps") << false << 32 << bar << "0 256" << QString() << "x0:miss x256:miss" << "miss=2"
                             << QString();
    // The bars start at 0, 256 and 1280. The tap at 1270 lies in the second bar but answers the
    // note at 1280, so it is placed at 2/-10 beside that note and not at 1/1014.
    QTest::newRow("drawn in the expected tap's bar")
        << false << 32 << "256 1024 1024" << "256 300 1280" << "1270" << "x256:miss x300:miss t1270:ok x1280:ok"
        << "ok=1 miss=2" << "1/0 1/44 2/-10 2/0";
    // There is no upper limit to being late when the note has no other tap. For drawing, 5000 is
    // held at the last tick of the last bar, 1023.
    QTest::newRow("past the last bar") << false << 32 << bar << "0" << "5000" << "x0:late t5000:late" << "late=1"
                                       << "0/0 0/1023";
}

void tst_TappingQuestion::matchTaps()
{
    QFETCH(bool, bothHands);
    QFETCH(int, allowed);
    QFETCH(QString, bars);
    QFETCH(QString, expected);
    QFETCH(QString, recorded);
    QFETCH(QString, results);
    QFETCH(QString, counts);
    QFETCH(QString, placed);

    Question question;
    question.options.bothHands = bothHands;
    question.options.allowedErrorTicks = allowed;
    question.barTicks = ints(bars);
    question.expectedTaps = taps(expected);
    question.recordedTaps = taps(recorded);
    // A leftover count that matching has to clear; the check on Tap_Unknown below would still find
    // 5 if the counts were only added to.
    question.counts.counts[Tap_Unknown] = 5; // from an earlier question
    question.matchTaps();
    QCOMPARE(describe(question.results), results);
    QCOMPARE(describeCounts(question.counts), counts);
    QCOMPARE(question.counts.count(Tap_Unknown), 0);
    if (!placed.isEmpty())
        QCOMPARE(placement(question.results), placed);

    // Matching again gives the same: it starts from the expected and recorded taps alone.
    question.matchTaps();
    QCOMPARE(describe(question.results), results);
}

void tst_TappingQuestion::isAnswerCorrect_data()
{
    // An empty text means a correct answer. The numbers are read from the drill in the order
    // expected, incorrect, correct.
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers"); // expected, incorrect, correct

    QTest::newRow("correct") << "2 254 515" << QString() << QList<int>{ 3, 0, 3 };
    QTest::newRow("late tap") << "2 254 600" << "Incorrect." << QList<int>{ 3, 1, 2 };
    // The tap at 100 is one too many, so the three notes are still correct and the one error comes
    // on top. In the row with the missed tap the error replaces a correct one.
    QTest::newRow("extra tap") << "2 100 254 515" << "Incorrect." << QList<int>{ 3, 1, 3 };
    QTest::newRow("missed tap") << "2 515" << "Incorrect." << QList<int>{ 3, 1, 2 };
    QTest::newRow("no taps") << QString() << "No taps were recorded." << QList<int>{ 3, 3, 0 };
}

void tst_TappingQuestion::isAnswerCorrect()
{
    QFETCH(QString, recorded);
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);

    Question question;
    question.options.allowedErrorTicks = 32;
    question.barTicks = { 1024 };
    question.expectedTaps = taps(QStringLiteral("0 256 512"));
    question.recordedTaps = taps(recorded);
    // Takes the three counts; the drill has no other part in the marking, which uses the question
    // alone.
    TTapTestDrill drill;
    QCOMPARE(Tapping::isAnswerCorrect(question, drill), text);
    QCOMPARE((QList<int>{ drill.complexExpected, drill.complexIncorrect, drill.complexCorrect }), numbers);
    QCOMPARE(question.noTapsRecorded(), recorded.isEmpty());
    // Tap_Unknown is what a tap has before matching, so none may be left once the answer has been
    // judged.
    for (const TapItem &item : std::as_const(question.results))
        QVERIFY(item.result != Tap_Unknown);
}

void tst_TappingQuestion::recordTap_data()
{
    // The end time is the position of the first tap, less the latency, plus 128 ticks and the
    // expected 3072. The 128 ticks are half a second at this tempo.
    QTest::addColumn<int>("latency");
    QTest::addColumn<int>("adjust");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("firstAdjust");
    QTest::addColumn<bool>("saveRight");
    QTest::addColumn<bool>("bothHands");
    QTest::addColumn<QList<int>>("tapTicks"); // player position of each tap
    QTest::addColumn<QString>("keys");        // L or R per tap
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("firstTap");
    QTest::addColumn<int>("endTime");

    // The taps' positions include the latency: the tap was heard that much earlier.
    QTest::newRow("on the bar") << 0 << 0 << 1024 << 0 << 0 << false << false << QList<int>{ 1024, 1280, 1536 }
                                << "LLL" << "0 256 512" << QString() << 1024 << 1024 + 128 + 3072;
    // The start is the nearest bar line, not the last one passed: 992 is 32 ticks before 1024,
    // within the allowed 64, so the tap is stored as -32. The end time still counts from 992.
    QTest::newRow("early hit of the next bar") << 0 << 0 << 1024 << 0 << 0 << false << false
                                               << QList<int>{ 992, 1280 } << "LL" << "-32 256" << QString() << 1024
                                               << 992 + 128 + 3072;
    // 125 ms of latency are 32 ticks, so the tap at 1056 was meant for 1024 and becomes 0.
    QTest::newRow("output latency") << 125 << 0 << 1024 << 0 << 0 << false << false << QList<int>{ 1056, 1312 }
                                    << "LL" << "0 256" << QString() << 1024 << 1024 + 128 + 3072;
    // The user's adjustment adds to the latency of the device: 125 + 125 ms are 64 ticks, and 1088
    // - 64 = 1024.
    QTest::newRow("latency and its adjustment") << 125 << 125 << 1024 << 0 << 0 << false << false
                                                << QList<int>{ 1088, 1344 } << "LL" << "0 256" << QString() << 1024
                                                << 1024 + 128 + 3072;
    // With a factor of 256 the start may fall on any beat, here 1280. Rounding to the bar would
    // have given 1024 and a first tap of 256.
    QTest::newRow("by beat") << 0 << 0 << 256 << 0 << 0 << false << false << QList<int>{ 1280, 1408 } << "LL"
                             << "0 128" << QString() << 1280 << 1280 + 128 + 3072;
    // The music starts with an empty bar. The tap at 2048 belongs to tick 1024 of the question, so
    // the zero point is put one bar earlier, at 1024.
    QTest::newRow("first tap adjustment") << 0 << 0 << 1024 << 0 << 1024 << false << false
                                          << QList<int>{ 2048, 2304 } << "LL" << "1024 1280" << QString() << 1024
                                          << 2048 + 128 + 3072;
    // The tap at 1792 comes 256 ticks before the bar line at 2048, just the length of the pick-up,
    // so it counts as the start of the pick-up and becomes 0.
    QTest::newRow("pick-up started on it") << 0 << 0 << 1024 << 256 << 0 << false << false
                                           << QList<int>{ 1792, 2048 } << "LL" << "0 256" << QString() << 1792
                                           << 1792 + 128 + 3072;
    // Starting on the bar line means that the pick-up was left out: zero is 1024 - 256 = 768, and
    // the first tap is stored at 256, the first full bar.
    QTest::newRow("pick-up started on the bar") << 0 << 0 << 1024 << 256 << 0 << false << false
                                                << QList<int>{ 1024, 1280 } << "LL" << "256 512" << QString() << 768
                                                << 1024 + 128 + 3072;
    QTest::newRow("right hand kept apart") << 0 << 0 << 1024 << 0 << 0 << true << true
                                           << QList<int>{ 1024, 1280, 1536 } << "LRL" << "0 512" << "256R" << 1024
                                           << 1024 + 128 + 3072;
    // With one hand the taps go to the right-hand list although the left key was used, and the
    // left list stays empty.
    QTest::newRow("one hand kept apart") << 0 << 0 << 1024 << 0 << 0 << true << false << QList<int>{ 1024, 1280 }
                                         << "LL" << QString() << "0 256" << 1024 << 1024 + 128 + 3072;
}

void tst_TappingQuestion::recordTap()
{
    QFETCH(int, latency);
    QFETCH(int, adjust);
    QFETCH(int, factor);
    QFETCH(int, anacrusis);
    QFETCH(int, firstAdjust);
    QFETCH(bool, saveRight);
    QFETCH(bool, bothHands);
    QFETCH(QList<int>, tapTicks);
    QFETCH(QString, keys);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, firstTap);
    QFETCH(int, endTime);

    // init has just put the settings back, so this adjustment holds for the current row alone.
    TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs = adjust;
    SteppedPlayer stepped(latency);
    // Playback started when it was switched on, not at the end of the timer's nap.
    QCOMPARE(stepped.firstNoteOnMsecs(), 0);
    Question question;
    question.options.usingMetronome = true;
    question.options.firstTapTicksFactor = factor;
    question.options.allowedErrorTicks = 64;
    question.options.ticksPerBar = 1024;
    question.options.anacrusisTicks = anacrusis;
    question.options.firstTapTicksAdjust = firstAdjust;
    question.options.saveRightSeparate = saveRight;
    question.options.bothHands = bothHands;
    question.options.expectedTicks = 3072;
    // A leftover tap and a set started flag, both of which reset has to clear before the first tap
    // is recorded.
    question.recordedTaps = taps(QStringLiteral("7"));
    TDrillTapping state;
    state.started = true;
    Recorder::reset(state, question);
    QVERIFY(question.recordedTaps.isEmpty());
    QVERIFY(!state.started);

    // The rows give positions from the start of playback, but the clock moves by steps, so the
    // difference from the last position is what gets added.
    int position = 0;
    for (int i = 0; i < tapTicks.size(); ++i) {
        stepped.advanceTicks(tapTicks.at(i) - position);
        position = tapTicks.at(i);
        Recorder::recordTap(state, question, keys.at(i) == u'R' ? tkRight : tkLeft, &stepped.player);
    }
    QVERIFY(state.started);
    QCOMPARE(state.ticksFirstTap, firstTap);
    QCOMPARE(state.ticksEndTime, endTime);
    QCOMPARE(describe(question.recordedTaps), describe(taps(left)));
    QCOMPARE(describe(question.recordedTapsRight), describe(taps(right)));
}

void tst_TappingQuestion::freeTapBeforeStartIsDropped()
{
    SteppedPlayer stepped(0);
    TAudioSystem::instance()->settings().midiOutputForTapping = true;
    Question question;
    question.options.usingMetronome = false;
    question.options.allowedErrorTicks = 32;
    question.options.ticksPerBar = 1024;
    question.options.firstTapTicksAdjust = 1024;
    question.options.drumNumberLeft = 37;
    TDrillTapping state;
    // The steps are 960, 32 and 288 ticks. Without the metronome the zero point is fixed at the
    // first tap adjustment, 1024, so the taps are at -64, -32 and 256.
    for (const int position : { 960, 992, 1280 }) {
        stepped.advanceTicks(position - (position == 960 ? 0 : position == 992 ? 960 : 992));
        Recorder::recordTap(state, question, tkLeft, &stepped.player);
    }
    // 64 ticks before the start is more than the allowed error: heard, not kept.
    QCOMPARE(describe(question.recordedTaps), QStringLiteral("t-32:unknown t256:unknown"));
    // Free taps do not set the started flag, and hasEnded below is still expected to say no.
    QVERIFY(!state.started);
    QCOMPARE(state.ticksLast, 256);
    // Three taps were heard with two messages each, a note-off and a note-on. The dropped tap is
    // among them, since the player should hear whatever is tapped.
    QCOMPARE(drumMessages(stepped.output).size(), 6);
    QVERIFY(!Recorder::hasEnded(state, question, &stepped.player));
}

// A player whose output went away (the device was unplugged) still takes taps.
void tst_TappingQuestion::tapWithoutMidiOutput()
{
    // The adjustment of 125 ms is set, yet the tap is expected at 0: without an output there is no
    // latency to take off.
    TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs = 125;
    TAudioSystem::instance()->settings().midiOutputForTapping = true;
    TMidiPlay player(nullptr, nullptr);
    player.setOutput(nullptr);
    Question question;
    question.options.usingMetronome = false;
    question.options.allowedErrorTicks = 32;
    question.options.drumNumberLeft = 37;
    TDrillTapping state;
    Recorder::recordTap(state, question, tkLeft, &player);
    QCOMPARE(describe(question.recordedTaps), QStringLiteral("t0:unknown"));
}

void tst_TappingQuestion::hasEnded_data()
{
    // An expectedTicks of 0 means that there is no end time, which leaves the stop delay after the
    // last tap to decide.
    QTest::addColumn<int>("afterLastTap");
    QTest::addColumn<int>("expectedTicks");
    QTest::addColumn<bool>("ended");

    // The last tap is at 1280, 256 after the first; the stop delay is 1024.
    QTest::newRow("within the stop delay") << 1024 << 0 << false;
    // The row before waits exactly 1024 ticks and has not ended, so the delay must be exceeded;
    // 1056 does that.
    QTest::newRow("past the stop delay") << 1056 << 0 << true;
    // The end time is 1024 + 128 + 1024 = 2176. The position 1280 + 896 = 2176 just reaches it,
    // which is enough, although the stop delay has not run out.
    QTest::newRow("end time reached") << 896 << 1024 << true; // 1024 + 500 ms + 1024
    QTest::newRow("before the end time") << 256 << 1024 << false;
}

void tst_TappingQuestion::hasEnded()
{
    QFETCH(int, afterLastTap);
    QFETCH(int, expectedTicks);
    QFETCH(bool, ended);

    SteppedPlayer stepped(0);
    Question question;
    question.options.firstTapTicksFactor = 1024;
    question.options.allowedErrorTicks = 32;
    question.options.ticksPerBar = 1024;
    question.options.stopDelayTicks = 1024;
    question.options.expectedTicks = expectedTicks;
    TDrillTapping state;
    // Before the first tap nothing can end, however long the user waits to begin.
    QVERIFY(!Recorder::hasEnded(state, question, &stepped.player));
    stepped.advanceTicks(1024);
    Recorder::recordTap(state, question, tkLeft, &stepped.player);
    stepped.advanceTicks(256);
    Recorder::recordTap(state, question, tkLeft, &stepped.player);
    stepped.advanceTicks(afterLastTap);
    QCOMPARE(Recorder::hasEnded(state, question, &stepped.player), ended);
}

void tst_TappingQuestion::tapSoundOnMidi_data()
{
    // With one hand both keys sound the left drum, 37. The right drum, 38, needs both hands and
    // the right key.
    QTest::addColumn<bool>("bothHands");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("drum");

    QTest::newRow("one hand, left key") << false << int(tkLeft) << 37;
    QTest::newRow("one hand, right key") << false << int(tkRight) << 37;
    QTest::newRow("two hands, left key") << true << int(tkLeft) << 37;
    QTest::newRow("two hands, right key") << true << int(tkRight) << 38;
}

void tst_TappingQuestion::tapSoundOnMidi()
{
    QFETCH(bool, bothHands);
    QFETCH(int, key);
    QFETCH(int, drum);

    // Without this setting the tap would be played as a wave and no drum message would be sent.
    TAudioSystem::instance()->settings().midiOutputForTapping = true;
    SteppedPlayer stepped(0);
    Question question;
    question.options.bothHands = bothHands;
    question.options.drumNumberLeft = 37;
    question.options.drumNumberRight = 38;
    TDrillTapping state;
    Recorder::playTapSound(state, question, TapKey(key), &stepped.player);
    // The note-off goes first, so that a drum still sounding from the last tap is struck afresh.
    // The channel here is counted from 1, so 10 is what drumMessages looks for as 9.
    QCOMPARE(drumMessages(stepped.output), (QList<quint32>{ midiNoteOff(10, drum, 80), midiNoteOn(10, drum, 80) }));
    QVERIFY(!TAudioSystem::instance()->isWavePlaying());
}

void tst_TappingQuestion::tapSoundAsWave()
{
    SteppedPlayer stepped(0);
    Question question;
    question.options.drumNumberLeft = 37;
    TDrillTapping state;
    // The waves have to be loaded before a tap is played, because playTapSound takes the sound
    // from the state.
    QCOMPARE(state.updateTapWaves(question), QString());
    Recorder::playTapSound(state, question, tkLeft, &stepped.player);
    TAudioSystem *audio = TAudioSystem::instance();
    QVERIFY(audio->isWavePlaying());
    QVERIFY(audio->preparedExtract());
    // The prepared wave must be the drum's own bytes, unchanged, and no MIDI drum may sound along
    // with it.
    QCOMPARE(audio->preparedExtract()->data, waveBytes());
    QVERIFY(drumMessages(stepped.output).isEmpty());
    // Ends the wave so that it does not play on into the next test.
    audio->stopAll();
}

void tst_TappingQuestion::updateTapWaves_data()
{
    QTest::addColumn<bool>("bothHands");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("leftSize");
    QTest::addColumn<int>("rightSize");

    const int full = int(waveBytes().size());
    // With one hand the right drum is not loaded, although 38 is set and exists.
    QTest::newRow("one hand") << false << 37 << 38 << QString() << full << 0;
    QTest::newRow("two hands") << true << 37 << 38 << QString() << full << 200;
    // Drum 99 is not in the list, and loading stops there: the right wave stays empty even though
    // 38 could be found.
    QTest::newRow("unknown drum") << true << 99 << 38 << "Couldn't find drum number 99" << 0 << 0;
    QTest::newRow("drum without sound") << false << 39 << 0 << "Tap wave is empty for drum Hand Clap" << 0 << 0;
    // The left drum is loaded first and keeps its wave when the right one fails.
    QTest::newRow("right drum without sound") << true << 37 << 39 << "Tap wave is empty for drum Hand Clap" << full
                                              << 0;
}

void tst_TappingQuestion::updateTapWaves()
{
    QFETCH(bool, bothHands);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, error);
    QFETCH(int, leftSize);
    QFETCH(int, rightSize);

    Question question;
    question.options.bothHands = bothHands;
    question.options.drumNumberLeft = left;
    question.options.drumNumberRight = right;
    TDrillTapping state;
    QCOMPARE(state.updateTapWaves(question), error);
    QCOMPARE(state.tapWaveLeft.size(), leftSize);
    QCOMPARE(state.tapWaveRight.size(), rightSize);
    // The number is remembered for a failed drum as well, which is how the second call below knows
    // that it was already tried and returns no error.
    QCOMPARE(state.drumLeft, left);
    // A failed drum is not tried again for the next question.
    QCOMPARE(state.updateTapWaves(question), QString());
}

QTEST_MAIN(tst_TappingQuestion)
#include "tst_tapping_question.moc"
