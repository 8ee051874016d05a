/*
 * Checks five melodic rules for the counterpoint: one on repeated pitches and four on the size or
 * quality of single moves. The repetition test has its own table because species, ties and the
 * permitted count alter its outcome. The four move rules share one path: their _data functions
 * call addMoveColumns() and add melodies with the expected traces, and their test functions pass a
 * default rule to checkMoves(). That helper analyses the current row in first species above the
 * same cantus and compares the complete list of failures in order, so an extra or missing report
 * fails the row.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp60_01.h"
#include "content/counterpoint/rules/cp/r_cp60_02.h"
#include "content/counterpoint/rules/cp/r_cp60_03.h"
#include "content/counterpoint/rules/cp/r_cp60_04.h"
#include "content/counterpoint/rules/cp/r_cp60_05.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The repeated-pitch and leap-size rules: repetitions of one pitch, melodic sixths and
// sevenths, leaps wider than an octave, augmented and diminished moves.
class tst_CounterpointRulesCp60Leaps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void repeatedPitches_data();
    void repeatedPitches();
    void sixths_data();
    void sixths();
    void sixthsAreOffByDefault();
    void sevenths_data();
    void sevenths();
    void widerThanOctave_data();
    void widerThanOctave();
    void augmentedOrDiminished_data();
    void augmentedOrDiminished();

private:
    // Must run first in a move rule's _data function, since Qt needs the columns before rows are
    // added.
    void addMoveColumns();
    // Every failure of a move rule: its trace, placed at the move's second note with a
    // line that ends in an arrow there.
    void checkMoves(const RuleBase &rule);

    TPackagedTimeSignatures mReference;
};

namespace {
// The rules tested here judge the counterpoint's own line, so this cantus merely supplies the six
// bars that each row's melody has to fill.
const QString cf6 = QStringLiteral("C5 D5 F5 E5 D5 C5");
}

void tst_CounterpointRulesCp60Leaps::initTestCase()
{
    // Qt Test runs this before any other test function and skips the rest if it fails.
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointRulesCp60Leaps::repeatedPitches_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    // This is a number of repetitions, not of notes: a value of 1 allows two equal notes in a row,
    // and the third is the first to fail.
    QTest::addColumn<int>("permitted");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("description");

    const QString once = QStringLiteral("A single pitch can be consecutively repeated 1 time (including ties).");
    // The third G5 is the second repetition, one more than permitted, so the failure sits in bar
    // 3.
    QTest::newRow("three in a row") << QStringList{"G5:1", "G5:1", "G5:1", "A5:1", "B5:1", "C6:1"} << "first" << 1
                                    << QStringList{"3:1"} << "There are 3 repeated G5's" << once;
    // The G5 in bar 4 comes after an A5 and starts a new run, so it is not added to the first two.
    QTest::newRow("two in a row") << QStringList{"G5:1", "G5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << "first" << 1
                                  << QStringList{} << QString() << QString();
    // Bars 3 and 4 each get a failure, and both quote the whole run of 4 notes.
    QTest::newRow("four in a row") << QStringList{"G5:1", "G5:1", "G5:1", "G5:1", "B5:1", "C6:1"} << "first" << 1
                                   << QStringList{"3:1", "4:1"} << "There are 4 repeated G5's" << once;
    // With 0 permitted, the second of two equal notes already fails.
    QTest::newRow("none permitted") << QStringList{"G5:1", "G5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << "first" << 0
                                    << QStringList{"2:1"} << "There are 2 repeated G5's"
                                    << "A single pitch can be consecutively repeated 0 times (including ties).";
    // The ~ ties a note to the next one. In first species the tied G5 in bar 2 counts as a note of
    // its own, which makes three by bar 3; the description therefore mentions ties.
    QTest::newRow("first species counts tie continuations")
        << QStringList{"G5:1~", "G5:1", "G5:1", "A5:1", "B5:1", "C6:1"} << "first" << 1 << QStringList{"3:1"}
        << "There are 3 repeated G5's" << once;
    // The G5 is attacked at beat 3 of bars 1 and 2 and held over each barline. Four notes are
    // written, but only two attacks count, so a single repetition is found.
    QTest::newRow("fourth species counts a tied note once")
        << QStringList{"r:2 G5:2~", "G5:2 G5:2~", "G5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << 1
        << QStringList{} << QString() << QString();
    // Bar 3 attacks G5 once more on beat 3. That is the third attack, after 1:3 and 2:3, so the
    // failure falls there and not on the tied note at 3:1.
    QTest::newRow("fourth species: a third attack")
        << QStringList{"r:2 G5:2~", "G5:2 G5:2~", "G5:2 G5:2", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << 1
        << QStringList{"3:3"} << "There are 3 repeated G5's"
        << "A single pitch can be consecutively repeated 1 time.";
    // The G5s at 1:3, 2:3 and 3:1 have only a rest between the first two, and the run carries on
    // across it to three.
    QTest::newRow("rests do not break a run")
        << QStringList{"r:2 G5:2", "r:2 G5:2", "G5:2 A5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << 1
        << QStringList{"3:1"} << "There are 3 repeated G5's" << "A single pitch can be consecutively repeated 1 time.";
    // Pitches are compared by spelling, not by sound. The two D flats are one permitted
    // repetition; if the C sharp counted as the same pitch, bar 3 would fail.
    QTest::newRow("C sharp and D flat differ")
        << QStringList{"C#6:1", "Db6:1", "Db6:1", "A5:1", "B5:1", "C6:1"} << "first" << 1 << QStringList{} << QString()
        << QString();
}

void tst_CounterpointRulesCp60Leaps::repeatedPitches()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(int, permitted);
    QFETCH(QStringList, places);
    QFETCH(QString, message);
    QFETCH(QString, description);

    const Checked checked = analyse(cf6, counterpoint, true, species);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP60_01 rule;
    rule.option1.value = permitted;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QCOMPARE(failedPlaces(results), places);
    for (const RuleResult &result : results) {
        QVERIFY2(result.message().endsWith(QStringLiteral("fail, ") + message), qPrintable(result.message()));
        QCOMPARE(result.errorDesc, description);
        QCOMPARE(result.marks.size(), 1);
        // A mark with equal start and end covers a single note, the one that goes beyond the
        // limit.
        QCOMPARE(result.marks.first().start, result.marks.first().end);
    }
}

void tst_CounterpointRulesCp60Leaps::addMoveColumns()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QStringList>("failures");
}

void tst_CounterpointRulesCp60Leaps::checkMoves(const RuleBase &rule)
{
    // QFETCH reads the row that is currently running, so it also works in this helper, provided
    // the calling test's table has these two columns.
    QFETCH(QStringList, counterpoint);
    QFETCH(QStringList, failures);

    const Checked checked = analyse(cf6, counterpoint, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    QStringList got;
    for (const RuleResult &result : rule.check(*checked.analysis)) {
        QCOMPARE(result.status, qint32(RuleResult::Fail));
        got.append(result.message());
        QCOMPARE(result.marks.size(), 1);
        QCOMPARE(result.bar, result.marks.first().endBar);
        QCOMPARE(int(result.marks.first().arrowsType), 2);
    }
    // Rows that expect no failures are decided here, as the loop above has nothing to examine for
    // them.
    QCOMPARE(got, failures);
}

void tst_CounterpointRulesCp60Leaps::sixths_data()
{
    addMoveColumns();
    // E5 up to C6 is a minor sixth. Upwards, the minor sixth and its compound are accepted, while
    // the major forms are refused in this direction and both qualities are refused downwards.
    QTest::newRow("ascending minor 6th") << QStringList{"G5:1", "E5:1", "C6:1", "G5:1", "B5:1", "C6:1"} << QStringList{};
    QTest::newRow("ascending minor 13th") << QStringList{"G5:1", "E5:1", "C7:1", "G6:1", "D6:1", "C6:1"}
                                          << QStringList{};
    QTest::newRow("ascending major 6th") << QStringList{"G5:1", "F5:1", "D6:1", "G5:1", "B5:1", "C6:1"}
                                         << QStringList{"CP60.02, Bar: 3, Beat: 1, fail, [ascending] [Maj6, Maj13] not allowed"};
    QTest::newRow("descending minor 6th") << QStringList{"G5:1", "C6:1", "E5:1", "G5:1", "B5:1", "C6:1"}
                                          << QStringList{"CP60.02, Bar: 3, Beat: 1, fail, [descending] [Min6, Min13] not allowed"};
    QTest::newRow("descending major 6th") << QStringList{"G5:1", "D6:1", "F5:1", "G5:1", "B5:1", "C6:1"}
                                          << QStringList{"CP60.02, Bar: 3, Beat: 1, fail, [descending] [Maj6, Maj13] not allowed"};
    // C7 down to E5 is a minor sixth plus an octave. The trace names the simple and compound
    // interval together, so it reads the same as for the plain sixth apart from its place.
    QTest::newRow("descending minor 13th") << QStringList{"G5:1", "C7:1", "E5:1", "G5:1", "B5:1", "C6:1"}
                                           << QStringList{"CP60.02, Bar: 3, Beat: 1, fail, [descending] [Min6, Min13] not allowed"};
}

void tst_CounterpointRulesCp60Leaps::sixths()
{
    // A default rule has enabled set to off, yet these rows expect failures from it: check() does
    // not consult that switch, which is left to the caller.
    checkMoves(R_CP60_02());
}

void tst_CounterpointRulesCp60Leaps::sixthsAreOffByDefault()
{
    R_CP60_02 rule;
    QCOMPARE(rule.enabled.value, QStringLiteral("off"));
    // Restoring the defaults must not turn the rule on.
    rule.reset();
    QCOMPARE(rule.enabled.value, QStringLiteral("off"));
}

void tst_CounterpointRulesCp60Leaps::sevenths_data()
{
    addMoveColumns();
    const QString spec = QStringLiteral("[ascending, descending] [Min7, Maj7, Min14, Maj14] not allowed");
    QTest::newRow("ascending minor 7th") << QStringList{"G5:1", "F6:1", "E6:1", "G5:1", "B5:1", "C6:1"}
                                         << QStringList{"CP60.03, Bar: 2, Beat: 1, fail, notes [G, F] match interval " + spec};
    // F5 up to G6 is a ninth and goes unreported here; only G6 down to A flat 5, a major seventh,
    // fails.
    QTest::newRow("descending major 7th") << QStringList{"G5:1", "F5:1", "G6:1", "Ab5:1", "B5:1", "C6:1"}
                                          << QStringList{"CP60.03, Bar: 4, Beat: 1, fail, notes [G, Ab] match interval " + spec};
    // Three moves in a row fail: up a seventh, down a seventh, up a fourteenth. Note names appear
    // without octaves, so the first and third traces differ only in their bar.
    QTest::newRow("descending minor 7th and a 14th") << QStringList{"G5:1", "F6:1", "G5:1", "F7:1", "B5:1", "C6:1"}
        << QStringList{"CP60.03, Bar: 2, Beat: 1, fail, notes [G, F] match interval " + spec,
                       "CP60.03, Bar: 3, Beat: 1, fail, notes [F, G] match interval " + spec,
                       "CP60.03, Bar: 4, Beat: 1, fail, notes [G, F] match interval " + spec};
    // C sharp 5 up to B flat 5 is a diminished seventh, which this rule's list of minor and major
    // forms leaves out. CP60.05 is the rule that reports that interval.
    QTest::newRow("a diminished 7th is not this rule's") << QStringList{"G5:1", "C#5:1", "Bb5:1", "G5:1", "B5:1", "C6:1"}
                                                         << QStringList{};
}

void tst_CounterpointRulesCp60Leaps::sevenths()
{
    checkMoves(R_CP60_03());
}

void tst_CounterpointRulesCp60Leaps::widerThanOctave_data()
{
    addMoveColumns();
    QTest::newRow("an octave") << QStringList{"G5:1", "G6:1", "A5:1", "G5:1", "B5:1", "C6:1"} << QStringList{};
    // The limit takes quality into account: G5 to G flat 6 falls short of a perfect octave and
    // passes, while G5 to G sharp 6 in the next row exceeds it, although both span eight letter
    // names.
    QTest::newRow("a diminished octave") << QStringList{"G5:1", "Gb6:1", "A5:1", "G5:1", "B5:1", "C6:1"}
                                         << QStringList{};
    QTest::newRow("an augmented octave") << QStringList{"G5:1", "G#6:1", "A5:1", "G5:1", "B5:1", "C6:1"}
                                         << QStringList{"CP60.04, Bar: 2, Beat: 1, fail, Aug8 greater than Per8, fail"};
    // The moves are G5 to A flat 6, down to F5, then up to A6, so leaps in both directions are
    // measured. The following fall from A6 to B5 is a seventh and passes.
    QTest::newRow("a minor 9th and a 10th") << QStringList{"G5:1", "Ab6:1", "F5:1", "A6:1", "B5:1", "C6:1"}
        << QStringList{"CP60.04, Bar: 2, Beat: 1, fail, Min9 greater than Per8, fail",
                       "CP60.04, Bar: 3, Beat: 1, fail, Min10 greater than Per8, fail",
                       "CP60.04, Bar: 4, Beat: 1, fail, Maj10 greater than Per8, fail"};
}

void tst_CounterpointRulesCp60Leaps::widerThanOctave()
{
    checkMoves(R_CP60_04());
}

void tst_CounterpointRulesCp60Leaps::augmentedOrDiminished_data()
{
    addMoveColumns();
    QTest::newRow("plain moves") << QStringList{"G5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << QStringList{};
    QTest::newRow("an augmented 4th") << QStringList{"G5:1", "F5:1", "B5:1", "G5:1", "B5:1", "C6:1"}
                                      << QStringList{"CP60.05, Bar: 3, Beat: 1, fail, Aug4 not allowed, fail"};
    QTest::newRow("a diminished 5th") << QStringList{"G5:1", "B5:1", "F6:1", "G5:1", "B5:1", "C6:1"}
                                      << QStringList{"CP60.05, Bar: 3, Beat: 1, fail, Dim5 not allowed, fail"};
    // One altered note spoils two moves: G5 up to G flat 6 is a diminished octave, and G flat 6
    // down to A5 a diminished seventh. The same melody passes the octave-limit rule above.
    QTest::newRow("a diminished octave") << QStringList{"G5:1", "Gb6:1", "A5:1", "G5:1", "B5:1", "C6:1"}
        << QStringList{"CP60.05, Bar: 2, Beat: 1, fail, Dim8 not allowed, fail",
                       "CP60.05, Bar: 3, Beat: 1, fail, Dim7 not allowed, fail"};
}

void tst_CounterpointRulesCp60Leaps::augmentedOrDiminished()
{
    checkMoves(R_CP60_05());
}

QTEST_MAIN(tst_CounterpointRulesCp60Leaps)
#include "tst_counterpoint_rules_cp60_leaps.moc"
