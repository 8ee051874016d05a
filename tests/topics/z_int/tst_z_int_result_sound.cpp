#include "content/music/interval.h"
#include "content/music/interval_name.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/z_int/z_int_drill.h"
#include "z_int_drill_fixture.h"

#include "offline_mono_render.h"
#include "recorded_playback.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <memory>

// What the interval drill's result page plays: the notes its play buttons send through the
// program's MIDI player, written to a standard MIDI file and read back, are the question's
// (or the student's) notes, and rendered offline through the built-in synthesizer they
// sound, each note from its start.

using namespace TIntervalNameNS;

namespace {

constexpr int LeadInMsecs = 200;

struct Note
{
    int tick = 0;
    int key = 0;
};

// The sounding note-ons of an SMF, in order.
QList<Note> noteOns(const TSMF &smf)
{
    QList<Note> notes;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) > 0)
            notes.append({event.tick, int((event.message >> 8) & 0x7F)});
    }
    return notes;
}

QList<int> keysOf(const QList<Note> &notes)
{
    QList<int> keys;
    for (const Note &note : notes)
        keys.append(note.key);
    return keys;
}

QList<int> midiNotes(const TMidiPlayList &list)
{
    QList<int> keys;
    for (const TPitch &pitch : list.pitches())
        keys.append(pitch.midiNote());
    return keys;
}

// The note and note-off messages the recorder got, in order.
QList<quint32> sentNoteMessages(const TMidiOutputRecorder &output)
{
    QList<quint32> sent;
    for (const TMidiOutputRecorder::Message &message : output.messages()) {
        const quint32 status = message.shortMessage & 0xF0;
        if (message.longMessage.isEmpty() && (status == 0x80 || status == 0x90))
            sent.append(message.shortMessage);
    }
    return sent;
}

QList<quint32> smfNoteMessages(const TSMF &smf)
{
    QList<quint32> messages;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn || event.type == TSMF::NoteOff)
            messages.append(event.message);
    }
    return messages;
}

double rms(const QList<float> &samples, qsizetype from, qsizetype to)
{
    from = qBound(qsizetype(0), from, samples.size());
    to = qBound(from, to, samples.size());
    if (to == from)
        return 0;
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(samples.at(i)) * samples.at(i);
    return std::sqrt(sum / double(to - from));
}

} // namespace

class TstZIntResultSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void playedFileSounds_data();
    void playedFileSounds();

private:
    TRecordedPlayback mPlayback;
    TZIntLevel mLevel;
    std::unique_ptr<TZIntDrill> mDrill;
};

void TstZIntResultSound::initTestCase()
{
    // The drill's lines about every question and the sound devices' probing would drown the
    // test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_int_dd.debug=false\nkd.sound.*.debug=false"));
    QCOMPARE(mPlayback.attach(), QString());
}

void TstZIntResultSound::cleanupTestCase()
{
    mPlayback.detach();
}

void TstZIntResultSound::init()
{
    TAudioSystem::instance()->stopAll();
    mPlayback.output.clearMessages();
    mLevel.identifyHideNotation = false;
    mLevel.showKeySignature = true;
    mDrill = std::make_unique<TZIntDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZIntResultSound::playedFileSounds_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("clef");
    QTest::addColumn<int>("chosen"); // -1: a notated answer, one step too high
    QTest::addColumn<QString>("button");

    QTest::newRow("identify a major 3rd") << "100" << int(intMaj3) << "T" << int(intMin3) << "btnPlayQuestion";
    QTest::newRow("identify a compound 5th, bass") << "100" << int(intPer12) << "B" << int(intPer5)
                                                   << "btnPlayQuestion";
    // The question and then its inverse.
    QTest::newRow("inverse of a major 9th") << "001" << int(intMaj9) << "T" << int(intMaj2) << "btnPlayQuestion";
    // A wrong notated answer plays the student's two notes.
    QTest::newRow("notated answer, the student's notes") << "010" << int(intPer4) << "T" << -1
                                                         << "btnPlayUserAnswer";
}

