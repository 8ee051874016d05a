/*
 * Plays note strings, MIDI files and metronome bars through TMidiPlay and checks what reaches the
 * output and when. The tests that depend on timing use a clock that moves when told to: the player
 * sends to a recorder, which stamps the messages by the same clock, so the times can be compared
 * with computed ones. SteppedPlayer ties the three together, and sentNotes() picks the note
 * messages out of the recording. One test also renders the recorded notes to sound and has aubio
 * listen to them; others cover failing outputs, tempo limits and message packing.
 */
#include "core/resources/search_paths.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"

#include "offline_mono_render.h"
#include "wave_bytes.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>

namespace {

constexpr qint64 NsecsPerMsec = 1000000;

// The message is packed with the status in the low byte, then the note, then the velocity:
// 0x503C90 is status 0x90, note 0x3C (60) and velocity 0x50 (80).
struct Sent
{
    double msecs; // since the first message
    quint32 message;
};

// The channel messages a recorder got, with their times from the first one on.
QList<Sent> sentNotes(const TMidiOutputRecorder &output, qint64 origin)
{
    QList<Sent> sent;
    for (const TMidiOutputRecorder::Message &message : output.messages()) {
        // The mask drops the channel, so 0x90 to 0x9F all count as note-on. Program changes,
        // controllers and long messages are left out of the list.
        const int status = int(message.shortMessage & 0xF0);
        if (message.longMessage.isEmpty() && (status == 0x80 || status == 0x90))
            sent.append({ double(message.nsecs - origin) / NsecsPerMsec, message.shortMessage });
    }
    return sent;
}

// A player on a stepped clock, sending to a recorder.
struct SteppedPlayer
{
    // The order of these members matters: the output is given the clock's address and the player
    // both, and destruction runs backwards, so the player goes first.
    TManualSteadyClock clock;
    TMidiOutputRecorder output{ QStringLiteral("recorder"), &clock };
    TMidiPlay player{ nullptr, &output, &clock };
    qint64 origin = 0;

    SteppedPlayer()
    {
        player.setOpen(true);
        clock.settle(); // the timer thread naps
        // Whatever opening sent is dropped, so the tests count from the first message of their own
        // playing.
        output.clearMessages();
        origin = clock.nowNsecs();
    }

    // Runs while clock and output still exist, so a test that leaves in the middle of playing ends
    // in order.
    ~SteppedPlayer() { player.playStop(); }

    // Goes forward one millisecond at a time because the recorder stamps with the clock's present
    // time. A single jump of 300 ms would stamp a note due at 100 ms with 300.
    void stepMsecs(int msecs)
    {
        for (int i = 0; i < msecs; ++i)
            clock.advanceMsecs(1);
    }

    // Takes a new origin just before playing. A test that calls this last, after its tempo and
    // signal setup, can read the times of sentNotes() as milliseconds from the start.
    void start()
    {
        clock.settle();
        origin = clock.nowNsecs();
    }
};

bool writeWave(const QString &path, const QList<float> &mono, int rate)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (float sample : mono) {
        // Clamped before scaling, since a sample of 1.5 would become 49150, beyond the 32767 that
        // 16 bits can hold.
        const qint16 value = qint16(std::clamp(sample, -1.0f, 1.0f) * 32767);
        // Low byte first, the order of 16-bit samples in a WAVE file.
        data.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    }
    return file.write(monoWaveBytes(data, quint32(rate))) >= 0;
}

} // namespace

class tst_MidiPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noteStringOnSteppedClock();
    void clockChangedAfterOpening();
    void offlineRenderGivesTheNotes();
    void pauseAndResume();
    void stopAndBusyRefusal();
    void metronomeRepeats();
    void tempoBounds_data();
    void tempoBounds();
    void startReplaysStateEvents();
    void startWithoutUsableOutput();
    void keepsTimeWithoutOutput_data();
    void keepsTimeWithoutOutput();
    void beatPositionFollowsTheMetre_data();
    void beatPositionFollowsTheMetre();
    void channelVolumes();
    void shortMessages();
};

void tst_MidiPlay::initTestCase()
{
    // QtTest runs this once ahead of the other tests, so the search paths are set for all of them.
    setupSearchPaths();
}

