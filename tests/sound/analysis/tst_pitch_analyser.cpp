#include "analysis_corpus.h"

#include "sound/analysis/pitch_analyser.h"
#include "sound/analysis/signal_math.h"

#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

namespace {

struct TNoteSpan
{
    int note;
    double start;
    double end;
};

QList<TNoteSpan> notesOf(const QJsonObject &truth)
{
    QList<TNoteSpan> notes;
    for (const QJsonValue &value : truth.value(QStringLiteral("notes")).toArray()) {
        const QJsonObject note = value.toObject();
        notes.append({note.value(QStringLiteral("note")).toInt(), note.value(QStringLiteral("start")).toDouble(),
                      note.value(QStringLiteral("end")).toDouble()});
    }
    return notes;
}

struct TRun
{
    QList<QList<QVariant>> notes;
    QList<QList<QVariant>> pitches;
    QList<QList<QVariant>> sounds;
};

TRun analyse(const TCorpusFile &file)
{
    CPitchAnalyser analyser;
    QSignalSpy notes(&analyser, &CPitchAnalyser::noteChanged);
    QSignalSpy pitches(&analyser, &CPitchAnalyser::pitchDetected);
    QSignalSpy sounds(&analyser, &CPitchAnalyser::soundDetected);
    runStream(&analyser, file.samples, file.rate);
    return {notes, pitches, sounds};
}

// The span a block centred at timeMs lies in whole (a block is 4096 samples).
const TNoteSpan *spanOfBlock(const QList<TNoteSpan> &notes, int timeMs, int rate)
{
    const double half = 2048.0 / rate;
    for (const TNoteSpan &span : notes) {
        if (timeMs / 1000.0 - half >= span.start && timeMs / 1000.0 + half <= span.end)
            return &span;
    }
    return nullptr;
}

} // namespace

class tst_PitchAnalyser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void harmonicTonesGiveTheirNotes_data();
    void harmonicTonesGiveTheirNotes();
    void sinesGiveTheirNoteOrNone();
    void glideIsFollowed();
    void noNoteWithoutATone_data();
    void noNoteWithoutATone();
    void blockTimesLevelsAndRates_data();
    void blockTimesLevelsAndRates();
    void noteChangeLeavesAsOffThenOn();
    void renderedVoiceChangesNote_data();
    void renderedVoiceChangesNote();
};

