/*
 * Checks pitch ranges: when one is valid, how wide it is, the four vocal presets, random draws
 * from a range, and the letter codes of the range types. The random tests reseed TRandom before
 * each draw, so a run gives the same pitches each time, and they collect the results to show that
 * the whole expected set can come up. Failure rows check the returned pitch together with the
 * error text. Tables in the _data slots feed the slots of the same base name.
 */
#include "content/music/note_range_type.h"
#include "content/music/pitch_range.h"
#include "content/music/spelling_map.h"
#include "core/random/random.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

class tst_PitchRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validity_data();
    void validity();
    void presets_data();
    void presets();
    void presetOutsideTheTable();
    void equalityIgnoresCourtesy();
    void randomPitches_data();
    void randomPitches();
    void randomPitchFailures_data();
    void randomPitchFailures();
    void rangeTypes_data();
    void rangeTypes();
};

// In these rows the width is 0 when the high note orders below the low one by octave and name, so
// C5 to A4 gives 0 and not -3. Otherwise it is the plain difference of the MIDI numbers, which may
// be negative: C##5 is 62 and Dbb5 is 60, giving -2.
void tst_PitchRange::validity_data()
{
    QTest::addColumn<TPitch>("low");
    QTest::addColumn<TPitch>("high");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("semitones");

    QTest::newRow("an octave") << TPitch(nnC, 4) << TPitch(nnC, 5) << true << 12;
    QTest::newRow("one pitch") << TPitch(nnE, 5) << TPitch(nnE, 5) << true << 0;
    QTest::newRow("reversed") << TPitch(nnC, 5) << TPitch(nnA, 4) << false << 0;
    // A missing note counts as number 0, so the width is 60 - 0 = 60 although the range is
    // invalid. A width alone therefore does not prove that both notes are there.
    QTest::newRow("no low note") << TPitch() << TPitch(nnC, 5) << false << 60;
    QTest::newRow("no high note") << TPitch(nnC, 5) << TPitch() << false << 0;
    // Names order within an octave number although C## sounds above Dbb.
    QTest::newRow("C## below Dbb by name") << TPitch(nnCshsh, 5) << TPitch(nnDflfl, 5) << true << -2;
    // G#10 is 128 and 128 - 12 = 116; one semitone more, at A10, the range stops being valid.
    QTest::newRow("top of the numbers") << TPitch(nnC, 1) << TPitch(nnGsh, 10) << true << 116;
    QTest::newRow("beyond the numbers") << TPitch(nnC, 1) << TPitch(nnA, 10) << false << 117;
}

void tst_PitchRange::validity()
{
    QFETCH(TPitch, low);
    QFETCH(TPitch, high);
    QFETCH(bool, valid);
    QFETCH(int, semitones);
    const TPitchRange range(low, high);
    QCOMPARE(range.isValid(), valid);
    QCOMPARE(range.semitones(), semitones);
}

void tst_PitchRange::presets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<TPitchRange>("range");

    QTest::newRow("bass") << 0 << TPitchRange(TPitch(nnG, 3), TPitch(nnE, 5));
    QTest::newRow("tenor") << 1 << TPitchRange(TPitch(nnC, 4), TPitch(nnA, 5));
    QTest::newRow("alto") << 2 << TPitchRange(TPitch(nnG, 4), TPitch(nnF, 6));
    QTest::newRow("soprano") << 3 << TPitchRange(TPitch(nnC, 5), TPitch(nnA, 6));
}

void tst_PitchRange::presets()
{
    QFETCH(int, preset);
    QFETCH(TPitchRange, range);
    // Both notes start with the courtesy flag set. Comparing ranges ignores that flag, so the
    // check that setPreset() clears it has to be made separately below.
    TPitchRange got(TPitch(nnD, 2, true), TPitch(nnD, 3, true));
    got.setPreset(preset);
    QVERIFY(got == range);
    QVERIFY(!got.low.courtesyAcc && !got.high.courtesyAcc);
    QVERIFY(got.isValid());
    // Every preset is at least the smallest range a singer may set.
    QVERIFY(got.semitones() >= minimumVocalRangeSemitones());
}

// An index outside 0 to 3 must leave the range as it was, neither clearing it nor falling back to
// a preset.
void tst_PitchRange::presetOutsideTheTable()
{
    const TPitchRange before(TPitch(nnD, 2), TPitch(nnD, 3));
    for (int preset : {-1, 4}) {
        TPitchRange got = before;
        got.setPreset(preset);
        QVERIFY(got == before);
    }
    QCOMPARE(minimumVocalRangeInterval(), TIntervalNameNS::intMaj13);
    // A major 13th is an octave and a major sixth, 12 + 9 = 21. The bass preset, G3 to E5, is 64 -
    // 43 = 21 and just meets it.
    QCOMPARE(minimumVocalRangeSemitones(), 21);
}

void tst_PitchRange::equalityIgnoresCourtesy()
{
    QVERIFY(TPitchRange(TPitch(nnC, 4, true), TPitch(nnC, 5)) == TPitchRange(TPitch(nnC, 4), TPitch(nnC, 5, true)));
    // B#3 and C4 both sound at 48, but ranges compare names and octaves, not sound.
    QVERIFY(!(TPitchRange(TPitch(nnC, 4), TPitch(nnC, 5)) == TPitchRange(TPitch(nnBsh, 3), TPitch(nnC, 5))));
}