void tst_MidiPlay::noteStringOnSteppedClock()
{
    SteppedPlayer stepped;
    QSignalSpy stopped(&stepped.player, &TMidiPlay::MidiPlayStopped);
    QSignalSpy notation(&stepped.player, &TMidiPlay::NotationCallback);
    stepped.player.setTempoBeat(90); // 666.67 ms a quarter: due times fall between the 100 ms passes
    stepped.start();
    stepped.player.playNoteString(QStringLiteral("L4 C D L8 E F"));
    QVERIFY(stepped.player.isPlaying());
    // The last note ends at tick 768, which is 768 * 60000 / 90 / 256 = 2000 ms, so 2200 covers
    // the natural end too.
    stepped.stepMsecs(2200);

    const QList<Sent> sent = sentNotes(stepped.output, stepped.origin);
    // A note ends with a note-on of velocity 0, such as 0x3C90. Where two notes meet, the end of
    // the old one goes out before the start of the new one.
    const QList<quint32> expected{ 0x503C90, 0x3C90, 0x503E90, 0x3E90, 0x504090, 0x4090, 0x504190, 0x4190 };
    // A quarter has 256 ticks and an eighth 128, so the notes start at 0, 256, 512 and 640 and the
    // last one ends at 768.
    const QList<int> ticks{ 0, 256, 256, 512, 512, 640, 640, 768 };
    QCOMPARE(sent.size(), expected.size());
    for (qsizetype i = 0; i < sent.size(); ++i) {
        QCOMPARE(sent.at(i).message, expected.at(i));
        // Each within a millisecond after its due time: lateness never adds up.
        const double due = ticks.at(i) * 60000.0 / 90 / 256;
        // The lower bound gives way by 0.001 ms for rounding; the upper one by 1 ms, the size of a
        // clock step.
        QVERIFY2(sent.at(i).msecs >= due - 0.001 && sent.at(i).msecs <= due + 1.0,
                 qPrintable(QStringLiteral("event %1 at %2 ms, due %3 ms").arg(i).arg(sent.at(i).msecs).arg(due)));
    }
    // The program change came first; the natural end stops without abort.
    QCOMPARE(stepped.output.shortMessages().constFirst(), 0x00C0u);
    QVERIFY(!stepped.player.isPlaying());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).toBool(), false);
    QList<int> positions;
    for (const QList<QVariant> &call : std::as_const(notation))
        positions.append(call.at(0).toInt());
    // The four note starts, the end of the last note, and then -1 as the sign that playing has
    // stopped.
    QCOMPARE(positions, QList<int>({ 0, 256, 512, 640, 768, -1 }));
}

void tst_MidiPlay::clockChangedAfterOpening()
{
    // A player made and opened on the system clock, as the process-wide one is, then
    // stepped on a test's clock: its notes come at the stepped times, and nothing is due
    // until the clock moves.
    TManualSteadyClock clock;
    TMidiOutputRecorder output(QStringLiteral("recorder"), &clock);
    TMidiPlay player(nullptr, &output);
    QCOMPARE(player.setOpen(true), QString());
    player.setClock(&clock);
    clock.settle();
    output.clearMessages();
    const qint64 origin = clock.nowNsecs();
    player.setTempoBeat(60);
    player.playNoteString(QStringLiteral("L4 C D"));
    clock.settle();
    QList<Sent> sent = sentNotes(output, origin);
    QCOMPARE(sent.size(), 1); // the first note-on, at once
    // At 60 beats a minute C ends and D starts at 1000 ms. D would last until 2000, so at 1200
    // there are three messages and the player is still busy.
    for (int i = 0; i < 1200; ++i)
        clock.advanceMsecs(1);
    sent = sentNotes(output, origin);
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(1).message, 0x3C90u);
    QVERIFY2(sent.at(1).msecs >= 1000 && sent.at(1).msecs <= 1001, qPrintable(QString::number(sent.at(1).msecs)));
    QVERIFY(player.isPlaying());
    // Playing stops before the test's clock is taken away from the player.
    player.playStop();
    player.setClock(nullptr);
}