void tst_PitchAnalyser::harmonicTonesGiveTheirNotes_data()
{
    QTest::addColumn<QString>("file");
    // Every harmonic, odd harmonics only (partials 2·f0 apart) and harmonics 2 to 6 (no
    // fundamental in the signal), at the three rates.
    for (const char *name : {"saw_notes.wav", "square_notes.wav", "upper_harmonics.wav", "vibrato.wav", "saw_notes_22050.wav",
                             "saw_notes_48000.wav", "square_notes_22050.wav", "square_notes_48000.wav"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_PitchAnalyser::harmonicTonesGiveTheirNotes()
{
    QFETCH(QString, file);
    const TCorpusFile corpus = loadCorpusFile(file);
    QVERIFY2(!corpus.samples.isEmpty(), qPrintable(file));
    const QList<TNoteSpan> truth = notesOf(corpus.truth);
    const TRun run = analyse(corpus);

    // Every block wholly inside a note reports that note, without octave errors.
    QList<int> voiced;
    QStringList wrong;
    for (const QList<QVariant> &pitch : run.pitches) {
        const int time = pitch.at(0).toInt();
        if (const TNoteSpan *span = spanOfBlock(truth, time, corpus.rate)) {
            voiced.append(span->note);
            if (pitch.at(1).toInt() != span->note)
                wrong.append(QStringLiteral("%1 ms: %2 for %3").arg(time).arg(pitch.at(1).toInt()).arg(span->note));
            QVERIFY(std::abs(pitch.at(2).toFloat()) <= 0.5f);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    for (const TNoteSpan &span : truth)
        QVERIFY2(voiced.contains(span.note), qPrintable(QStringLiteral("note %1 never reported").arg(span.note)));

    // aubio's yinfft pitch over each note's blocks, beside ours.
    const QStringList peer = aubioLines({QStringLiteral("aubiopitch"), QStringLiteral("-p"), QStringLiteral("yinfft"),
                                         QStringLiteral("-B"), QStringLiteral("4096"), QStringLiteral("-H"), QStringLiteral("2048")},
                                        file);
    for (const TNoteSpan &span : truth) {
        QList<double> heard;
        for (const QString &line : peer) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() == 2 && fields.at(0).toDouble() > span.start + 0.1 && fields.at(0).toDouble() < span.end - 0.1)
                heard.append(fields.at(1).toDouble());
        }
        std::sort(heard.begin(), heard.end());
        if (!heard.isEmpty())
            qInfo() << file << "note" << span.note << "aubio yinfft median" << hzToMidi(float(heard.at(heard.size() / 2)));
    }

    // One on and one off per note, each within a few blocks after the truth: the smoother
    // and the segmenter need their evidence, and date their decision back to its start.
    QCOMPARE(run.notes.size(), 2 * truth.size());
    const double block = 2048.0 / corpus.rate;
    for (qsizetype i = 0; i < truth.size(); ++i) {
        const QList<QVariant> &on = run.notes.at(2 * i);
        const QList<QVariant> &off = run.notes.at(2 * i + 1);
        QCOMPARE(on.at(1).toInt(), truth.at(i).note);
        QVERIFY(on.at(2).toBool());
        QCOMPARE(off.at(1).toInt(), truth.at(i).note);
        QVERIFY(!off.at(2).toBool());
        const double onDelay = on.at(0).toInt() / 1000.0 - truth.at(i).start;
        const double offDelay = off.at(0).toInt() / 1000.0 - truth.at(i).end;
        qInfo() << file << truth.at(i).note << "on after" << onDelay << "s, off after" << offDelay << "s";
        QVERIFY2(onDelay >= 0 && onDelay <= 4 * block, qPrintable(QString::number(onDelay)));
        QVERIFY2(offDelay >= -block && offDelay <= 4 * block, qPrintable(QString::number(offDelay)));
    }
}

void tst_PitchAnalyser::sinesGiveTheirNoteOrNone()
{
    // A lone partial gives the cepstrum no series to measure, so most sines give sound
    // without a pitch, and a few blocks of the sine of 43 come out as 36, a fifth below.
    // What the estimator can promise: no octave errors, no note event of a note that was
    // not played, and the sine of 72 (which came out as 84) in every block.
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("sine_notes.wav"));
    QVERIFY(!corpus.samples.isEmpty());
    const QList<TNoteSpan> truth = notesOf(corpus.truth);
    const TRun run = analyse(corpus);
    QMap<int, int> heard;
    QStringList stray;
    int blocksOf72 = 0;
    for (const QList<QVariant> &pitch : run.pitches) {
        const int time = pitch.at(0).toInt();
        const TNoteSpan *span = spanOfBlock(truth, time, corpus.rate);
        if (!span)
            continue;
        const int note = pitch.at(1).toInt();
        QVERIFY2(note == span->note || (note - span->note) % 12 != 0,
                 qPrintable(QStringLiteral("%1 ms: %2 for %3").arg(time).arg(note).arg(span->note)));
        if (note == span->note)
            ++heard[note];
        else
            stray.append(QStringLiteral("%1 ms: %2 for %3").arg(time).arg(note).arg(span->note));
        if (span->note == 72)
            QCOMPARE(note, 72);
        blocksOf72 += span->note == 72;
    }
    qInfo() << "sine notes heard, with their blocks:" << heard << "other answers:" << stray;
    QVERIFY(blocksOf72 >= 20);
    for (const QList<QVariant> &note : run.notes)
        QVERIFY2(std::any_of(truth.cbegin(), truth.cend(), [&](const TNoteSpan &span) { return span.note == note.at(1).toInt(); }),
                 qPrintable(QString::number(note.at(1).toInt())));
    aubioLines({QStringLiteral("aubionotes"), QStringLiteral("-B"), QStringLiteral("4096"), QStringLiteral("-H"), QStringLiteral("2048")},
               QStringLiteral("sine_notes.wav"));
}

void tst_PitchAnalyser::glideIsFollowed()
{
    // 55 up to 67 in two seconds: each block inside the glide reports the pitch at its
    // centre, note and offset together.
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("glide.wav"));
    QVERIFY(!corpus.samples.isEmpty());
    const QJsonObject glide = corpus.truth.value(QStringLiteral("glide")).toObject();
    const double from = glide.value(QStringLiteral("from")).toDouble();
    const double to = glide.value(QStringLiteral("to")).toDouble();
    const QList<TNoteSpan> span{{0, glide.value(QStringLiteral("start")).toDouble(), glide.value(QStringLiteral("end")).toDouble()}};
    const TRun run = analyse(corpus);
    int inside = 0;
    for (const QList<QVariant> &pitch : run.pitches) {
        const int time = pitch.at(0).toInt();
        if (!spanOfBlock(span, time, corpus.rate))
            continue;
        ++inside;
        const double expected = from + (to - from) * (time / 1000.0 - span.first().start) / (span.first().end - span.first().start);
        const double reported = pitch.at(1).toInt() + pitch.at(2).toDouble();
        QVERIFY2(std::abs(reported - expected) < 0.1, qPrintable(QStringLiteral("%1 ms: %2 for %3").arg(time).arg(reported).arg(expected)));
    }
    QVERIFY(inside >= 40);
}

void tst_PitchAnalyser::noNoteWithoutATone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("silence") << QStringLiteral("silence.wav") << true;
    QTest::newRow("tone below the gate") << QStringLiteral("below_gate.wav") << true;
    QTest::newRow("white noise") << QStringLiteral("white_noise.wav") << false;
    QTest::newRow("pink noise") << QStringLiteral("pink_noise.wav") << false;
}

