/*
 * Checks how TMidiPlayList compares two melodies: pitch by pitch, by intervals with a free octave,
 * and for plain equality. The tables give both melodies as note strings; parsed() turns them into
 * lists, the expected list does the comparing, and the outcome lands in a TNoteCompareResult. That
 * struct carries the options in and the counts out, so the tests build a new one for every row.
 * counts() then flattens it to one line, and a failing row shows all its numbers at once.
 */
#include "sound/midi/midi_play_list.h"
#include "sound/midi/note_compare_result.h"

#include <QtTest/QtTest>

namespace {

// Both melodies go through a list of their own, so an octave set in one does not carry over to the
// other. Without an O code the notes start in octave 5.
TMidiPlayList parsed(const QString &text)
{
    TMidiPlayList list;
    list.setNoteString(text, true);
    return list;
}

// The counts of a result in one line: correct, wrong, soundAlike, extra, expected,
// octaveErrors, octaveShift.
QString counts(const TNoteCompareResult &r)
{
    return QStringLiteral("c%1 w%2 s%3 x%4 e%5 o%6 shift%7")
        .arg(r.correct)
        .arg(r.wrong)
        .arg(r.soundAlike)
        .arg(r.extra)
        .arg(r.expected)
        .arg(r.octaveErrors)
        .arg(r.octaveShift);
}

} // namespace

class TestNoteCompareResult : public QObject
{
    Q_OBJECT

private slots:
    void comparePitches_data();
    void comparePitches();
    void compareIntervals_data();
    void compareIntervals();
    void equals_data();
    void equals();
};

// In these rows correct, wrong, soundAlike and octaveErrors add up to expected. Extra notes stand
// outside that sum: "C E G A" against "C E G" gives 3 correct, 1 extra, 3 expected.
void TestNoteCompareResult::comparePitches_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<bool>("skipFirst");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("soundsCorrect");
    QTest::addColumn<QString>("counts");

    QTest::newRow("exact") << "C E G" << "C E G" << false << false << true << false << "c3 w0 s0 x0 e3 o0 shift0";
    // F flat sounds as E but is another name, so by name the answer is not right. soundsCorrect()
    // reports this near miss, and it stays false for the exact match above.
    QTest::newRow("one respelling") << "C E G" << "C F- G" << false << false << false << true << "c2 w0 s1 x0 e3 o0 shift0";
    QTest::newRow("courtesy ignored") << "C E G" << "C E~ G" << false << false << true << false << "c3 w0 s0 x0 e3 o0 shift0";
    QTest::newRow("wrong note") << "C E G" << "C F G" << false << false << false << false << "c2 w1 s0 x0 e3 o0 shift0";
    // By name, an octave off is simply a wrong note. The octave counters come into use in the rows
    // that compare by number.
    QTest::newRow("another octave") << "C E G" << "C E >G" << false << false << false << false << "c2 w1 s0 x0 e3 o0 shift0";
    // A note missing from the answer counts as wrong, not in a counter of its own.
    QTest::newRow("too short") << "C E G" << "C E" << false << false << false << false << "c2 w1 s0 x0 e3 o0 shift0";
    QTest::newRow("too long") << "C E G" << "C E G A" << false << false << false << false << "c3 w0 s0 x1 e3 o0 shift0";
    // The respelled E alone would sound correct; the extra G is what makes soundsCorrect() false.
    QTest::newRow("too long respelled") << "C E" << "C F- G" << false << false << false << false << "c1 w0 s1 x1 e2 o0 shift0";
    // The first pair is left out altogether, so D against C does no harm and expected drops from 3
    // to 2.
    QTest::newRow("first given") << "C E G" << "D E G" << false << true << true << false << "c2 w0 s0 x0 e2 o0 shift0";
    QTest::newRow("first given, answer empty") << "C E G" << "" << false << true << false << false << "c0 w2 s0 x0 e2 o0 shift0";
    QTest::newRow("rests") << "C R G" << "C R G" << false << false << true << false << "c3 w0 s0 x0 e3 o0 shift0";
    QTest::newRow("empty") << "" << "" << false << false << true << false << "c0 w0 s0 x0 e0 o0 shift0";
    QTest::newRow("number: respelling is right") << "C E G" << "C F- G" << true << false << true << false
                                                 << "c3 w0 s0 x0 e3 o0 shift0";
    // The > stays in force for the notes after it, so all three lie one octave up: three octave
    // errors, shift 1, none counted as wrong.
    QTest::newRow("number: an octave too high") << "C E G" << ">C E G" << true << false << false << false
                                                << "c0 w0 s0 x0 e3 o3 shift1";
    // E is one octave too high and G, after two steps down from octave 6, one too low. Both are
    // octave errors, but the shift stays at the 1 that E set.
    QTest::newRow("number: first shift kept") << "C E G" << "C >E <<G" << true << false << false << false
                                              << "c1 w0 s0 x0 e3 o2 shift1";
    // The answer is in octave 3 against the default 5, hence -2.
    QTest::newRow("number: two octaves down") << "C E" << "O3 C E" << true << false << false << false
                                              << "c0 w0 s0 x0 e2 o2 shift-2";
    QTest::newRow("number: a rest is no octave error") << ">C" << "R" << true << false << false << false
                                                       << "c0 w1 s0 x0 e1 o0 shift0";
    QTest::newRow("number: wrong class") << "C E" << "C F" << true << false << false << false << "c1 w1 s0 x0 e2 o0 shift0";
}