void tst_MidiPlay::offlineRenderGivesTheNotes()
{
    // What the player sent on the stepped clock, rendered offline by the synthesizer, is
    // read back by aubio as a peer: the notes and their onsets.
    SteppedPlayer stepped;
    stepped.player.setTempoBeat(100);
    stepped.start();
    stepped.player.playNoteString(QStringLiteral("L4 C E G L2 N72"));
    // At 100 beats a minute a quarter lasts 600 ms: the notes start at 0, 600, 1200 and 1800, and
    // the final half note ends at 3000.
    stepped.stepMsecs(3100);
    const QList<Sent> sent = sentNotes(stepped.output, stepped.origin);
    QCOMPARE(sent.size(), 8);

    TOfflineMonoRender render;
    QCOMPARE(render.open(), QString());
    for (const Sent &message : sent) {
        // The sound up to a message's time is rendered before the message is sent; the other way
        // round the note would start too early in the wave.
        render.renderUntil(message.msecs + 200); // a lead-in of silence
        render.synth.sendShortMessage(message.message);
    }
    // The last message went in at its time plus 200 ms, so this adds 800 ms for the final note to
    // die away.
    render.renderUntil(sent.constLast().msecs + 1000);

    QTemporaryDir folder;
    const QString wave = folder.filePath(QStringLiteral("played.wav"));
    QVERIFY(writeWave(wave, render.mono, render.rate));
    QProcess aubio;
    aubio.start(QStringLiteral("aubionotes"), { QStringLiteral("-i"), wave });
    if (!aubio.waitForStarted(30000)) {
        const char *reason = "aubionotes (package aubio-tools) is needed as the peer listener";
        // Where CI is set, a missing listener is a failure, so the check cannot drop out there
        // unnoticed. Elsewhere the test is skipped.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(reason);
        QSKIP(reason);
    }
    QVERIFY(aubio.waitForFinished(60000));
    QList<int> notes;
    QList<double> onsets;
    const QStringList lines = QString::fromUtf8(aubio.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Shorter lines do not describe a whole note and are passed over. Of the others, the first
        // field is the note and the second its onset in seconds, turned into milliseconds without
        // the lead-in.
        if (parts.size() >= 3) {
            notes.append(qRound(parts.at(0).toDouble()));
            onsets.append(parts.at(1).toDouble() * 1000 - 200);
        }
    }
    QList<double> ours;
    for (const Sent &message : sent) {
        // A velocity of 0 is the end of a note, so it gives no onset.
        if ((message.message & 0xF0) == 0x90 && (message.message >> 16) > 0)
            ours.append(message.msecs);
    }
    qInfo() << "onsets sent (ms):" << ours << "aubio heard (ms):" << onsets << "notes:" << notes;
    // This also fixes the number of onsets at four, which the indexing below relies on.
    QCOMPARE(notes, QList<int>({ 60, 64, 67, 72 }));
    // aubio hears each onset a little late, by the same amount: the spacing matches ours.
    QVERIFY(onsets.constFirst() >= 0 && onsets.constFirst() < 100);
    for (qsizetype i = 1; i < ours.size(); ++i) {
        // Both sides are measured from their own first onset, so a constant delay cancels out: if
        // aubio hears 30 and 635 ms for notes sent at 0 and 600, the error is 5.
        const double error = (onsets.at(i) - onsets.constFirst()) - (ours.at(i) - ours.constFirst());
        QVERIFY2(std::abs(error) < 15, qPrintable(QString::number(error)));
    }
}