void tst_PitchAnalyser::noNoteWithoutATone()
{
    QFETCH(QString, file);
    QFETCH(bool, quiet);
    const TCorpusFile corpus = loadCorpusFile(file);
    QVERIFY(!corpus.samples.isEmpty());
    const TRun run = analyse(corpus);
    QVERIFY(!run.sounds.isEmpty());
    QCOMPARE(run.notes.size(), 0);
    if (quiet)
        QCOMPARE(run.pitches.size(), 0);
    for (const QList<QVariant> &sound : run.sounds)
        QCOMPARE(sound.at(1).toFloat() <= -40.0f, quiet);
}

void tst_PitchAnalyser::blockTimesLevelsAndRates_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("fftSize");
    QTest::addColumn<int>("lowBins");
    QTest::addColumn<int>("minLag");
    QTest::addColumn<int>("maxLag");
    QTest::newRow("22.05 kHz") << 22050 << 2048 << 6 << 13 << 477;
    QTest::newRow("44.1 kHz") << 44100 << 4096 << 6 << 28 << 954;
    QTest::newRow("48 kHz") << 48000 << 4096 << 5 << 31 << 1038;
}

void tst_PitchAnalyser::blockTimesLevelsAndRates()
{
    QFETCH(int, rate);
    QFETCH(int, fftSize);
    QFETCH(int, lowBins);
    QFETCH(int, minLag);
    QFETCH(int, maxLag);
    // Digital silence, then a sine of amplitude 0.3 (-13.5 dB RMS).
    TWaveMono samples(8 * 4096, 0.0f);
    for (int i = 4 * 4096; i < samples.size(); ++i)
        samples[i] = 0.3f * float(std::sin(2 * M_PI * 440.0 * i / rate));
    CPitchAnalyser analyser;
    QSignalSpy sounds(&analyser, &CPitchAnalyser::soundDetected);
    runStream(&analyser, samples, rate);
    QCOMPARE(analyser.handler().fftSize(), fftSize);
    QCOMPARE(analyser.handler().hop(), fftSize / 2);
    QCOMPARE(analyser.handler().lowBins(), lowBins);
    QCOMPARE(analyser.handler().minLag(), minLag);
    QCOMPARE(analyser.handler().maxLag(), maxLag);
    // Blocks of 4096 stepping by 2048 whatever the rate, timed at the centre of N samples.
    QCOMPARE(sounds.size(), (8 * 4096 - 4096) / 2048 + 1);
    float smoothed = -60;
    for (qsizetype b = 0; b < sounds.size(); ++b) {
        QCOMPARE(sounds.at(b).at(0).toInt(), int((fftSize * 0.5 + 2048.0 * b) * 1000.0 / rate));
        const float db = sounds.at(b).at(1).toFloat();
        if (b + 2 <= 4 * 4096 / 2048)
            QVERIFY(std::abs(db - 20 * std::log10(1.0f / 32767)) < 0.01f); // the floor, -90.3 dB
        if (b * 2048 >= 4 * 4096)
            QVERIFY2(std::abs(db + 13.47f) < 0.1f, qPrintable(QString::number(db)));
        // The follower rises at once and falls by a tenth of the difference per block.
        smoothed = std::max(0.05f * smoothed + 0.95f * db, 0.9f * smoothed + 0.1f * db);
        QVERIFY(std::abs(sounds.at(b).at(2).toFloat() - smoothed) < 1e-3f);
    }
}