void TestNoteCompareResult::comparePitches()
{
    QFETCH(QString, expected);
    QFETCH(QString, answer);
    QFETCH(bool, byNumber);
    QFETCH(bool, skipFirst);
    QFETCH(bool, right);
    QFETCH(bool, soundsCorrect);
    QFETCH(QString, counts);

    TNoteCompareResult result;
    result.byNoteNumber = byNumber;
    result.skipFirst = skipFirst;
    QCOMPARE(parsed(expected).comparePitches(parsed(answer), result), right);
    // The :: is needed because QFETCH has just declared a local string named counts, which hides
    // the function. The comparison has to run first, since it fills the result printed here.
    QCOMPARE(::counts(result), counts);
    QCOMPARE(result.soundsCorrect(), soundsCorrect);
}

void TestNoteCompareResult::compareIntervals_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("soundsCorrect");
    QTest::addColumn<QString>("counts");

    QTest::newRow("same octave") << "C E G" << "C E G" << true << false << "c3 w0 s0 x0 e3 o0 shift0";
    QTest::newRow("an octave lower") << "C E G" << "O4 C E G" << true << false << "c3 w0 s0 x0 e3 o0 shift-1";
    // The first pair, C 5 against C 4, sets the shift to -1. E and G then stand in octave 5, where
    // the shift asks for octave 4, so both are wrong.
    QTest::newRow("shape broken") << "C E G" << "O4 C O5 E G" << false << false << "c1 w2 s0 x0 e3 o0 shift-1";
    QTest::newRow("two octaves up") << "O4 A >C# E" << "O6 A >C# E" << true << false << "c3 w0 s0 x0 e3 o0 shift2";
    QTest::newRow("respelled") << "C E G" << "O4 C F- G" << false << true << "c2 w0 s1 x0 e3 o0 shift-1";
    QTest::newRow("wrong name") << "C E G" << "C F G" << false << false << "c2 w1 s0 x0 e3 o0 shift0";
    // The shift of 1 comes from the first pair, so it is known even though the G is missing.
    QTest::newRow("too short") << "C E G" << "O6 C E" << false << false << "c2 w1 s0 x0 e3 o0 shift1";
    QTest::newRow("too long") << "C E" << "C E G" << false << false << "c2 w0 s0 x1 e2 o0 shift0";
    // B sharp 3 sounds as C 4, one octave below C 5: the shift follows the sound, not the octave number.
    QTest::newRow("first pair sets the shift") << "C E" << "O3 B# >>>F-" << false << true << "c0 w0 s2 x0 e2 o0 shift-1";
    // B 4 and C flat 5 are the same key under different octave numbers. Measured by sound the
    // shift is 0, and the two upper notes match.
    QTest::newRow("bass respelled as C flat") << "O4 B >D# F#" << "O5 C- D# F#" << false << true
                                              << "c2 w0 s1 x0 e3 o0 shift0";
    QTest::newRow("bass respelled as B sharp") << "C E G" << "O4 B# >E G" << false << true
                                               << "c2 w0 s1 x0 e3 o0 shift0";
    // C flat 4 sounds an octave below B 4, so the shift is -1 and D sharp and F sharp in octave 4
    // fit it.
    QTest::newRow("respelled bass an octave lower") << "O4 B >D# F#" << "O4 C- D# F#" << false << true
                                                    << "c2 w0 s1 x0 e3 o0 shift-1";
    // B 4 is a semitone below C 5, not an octave: the shift stays 0, and E and G still count as
    // correct.
    QTest::newRow("wrong first note a semitone off") << "C E G" << "O4 B >E G" << false << false
                                                     << "c2 w1 s0 x0 e3 o0 shift0";
    QTest::newRow("empty answer") << "C" << "" << false << false << "c0 w1 s0 x0 e1 o0 shift0";
}

void TestNoteCompareResult::compareIntervals()
{
    QFETCH(QString, expected);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    QFETCH(bool, soundsCorrect);
    QFETCH(QString, counts);

    TNoteCompareResult result;
    result.octaveShift = 7; // the comparison starts it afresh
    QCOMPARE(parsed(expected).compareIntervals(parsed(answer), result), right);
    QCOMPARE(::counts(result), counts);
    QCOMPARE(result.soundsCorrect(), soundsCorrect);
}

void TestNoteCompareResult::equals_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<bool>("equal");

    // L8 changes the durations alone, and equality does not look at them.
    QTest::newRow("same") << "C E G" << "L8 C E G" << false << true;
    QTest::newRow("respelled by number") << "C E G" << "C F- G" << true << true;
    QTest::newRow("respelled by name") << "C E G" << "C F- G" << false << false;
    // The lengths meant here are numbers of notes: three against two.
    QTest::newRow("lengths differ") << "C E G" << "C E" << true << false;
    QTest::newRow("rests") << "C R" << "C L2 R" << false << true;
    QTest::newRow("rest and note") << "C R" << "C C" << true << false;
    QTest::newRow("empty") << "" << "" << false << true;
}

void TestNoteCompareResult::equals()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, byNumber);
    QFETCH(bool, equal);

    QCOMPARE(parsed(first).equals(parsed(second), byNumber), equal);
    // Equality must not depend on which list does the asking, so every row runs both ways round.
    QCOMPARE(parsed(second).equals(parsed(first), byNumber), equal);
}

QTEST_GUILESS_MAIN(TestNoteCompareResult)
#include "tst_note_compare_result.moc"