void tst_MidiPlay::pauseAndResume()
{
    SteppedPlayer stepped;
    stepped.player.setTempoBeat(120); // 500 ms a quarter
    stepped.start();
    stepped.player.playNoteString(QStringLiteral("L4 C D"));
    stepped.stepMsecs(300);
    QVERIFY(stepped.player.playPause());
    QVERIFY(stepped.player.isPaused());
    // All notes off on every channel.
    QList<quint32> notesOff;
    for (int channel = 1; channel <= 16; ++channel)
        notesOff.append(midiAllNotesOff(channel));
    // The first two messages are the program change and C's note-on; the pause must add one
    // message for each of the 16 channels, in order, and nothing else.
    QCOMPARE(stepped.output.shortMessages().mid(2), notesOff);

    stepped.output.clearMessages();
    stepped.stepMsecs(1000);
    QVERIFY(stepped.output.messages().isEmpty()); // nothing while paused
    // The times below count from the moment of resuming, not from the start of playing.
    const qint64 resumedAt = stepped.clock.nowNsecs();
    QVERIFY(stepped.player.playResume());
    QVERIFY(!stepped.player.isPaused());
    stepped.stepMsecs(800);
    // One replaying pass of 100 ms, then the remaining 200 ms to the second note (the
    // paused place is kept in whole ticks of 2 ms at this tempo).
    const QList<Sent> sent = sentNotes(stepped.output, resumedAt);
    QVERIFY(sent.size() >= 2);
    QCOMPARE(sent.at(0).message, 0x3C90u);
    // C was due to end at 500 ms and the pause came at 300, so 200 ms remain. With the pass of 100
    // ms that makes 300, and the 3 ms on top leave room for the whole ticks and the clock step.
    QVERIFY2(sent.at(0).msecs >= 300 && sent.at(0).msecs <= 303, qPrintable(QString::number(sent.at(0).msecs)));
    QCOMPARE(sent.at(1).message, 0x503E90u);
}

void tst_MidiPlay::stopAndBusyRefusal()
{
    SteppedPlayer stepped;
    QSignalSpy stopped(&stepped.player, &TMidiPlay::MidiPlayStopped);
    QSignalSpy notation(&stepped.player, &TMidiPlay::NotationCallback);
    stepped.player.playNoteString(QStringLiteral("L1 C D"));
    stepped.stepMsecs(10);
    // The queue is counted while the first string plays; had the second been accepted or appended,
    // the number would differ.
    const int queued = stepped.player.queueCount();
    stepped.player.playNoteString(QStringLiteral("L1 E F G")); // refused while playing
    QCOMPARE(stepped.player.queueCount(), queued);
    stepped.player.playStop();
    QVERIFY(!stepped.player.isPlaying());
    QCOMPARE(stopped.size(), 1);
    // true marks a stop that was asked for. A piece that runs to its end reports false.
    QCOMPARE(stopped.at(0).at(0).toBool(), true);
    QCOMPARE(stepped.output.resetCount(), 1);
    QCOMPARE(notation.constLast().at(0).toInt(), -1);
    // The recorder counts channels from 0, so this is channel 1, on which C (60) was started.
    QVERIFY(!stepped.output.isSounding(0, 60)); // the reset silenced the note
}

void tst_MidiPlay::metronomeRepeats()
{
    SteppedPlayer stepped;
    QSignalSpy callbacks(&stepped.player, &TMidiPlay::MidiCallback);
    stepped.player.setTempoTimeSig(120, 8);
    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    stepped.start();
    stepped.player.metroStart(options, QString());
    // Read before the clock moves, because the repeating queue shifts its events to later ticks as
    // it goes round.
    const int firstTick = stepped.player.queue().eventAt(0).tick;
    // At 120 beats a minute a bar of four lasts 2000 ms. The extra 50 ms take the player past the
    // third bar line, into the next round.
    stepped.stepMsecs(3 * 2000 + 50);
    QList<int> clicks;
    QList<double> times;
    for (const Sent &sent : sentNotes(stepped.output, stepped.origin)) {
        if ((sent.message & 0xF0) == 0x90 && (sent.message >> 16) > 0) {
            clicks.append(int((sent.message >> 8) & 0x7F));
            times.append(sent.msecs);
        }
    }
    // The first twelve clicks are three whole bars. The cut leaves out the click that the fourth
    // bar has already begun with.
    QCOMPARE(clicks.mid(0, 12), QList<int>({ 76, 77, 77, 77, 76, 77, 77, 77, 76, 77, 77, 77 }));
    for (qsizetype i = 0; i < 12; ++i)
        QVERIFY(std::abs(times.at(i) - 500.0 * i) <= 1.0);
    // After three repetitions every event lies three bars later.
    QVERIFY(stepped.player.isPlaying());
    // A bar of four quarters is 4 * 256 = 1024 ticks, so three rounds move the first event on by
    // 3072.
    QCOMPARE(stepped.player.queue().eventAt(0).tick, firstTick + 3 * 1024);
    QVERIFY(!callbacks.isEmpty());
    stepped.player.metroStop();
    QVERIFY(!stepped.player.isPlaying());
}