void tst_PitchAnalyser::noteChangeLeavesAsOffThenOn()
{
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("legato_change.wav"));
    QVERIFY(!corpus.samples.isEmpty());
    const TRun run = analyse(corpus);
    QList<QPair<int, bool>> events;
    for (const QList<QVariant> &note : run.notes)
        events.append({note.at(1).toInt(), note.at(2).toBool()});
    QCOMPARE(events, (QList<QPair<int, bool>>{{60, true}, {60, false}, {64, true}, {64, false}}));
    // The change: the old note's off and the new note's on leave from the same block.
    QCOMPARE(run.notes.at(1).at(0).toInt(), run.notes.at(2).at(0).toInt());

    // A held note with an expected length is struck again: off, then on.
    CPitchAnalyser analyser;
    analyser.setExpectedNote(60, 500);
    QSignalSpy notes(&analyser, &CPitchAnalyser::noteChanged);
    runStream(&analyser, loadCorpusFile(QStringLiteral("saw_notes.wav")).samples.mid(0, 100000), 44100);
    QVERIFY(notes.size() >= 4);
    QCOMPARE(notes.at(1).at(2).toBool(), false);
    QCOMPARE(notes.at(2).at(2).toBool(), true);
    QCOMPARE(notes.at(1).at(1).toInt(), notes.at(2).at(1).toInt());
    QCOMPARE(notes.at(1).at(0).toInt(), notes.at(2).at(0).toInt());
}

void tst_PitchAnalyser::renderedVoiceChangesNote_data()
{
    QTest::addColumn<int>("program"); // 0-based, as the packed message holds it
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("choir aahs, a third up") << 52 << 60 << 64;
    QTest::newRow("choir aahs, a fourth down") << 52 << 67 << 62;
    QTest::newRow("voice oohs, a fourth up") << 53 << 57 << 62;
    QTest::newRow("voice oohs, a step down") << 53 << 64 << 62;
}

void tst_PitchAnalyser::renderedVoiceChangesNote()
{
    // A sung change without a break: the second note starts as the first is released.
    QFETCH(int, program);
    QFETCH(int, from);
    QFETCH(int, to);
    const auto noteOn = [](int note) { return 0x90u | quint32(note) << 8 | 100u << 16; };
    const auto noteOff = [](int note) { return 0x80u | quint32(note) << 8; };
    int rate = 0;
    const TWaveMono samples = renderMidi({{0.0, 0xC0u | quint32(program) << 8},
                                          {0.5, noteOn(from)},
                                          {1.5, noteOn(to)},
                                          {1.5, noteOff(from)},
                                          {2.5, noteOff(to)}},
                                         4.0, &rate);
    if (samples.isEmpty())
        QSKIP("the synthesizer does not open here");
    const TRun run = analyse({rate, samples, {}});
    QList<QPair<int, bool>> events;
    for (const QList<QVariant> &note : run.notes)
        events.append({note.at(1).toInt(), note.at(2).toBool()});
    QCOMPARE(events, (QList<QPair<int, bool>>{{from, true}, {from, false}, {to, true}, {to, false}}));
    // The change leaves as the old note's off and the new note's on from the same block.
    QCOMPARE(run.notes.at(1).at(0).toInt(), run.notes.at(2).at(0).toInt());
    // Each decision comes after the MIDI time: the attack, the old note's release under
    // the new one and the end's release add to the blocks the smoother and segmenter need.
    const double block = 2048.0 / rate;
    const QList<double> truth{0.5, 1.5, 1.5, 2.5};
    const QList<double> blocksAllowed{4, 6, 6, 8};
    for (qsizetype i = 0; i < truth.size(); ++i) {
        const double delay = run.notes.at(i).at(0).toInt() / 1000.0 - truth.at(i);
        qInfo() << events.at(i) << "after" << delay << "s";
        QVERIFY2(delay >= 0 && delay <= blocksAllowed.at(i) * block, qPrintable(QString::number(delay)));
    }
}

QTEST_MAIN(tst_PitchAnalyser)
#include "tst_pitch_analyser.moc"