// The draw leaves out the far end: from the bottom of 60 to 72 it covers the twelve numbers 60 to
// 71. A reserve of 5 lifts the bottom to 65, which leaves 72 - 65 = 7 numbers counted down from
// the top, 66 to 72.
void tst_PitchRange::randomPitches_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("reserve");
    QTest::addColumn<bool>("fromLow");
    QTest::addColumn<int>("spelling");
    QTest::addColumn<QList<int>>("possible");

    const auto run = [](int from, int to, QList<int> leaveOut = {}) {
        QList<int> numbers;
        for (int midi = from; midi <= to; ++midi) {
            if (!leaveOut.contains(midi))
                numbers.append(midi);
        }
        return numbers;
    };
    QTest::newRow("octave from the bottom, sharps") << 60 << 72 << 0 << true << 0 << run(60, 71);
    QTest::newRow("reserve at the bottom, from the top, flats") << 60 << 72 << 5 << false << 1 << run(66, 72);
    // A narrow range is widened to five numbers, keeping the end opposite to the starting side: 60
    // to 62 becomes 58 to 62 from the bottom and 60 to 64 from the top.
    QTest::newRow("narrow, from the bottom") << 60 << 62 << 0 << true << 3 << run(58, 62);
    QTest::newRow("narrow, from the top, plain names") << 60 << 62 << 0 << false << 2 << run(60, 64, {61});
    QTest::newRow("plain names leave out C#, F# and Ab") << 60 << 72 << 0 << true << 2 << run(60, 71, {61, 66, 68});
    QTest::newRow("narrow at MIDI 0") << 0 << 2 << 0 << true << 0 << run(0, 2);
    // Widening from the top gives -3 to 1, and the part below 0 is cut off, leaving 0 and 1.
    QTest::newRow("partly below MIDI 0") << -3 << -1 << 0 << false << 3 << run(0, 1);
}

void tst_PitchRange::randomPitches()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, reserve);
    QFETCH(bool, fromLow);
    QFETCH(int, spelling);
    QFETCH(QList<int>, possible);

    QSet<int> drawn;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        // Filled beforehand so that the check below shows a successful draw clearing the message.
        QString error = QStringLiteral("not cleared");
        const TPitch pitch = randomPitchInMidiRange(low, high, reserve, fromLow, spelling, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(possible.contains(pitch.midiNote()), qPrintable(pitch.toString()));
        QVERIFY(!pitch.courtesyAcc);
        const int accidental = noteNameAccidental(pitch.noteName);
        // The accidental is 2 for a natural, 3 for a sharp and 1 for a flat, so spellings 0 and 1
        // rule out flats and sharps respectively. Spelling 2 keeps to the nine plain names, and 3
        // goes by the preferred map.
        switch (spelling) {
        case 0:
            QVERIFY(accidental == 2 || accidental == 3);
            break;
        case 1:
            QVERIFY(accidental == 2 || accidental == 1);
            break;
        case 2:
            QVERIFY(plainNoteNames().contains(pitch.noteName));
            break;
        default:
            QCOMPARE(pitch.noteName, preferredSpellingMap().value(pitch.midiNote() % 12));
            break;
        }
        // Each number was found in the expected list above, so equal sizes at the end mean that
        // the two sets are equal.
        drawn.insert(pitch.midiNote());
    }
    // Every possible number comes up.
    QCOMPARE(drawn.size(), possible.size());
}

// In the first two rows the empty range is only a marker that the number pair is to be used.
// Widening -10 to -8 still ends at -8, so nothing is left to draw, and the message names the
// bounds as they were passed.
void tst_PitchRange::randomPitchFailures_data()
{
    QTest::addColumn<TPitchRange>("range");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("error");

    QTest::newRow("narrow range below MIDI 0") << TPitchRange() << -10 << -8
                                               << "randomPitchInMidiRange: the range -10 to -8 lies below MIDI 0";
    QTest::newRow("wide range below MIDI 0") << TPitchRange() << -30 << -5
                                             << "randomPitchInMidiRange: the range -30 to -5 lies below MIDI 0";
    QTest::newRow("range without notes") << TPitchRange(TPitch(), TPitch(nnC, 5)) << 0 << 0
                                         << "TPitchRange.randomPitch: the range is empty";
}

void tst_PitchRange::randomPitchFailures()
{
    QFETCH(TPitchRange, range);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, error);
    QString got;
    // A range with a high note goes through TPitchRange itself; its missing low note is what makes
    // that call fail.
    const TPitch pitch = range.high.isNone() ? randomPitchInMidiRange(low, high, 0, true, 0, &got)
                                             : range.randomPitch(0, true, 0, &got);
    QVERIFY(pitch.isNone());
    QCOMPARE(got, error);
}

void tst_PitchRange::rangeTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("U") << "U" << true << 0 << "Unused";
    QTest::newRow("D") << "D" << true << 1 << "Default";
    QTest::newRow("V") << "V" << true << 2 << "Vocal";
    QTest::newRow("C") << "C" << true << 3 << "Custom";
    QTest::newRow("lower case") << "v" << false << 7 << QString();
    QTest::newRow("empty") << QString() << false << 7 << QString();
    QTest::newRow("word") << "Vocal" << false << 7 << QString();
}

void tst_PitchRange::rangeTypes()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, type);
    QFETCH(QString, name);
    // 7 is none of the type numbers, so finding it afterwards shows that a rejected text leaves
    // the output alone. It also serves as the unknown type for the two lookups below, which answer
    // with empty strings.
    int got = 7;
    QCOMPARE(rangeTypeFromText(text, got), ok);
    QCOMPARE(got, type);
    QCOMPARE(rangeTypeText(type), ok ? text : QString());
    QCOMPARE(rangeTypeName(type), name);
}

QTEST_GUILESS_MAIN(tst_PitchRange)
#include "tst_pitch_range.moc"