void tst_MidiPlay::tempoBounds_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("beatNote");
    QTest::addColumn<int>("dots");
    QTest::newRow("0 is the default") << 8 << 0 << 90 << 4 << 0;
    QTest::newRow("10 raised to 20") << 8 << 10 << 20 << 4 << 0;
    QTest::newRow("400 cut to 360") << 8 << 400 << 360 << 4 << 0;
    QTest::newRow("6/8: dotted quarters") << 20 << 60 << 60 << 4 << 1;
    // The beat follows the lower number of the signature, so the 70 counts half notes and the
    // signal names note value 2 without a dot.
    QTest::newRow("2/2: halves") << 0 << 70 << 70 << 2 << 0;
}

void tst_MidiPlay::tempoBounds()
{
    QFETCH(int, timeSig);
    QFETCH(int, tempo);
    QFETCH(int, expected);
    QFETCH(int, beatNote);
    QFETCH(int, dots);
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    TMidiPlay player(nullptr, &output);
    QSignalSpy changed(&player, &TMidiPlay::TempoChanged);
    player.setTempoTimeSig(tempo, timeSig);
    QCOMPARE(player.tempo(), expected);
    QCOMPARE(changed.size(), 1);
    // The signal carries the tempo after limiting, so a request for 400 is announced as 360.
    QCOMPARE(changed.at(0), QList<QVariant>({ expected, beatNote, dots }));
}

void tst_MidiPlay::startReplaysStateEvents()
{
    SteppedPlayer stepped;
    TSMF file;
    file.setTimeSig(8);
    file.setTempo(120);
    file.addProgramChange(0, 1, 1, 20);
    TMidiPlayList list;
    list.parseNoteString(QStringLiteral("L4 C D E"), true);
    file.addPlayList(list, 0, 1, 0);
    // Sorting gives the order the start index depends on: the program change, C on, C off at 256,
    // and D on at 256 as index 3.
    file.sortEvents();
    // Index 3 is D's note-on at tick 256: the program change before it is replayed, the
    // notes are not.
    QCOMPARE(file.eventAt(3).type, int(TSMF::NoteOn));
    stepped.start();
    stepped.player.playSMF(file, true, false, 3);
    stepped.stepMsecs(150);
    const QList<quint32> messages = stepped.output.shortMessages();
    QVERIFY(messages.size() >= 2);
    // Programs count from 1 in the call and from 0 in the message, so program 20 goes out as 0x13,
    // which is 19.
    QCOMPARE(messages.at(0), 0x13C0u);
    QCOMPARE(messages.at(1), 0x503E90u); // then D at once: playing goes on from its tick
    // The tempo comes from the file; the player was not given one here.
    QCOMPARE(stepped.player.tempo(), 120);
}