void TstZIntResultSound::playedFileSounds()
{
    QFETCH(QString, types);
    QFETCH(int, interval);
    QFETCH(QString, clef);
    QFETCH(int, chosen);
    QFETCH(QString, button);

    setUpLevel(mLevel, types, QStringLiteral("4:%1").arg(interval), clef);
    TRandom::seed(11);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QList<int> expected;
    if (chosen >= 0) {
        mDrill->answerInterval = chosen;
        expected = midiNotes(mDrill->questionNotes);
        if (mDrill->questionType == TZIntDrill::InverseQuestion)
            expected += midiNotes(mDrill->correctNotes);
    } else {
        const TPitch start = mDrill->startPitch;
        const int wrong = mDrill->spelledInterval + 1;
        mDrill->answerNotes = chordOf({start, spelledPitchAtInterval(start, wrong, mDrill->direction ? 1 : 0)});
        expected = midiNotes(mDrill->answerNotes);
    }
    mDrill->correct = mDrill->isAnswerCorrect().isEmpty();
    QVERIFY(!mDrill->correct);
    QCOMPARE(expected.size(), mDrill->questionType == TZIntDrill::InverseQuestion ? 4 : 2);

    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(nullptr));
    QVERIFY(page);
    auto *play = page->findChild<QPushButton *>(button);
    QVERIFY(play);
    play->click();
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(player->isPlaying());

    // The file the player plays, written out and read back.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("result.mid"));
    TSMF played = player->queue();
    QVERIFY(played.saveToFile(path));
    TSMF smf;
    QCOMPARE(smf.loadFromFile(path, -1), QString());

    // Each interval arpeggiated, then as a chord: the notes in turn, then together.
    const QList<Note> notes = noteOns(smf);
    QList<int> keys;
    for (qsizetype i = 0; i < expected.size(); i += 2)
        keys << expected.at(i) << expected.at(i + 1) << expected.at(i) << expected.at(i + 1);
    QCOMPARE(keysOf(notes), keys);
    for (qsizetype i = 0; i < notes.size(); i += 4) {
        QVERIFY(notes.at(i).tick < notes.at(i + 1).tick);
        QVERIFY(notes.at(i + 1).tick < notes.at(i + 2).tick);
        QCOMPARE(notes.at(i + 3).tick, notes.at(i + 2).tick);
    }

    // The page's player sends the same notes to its output.
    for (int i = 0; i < 20000 && player->isPlaying(); ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QVERIFY(!player->isPlaying());
    QCOMPARE(sentNoteMessages(mPlayback.output), smfNoteMessages(smf));

    // The file through the synthesizer at the player's tempo, after a lead-in of silence.
    TOfflineMonoRender render;
    const QString opened = render.open();
    if (!opened.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(opened));
        QSKIP(qPrintable(opened));
    }
    const auto msecsAt = [&](int tick) {
        return LeadInMsecs + TMidiPlay::ticksToMsecsAt(tick, player->tempo(), player->timeSig());
    };
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn || event.type == TSMF::NoteOff || event.type == TSMF::ProgramChange) {
            render.renderUntil(msecsAt(event.tick));
            render.synth.sendShortMessage(event.message);
        }
    }
    render.renderUntil(msecsAt(smf.lastEventTick()) + 1000);
    const auto frame = [&](double msecs) { return qsizetype(msecs * render.rate / 1000); };

    float loudest = 0;
    for (float sample : render.mono)
        loudest = qMax(loudest, std::abs(sample));
    QVERIFY2(loudest > 0.05f, qPrintable(QStringLiteral("loudest sample %1").arg(loudest)));
    QVERIFY(rms(render.mono, 0, frame(LeadInMsecs)) < 1e-4);
    // Every note start is heard: just after it the sound is louder than just before.
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const double at = msecsAt(notes.at(i).tick);
        const double before = rms(render.mono, frame(at - 60), frame(at - 5));
        const double after = rms(render.mono, frame(at + 5), frame(at + 60));
        QVERIFY2(after > 0.01 && after > 1.5 * before,
                 qPrintable(QStringLiteral("note %1 at %2 ms: %3 after, %4 before").arg(i).arg(at).arg(after).arg(before)));
    }
}

QTEST_MAIN(TstZIntResultSound)
#include "tst_z_int_result_sound.moc"
