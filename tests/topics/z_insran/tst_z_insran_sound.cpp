/*
 * Draws one seeded question about an instrument ranging from C3 to A5, takes the MIDI of the right
 * choice from the assessor, and has the synthesizer write it as raw samples to a temporary file.
 * The file is then measured: the first loud sample fixes the onset, and two windows counted from
 * it must each be loud and hold the expected pitch. The order matters: the assessor has its
 * choices only after the question is filled, the player gets its output before it is opened, and
 * the synthesizer is closed before the file is read.
 */
#include "core/random/random.h"
#include "core/resources/search_paths.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_insran/z_insran_assessor.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_level.h"
#include "z_insran_fixture.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <cmath>

// A range choice played through the built-in synthesizer on its file driver, in real time:
// the low note sounds first and the high one after it.

namespace {

// The left channel of 16-bit stereo samples.
QList<int> insRanLeftSamples(const QByteArray &bytes)
{
    QList<int> samples;
    // A frame is four bytes, left then right, low byte first, and an incomplete last frame is
    // dropped: 10 bytes give two samples. The cast to qint16 restores the sign, so FF FF becomes
    // -1.
    for (qsizetype i = 0; i + 3 < bytes.size(); i += 4)
        samples.append(int(qint16(quint8(bytes.at(i)) | (quint8(bytes.at(i + 1)) << 8))));
    return samples;
}

// The signal's power at one frequency between the two sample indexes (Goertzel).
double insRanPowerAt(const QList<int> &samples, qsizetype from, qsizetype to, double frequency, int rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    // Clamping to the samples makes a window outside them give 0 instead of reading past the end.
    for (qsizetype i = qMax<qsizetype>(from, 0); i < qMin(to, samples.size()); ++i) {
        const double current = samples.at(i) + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // This is the squared magnitude, not divided by the window's length, so only powers measured
    // over the same window can be compared.
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

int insRanLoudest(const QList<int> &samples, qsizetype from, qsizetype to)
{
    int loudest = 0;
    for (qsizetype i = qMax<qsizetype>(from, 0); i < qMin(to, samples.size()); ++i)
        loudest = qMax(loudest, qAbs(samples.at(i)));
    return loudest;
}

} // namespace

class TstZInsRanSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choicePlaysLowThenHigh();
};

void TstZInsRanSound::choicePlaysLowThenHigh()
{
    setupSearchPaths();
    if (!TMidiOutputFluidsynth::builtInSoundFontsExist()) {
        const char *reason = "the built-in SoundFonts are not installed";
        // On CI missing SoundFonts fail the test, so it cannot drop out there unnoticed; elsewhere
        // it is skipped.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(reason);
        QSKIP(reason);
    }
    // C3 and A5: the high note is no harmonic of the low one.
    TZInsRanLevel level;
    level.rangeTypes = {true, false};
    // Both pairs of range texts are C3 and A5, so the expected notes do not depend on which pair
    // is read.
    level.instruments.instruments = {insRanMadeInstrument(906, QStringLiteral("Viol"), QStringLiteral("C3"),
                                                          QStringLiteral("A5"), QStringLiteral("C3"),
                                                          QStringLiteral("A5"))};
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZInsRanAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    const QSharedPointer<TSMF> smf = assessor.choices()->list.at(assessor.choice()).smf;
    QVERIFY(smf);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("range.raw"));
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    QCOMPARE(synth.openToFile(file), QString());
    const int rate = synth.sampleRate();
    QVERIFY(rate > 0);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setClock(nullptr);
    player->setOutput(&synth);
    // Declared after the synthesizer, the guard runs before that is destroyed, also when a check
    // returns early, so the shared player keeps no pointer to it.
    const auto restore = qScopeGuard([player] {
        player->playStop();
        player->setOutput(nullptr);
    });
    QCOMPARE(player->setOpen(true), QString());
    // 120 crotchets a minute: each half note sounds for a second.
    player->setTempoBeat(120);
    // The spy exists before playing starts, so the stop signal cannot be missed.
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    player->playSMF(*smf, false, false, 0);
    QVERIFY(stopped.wait(10000));
    QTest::qWait(300);
    synth.close();

    QFile played(file);
    QVERIFY(played.open(QIODevice::ReadOnly));
    const QList<int> samples = insRanLeftSamples(played.readAll());
    qsizetype onset = 0;
    while (onset < samples.size() && qAbs(samples.at(onset)) < 300)
        ++onset;
    QVERIFY2(onset + 2 * rate < samples.size(),
             qPrintable(QStringLiteral("%1 samples, sound from %2").arg(samples.size()).arg(onset)));
    // The second note starts a second after the first and fades sooner.
    const qsizetype lowFrom = onset + rate / 10;
    // At 44100 samples a second the low window covers 4410 to 30870 after the onset and the high
    // one 47628 to 57330, leaving out the change of notes at 44100.
    const qsizetype lowTo = onset + 7 * rate / 10;
    const qsizetype highFrom = onset + 27 * rate / 25;
    const qsizetype highTo = onset + 13 * rate / 10;
    QVERIFY(insRanLoudest(samples, lowFrom, lowTo) > 1000);
    QVERIFY(insRanLoudest(samples, highFrom, highTo) > 1000);
    // Each half holds its own note's pitch far above the other's.
    const double lowPitch = 440.0 * std::pow(2.0, (48 - 69) / 12.0);
    // 81 is 12 semitones above 69, giving 880 Hz; 48 is 21 below it, about 130.8 Hz.
    const double highPitch = 440.0 * std::pow(2.0, (81 - 69) / 12.0);
    const double lowInLow = insRanPowerAt(samples, lowFrom, lowTo, lowPitch, rate);
    const double highInLow = insRanPowerAt(samples, lowFrom, lowTo, highPitch, rate);
    const double lowInHigh = insRanPowerAt(samples, highFrom, highTo, lowPitch, rate);
    const double highInHigh = insRanPowerAt(samples, highFrom, highTo, highPitch, rate);
    // Each comparison stays within one window, so the window length cancels out; swapped notes
    // would fail both.
    QVERIFY2(lowInLow > 10 * highInLow && highInHigh > 10 * lowInHigh,
             qPrintable(QStringLiteral("first half %1 / %2, second half %3 / %4")
                            .arg(lowInLow).arg(highInLow).arg(lowInHigh).arg(highInHigh)));
}

QTEST_GUILESS_MAIN(TstZInsRanSound)
#include "tst_z_insran_sound.moc"