void tst_MidiPlay::startWithoutUsableOutput()
{
    // No output: the warning, and nothing plays.
    TMidiPlay lonely(nullptr, nullptr);
    lonely.setOutput(nullptr);
    QStringList warnings;
    lonely.setWarningHandler([&warnings](const QString &title, const QString &text) { warnings << title << text; });
    // The expected warning is announced before the call that causes it. QtTest also fails the test
    // if the message never comes, so this line is a check in itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("A MIDI device has not been selected")));
    lonely.playNoteString(QStringLiteral("C"));
    QCOMPARE(warnings, QStringList({ QStringLiteral("MIDI Player"), QStringLiteral("A MIDI device has not been selected.") }));

    // An output that will not open: stopped as aborted, never left playing.
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    output.setOpenError(QStringLiteral("busy"));
    TMidiPlay player(nullptr, &output);
    QSignalSpy stopped(&player, &TMidiPlay::MidiPlayStopped);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be opened.*busy")));
    player.playNoteString(QStringLiteral("C"));
    QVERIFY(!player.isPlaying());
    QCOMPARE(stopped.size(), 1);
    // A start that fails reports its end as aborted, so a listener waiting for the signal is not
    // left hanging.
    QCOMPARE(stopped.at(0).at(0).toBool(), true);

    // An output not meant to be open is left closed.
    TMidiOutputRecorder closed(QStringLiteral("closed"));
    TMidiPlay unwanted(nullptr, &closed);
    unwanted.setOpenPolicy([] { return false; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be opened")));
    unwanted.playNoteString(QStringLiteral("C"));
    QVERIFY(!closed.isOpen());
    QVERIFY(!unwanted.isPlaying());
}

void tst_MidiPlay::keepsTimeWithoutOutput_data()
{
    QTest::addColumn<QString>("output"); // "none", "refused" (will not open), "unwanted" (not to be opened)
    QTest::newRow("no output") << QStringLiteral("none");
    QTest::newRow("an output that will not open") << QStringLiteral("refused");
    QTest::newRow("an output not meant to be open") << QStringLiteral("unwanted");
}

// Asked to keep time without an output, the player plays what it is given on its clock,
// silently: the positions come at their times and playing ends by itself, not aborted.
void tst_MidiPlay::keepsTimeWithoutOutput()
{
    QFETCH(QString, output);
    TManualSteadyClock clock;
    TMidiOutputRecorder recorder(QStringLiteral("recorder"), &clock);
    if (output == QLatin1String("refused"))
        recorder.setOpenError(QStringLiteral("Could not open the audio device"));
    TMidiPlay player(nullptr, &recorder, &clock);
    if (output == QLatin1String("none"))
        player.setOutput(nullptr);
    if (output == QLatin1String("unwanted"))
        player.setOpenPolicy([] { return false; });
    player.setKeepTimeWithoutOutput(true);
    QVERIFY(player.keepsTimeWithoutOutput());
    QSignalSpy stopped(&player, &TMidiPlay::MidiPlayStopped);
    QSignalSpy notation(&player, &TMidiPlay::NotationCallback);
    player.setTempoTimeSig(120, 8); // 500 ms a quarter
    clock.settle();
    player.playNoteString(QStringLiteral("L4 C D E"));
    QVERIFY(player.isPlaying());
    QVERIFY(player.isSilent());
    // At 500 ms a quarter, 700 ms is tick 358, and 358 / 256 is 1 in whole numbers. Beats count
    // from 0, so this is the second.
    for (int i = 0; i < 700; ++i)
        clock.advanceMsecs(1);
    // Half way through the second quarter: the second beat of the bar.
    QVERIFY(player.isPlaying());
    QCOMPARE(player.elapsedTicks(0) / 256, 1);
    QCOMPARE(player.beatPosition().beat, 1);
    // The three quarters end at 1500 ms; 2200 in all lies well past that.
    for (int i = 0; i < 1500; ++i)
        clock.advanceMsecs(1);
    QVERIFY(!player.isPlaying());
    QVERIFY(!player.isSilent());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).toBool(), false);
    QList<int> positions;
    for (const QList<QVariant> &call : std::as_const(notation))
        positions.append(call.at(0).toInt());
    // The same kind of sequence as with a working output: the starts of three notes, the end at
    // 768, then -1.
    QCOMPARE(positions, QList<int>({ 0, 256, 512, 768, -1 }));
    QVERIFY(!recorder.isOpen());
    QVERIFY(recorder.shortMessages().isEmpty());

    // Without the wish, the same start stops at once again.
    player.setKeepTimeWithoutOutput(false);
    // The missing output and the unopened one give different warnings, so the expected text
    // depends on the row.
    if (output == QLatin1String("none"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("A MIDI device has not been selected")));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be opened")));
    player.playNoteString(QStringLiteral("C"));
    QVERIFY(!player.isPlaying());
}

void tst_MidiPlay::beatPositionFollowsTheMetre_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("msecs");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("beat");
    QTest::addColumn<int>("beats");
    // At 60 beats a minute a beat lasts a second.
    QTest::newRow("4/4, first beat") << 8 << 100 << 0 << 0 << 4;
    QTest::newRow("4/4, fourth beat") << 8 << 3500 << 0 << 3 << 4;
    // A bar lasts four seconds here, so 4200 ms is 200 ms into bar 1, counted from 0.
    QTest::newRow("4/4, second bar") << 8 << 4200 << 1 << 0 << 4;
    // Three seconds a bar: 4500 - 3000 leaves 1500 ms, which falls in beat 1.
    QTest::newRow("3/4, second bar, second beat") << 7 << 4500 << 1 << 1 << 3;
    // The tempo counts dotted quarters, so a bar has two beats of a second each and 1500 ms lies
    // in the second of them.
    QTest::newRow("6/8, two dotted beats") << 20 << 1500 << 0 << 1 << 2;
}

void tst_MidiPlay::beatPositionFollowsTheMetre()
{
    QFETCH(int, timeSig);
    QFETCH(int, msecs);
    QFETCH(int, bar);
    QFETCH(int, beat);
    QFETCH(int, beats);
    SteppedPlayer stepped;
    stepped.player.setTempoTimeSig(60, timeSig);
    QCOMPARE(stepped.player.beatPosition().bar, -1); // nothing plays
    // The number of beats follows from the time signature, so it is known even when no bar is.
    QCOMPARE(stepped.player.beatPosition().beats, beats);
    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    stepped.start();
    stepped.player.metroStart(options, QString());
    stepped.stepMsecs(msecs);
    const TMidiPlay::TBeatPosition position = stepped.player.beatPosition();
    QCOMPARE(position.bar, bar);
    QCOMPARE(position.beat, beat);
    QCOMPARE(position.beats, beats);
    stepped.player.metroStop();
}

void tst_MidiPlay::channelVolumes()
{
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    TMidiPlay player(nullptr, &output);
    QCOMPARE(player.setOpen(true), QString());
    output.clearMessages();
    player.setChannelVolume(3, 90); // an empty table stays empty, the controller goes out
    QCOMPARE(output.shortMessages(), QList<quint32>({ midiControlChange(3, 7, 90) }));
    player.setChannelVolumes({ { 1, 50 } });
    // The table now has an entry, so channel 2 is added to it. Channel 3, set while the table was
    // empty, must not appear among the volumes applied below.
    player.setChannelVolume(2, 60);
    output.clearMessages();
    player.applyChannelVolumes();
    QList<quint32> sent = output.shortMessages();
    // Sorted so that the check does not depend on the order in which the channels are sent.
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, QList<quint32>({ midiControlChange(1, 7, 50), midiControlChange(2, 7, 60) }));
    output.clearMessages();
    player.setVolume(64);
    // The MIDI master volume message holds the level in two 7-bit bytes, low part first. The 64 is
    // the high part, 40 in hex, after a low part of 7f.
    QCOMPARE(output.messages().constFirst().longMessage, QByteArray::fromHex("f07f7f04017f40f7"));
}

void tst_MidiPlay::shortMessages()
{
    QCOMPARE(midiNoteOn(1, 60, 100), 0x643C90u);
    // Channels count from 1 in these calls and from 0 in the status byte, so 16 becomes the F of
    // 0x8F.
    QCOMPARE(midiNoteOff(16, 60, 0), 0x3C8Fu);
    // The program counts from 1 as well: channel 2 and program 1 give 0xC1 with a 0. The song
    // number below goes in unchanged.
    QCOMPARE(midiProgramChange(2, 1), 0x00C1u);
    QCOMPARE(midiSongSelect(5), 0x05F3u);
    // Reading the channel back gives the number in the status byte, counted from 0: 0x95 is 5,
    // though the calls above would name it 6.
    QCOMPARE(midiChannelOf(0x3C95), 5);
    // 0xF3 is a system message. Its low four bits are part of the status, not a channel, so the
    // answer is -1.
    QCOMPARE(midiChannelOf(0xF3), -1);
    // A note-on with velocity 0 counts as a note-off, and a real note-off counts whatever its
    // velocity.
    QVERIFY(midiIsNoteOff(0x3C90, 0));
    QVERIFY(!midiIsNoteOff(0x643C90, 100));
    QVERIFY(midiIsNoteOff(0x3C80, 64));
    QCOMPARE(TMidiPlay::ticksToMsecsAt(256, 120, 8), 500.0);
    // A dotted quarter is 256 + 128 = 384 ticks, one beat of this signature, and at 60 beats a
    // minute that is a second.
    QCOMPARE(TMidiPlay::ticksToMsecsAt(384, 60, 20), 1000.0); // 6/8: a dotted-quarter beat
}

QTEST_GUILESS_MAIN(tst_MidiPlay)
#include "tst_midi_play.moc"
