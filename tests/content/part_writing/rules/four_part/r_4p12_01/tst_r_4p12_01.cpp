/*
 * Checks how the rule R_4P12_01 judges a fifth or twelfth that two voices reach by moving in the
 * same direction, and how its options change the verdict. hiddenFifths applies settings to a fresh
 * rule, runs it on a built score and compares the status, the explanation and the number of marks
 * for one voice pair. Option group 1 governs changes inside the excerpt and group 2 the change
 * into the final chord, so the number of chords in a row decides which group answers. The
 * remaining tests cover motion that is no hidden fifth and the details of a failure.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p12_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I - V - vi: soprano C5 to D5 by step and bass C3 to G3 reach a twelfth.
const QStringList outerByStep{"C6 D6 C6", "G5 G5 A5", "E5 B4 E5", "C4 G4 A4"};
// I - V - I: soprano E4 leaps to D5 as the bass rises to G3.
const QStringList outerByLeap{"E5 D6 C6", "C5 B5 G5", "G4 G5 E5", "C4 G4 C4"};
// I - IV - V: alto E4 to C4 and bass C3 to F2 fall into a twelfth.
const QStringList altoAndBass{"G5 A5 G5", "E5 C5 D5", "C5 F4 B4", "C4 F3 G3"};
// I - V - I: alto E4 to D4 and tenor C4 to G3 fall into a fifth.
const QStringList altoAndTenor{"G5 G5 G5", "E5 D5 E5", "C5 G4 C5", "C4 G3 C4"};

} // namespace

class tst_R_4P12_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hiddenFifths_data();
    void hiddenFifths();
    void noHiddenFifth_data();
    void noHiddenFifth();
    void failureCarriesDottedLines();

private:
    // Loaded in initTestCase and held by the test object, so every row works with the same
    // databases.
    TPackagedTestDatabase databases{QStringLiteral("r_4p12_01")};
};

void tst_R_4P12_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Voice strings number octaves one higher than the comments do: C6 here is the C5 of the comment
// on outerByStep. Only the change from the first chord to the second is examined, so three-chord
// rows exercise group 1 and two-chord rows group 2.
void tst_R_4P12_01::hiddenFifths_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // Index into (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of the first chord.
    QTest::addColumn<int>("pairIndex");
    // "key=value" settings: on/off values, or the key of a choice.
    QTest::addColumn<QStringList>("settings");
    // 1 is a hidden fifth that the options allow, 2 one that they forbid. Status 0, no hidden
    // fifth at all, is covered by noHiddenFifth.
    QTest::addColumn<int>("status");
    // The options the explanation names, in order; a choice names its value too, and "never"
    // stands for the " - never" of the one-inner-part choice.
    QTest::addColumn<QStringList>("explained");

    QTest::newRow("outer voices, soprano by step") << outerByStep << QList{1, 13, 16} << 2 << QStringList{} << 1
                                                   << QStringList{"1", "1a"};
    // The soprano rises 10 semitones from E5 to D6, so the default of 1a, which accepted the step
    // from C6 to D6 above, refuses this one.
    QTest::newRow("outer voices, soprano leaps") << outerByLeap << QList{1, 13, 1} << 2 << QStringList{} << 2
                                                 << QStringList{"1", "1a"};
    QTest::newRow("outer voices, either by step") << outerByStep << QList{1, 13, 16} << 2 << QStringList{"1a=ii"} << 1
                                                  << QStringList{"1", "1a"};
    // Soprano and bass both leap, by 10 and 7 semitones, so a choice that asks for a step in
    // either voice still fails.
    QTest::newRow("outer voices, both leap, either by step")
        << outerByLeap << QList{1, 13, 1} << 2 << QStringList{"1a=ii"} << 2 << QStringList{"1", "1a"};
    QTest::newRow("outer voices, never") << outerByStep << QList{1, 13, 16} << 2 << QStringList{"1a=iv"} << 2
                                         << QStringList{"1", "1a"};
    // Switching the whole group off forbids the fifth rather than ignoring it, and the explanation
    // then names no option.
    QTest::newRow("inside the excerpt, option 1 off") << outerByStep << QList{1, 13, 16} << 2 << QStringList{"1=off"}
                                                      << 2 << QStringList{};
    QTest::newRow("alto and bass, always") << altoAndBass << QList{1, 10, 13} << 4 << QStringList{} << 1
                                           << QStringList{"1", "1b"};
    // The alto falls 4 semitones and the bass 7. Neither moves by step, so the condition fails
    // whichever of them it looks at.
    QTest::newRow("alto and bass, exposed part by step") << altoAndBass << QList{1, 10, 13} << 4
                                                         << QStringList{"1b=iii"} << 2 << QStringList{"1", "1b"};
    // This choice adds a "never" suffix to the explanation; the "never" rows for 1a and 1c expect
    // none.
    QTest::newRow("alto and bass, never") << altoAndBass << QList{1, 10, 13} << 4 << QStringList{"1b=v"} << 2
                                          << QStringList{"1", "1b", "never"};
    QTest::newRow("alto and tenor, always") << altoAndTenor << QList{1, 13, 1} << 3 << QStringList{} << 1
                                            << QStringList{"1", "1c"};
    // The alto steps down from E5 to D5 while the tenor leaps from C5 to G4, which is enough
    // because only the upper voice has to step.
    QTest::newRow("alto and tenor, upper by step") << altoAndTenor << QList{1, 13, 1} << 3 << QStringList{"1c=i"} << 1
                                                   << QStringList{"1", "1c"};
    QTest::newRow("alto and tenor, never") << altoAndTenor << QList{1, 13, 1} << 3 << QStringList{"1c=iv"} << 2
                                           << QStringList{"1", "1c"};
    // Two chords: the change leads into the final chord, which group 2 decides.
    const QStringList cadence{"E5 D6", "C5 B5", "G4 G5", "C4 G4"};
    // The outer voices match the first two chords of outerByLeap, but no third chord follows, so
    // 2a is named instead of 1a.
    QTest::newRow("into the final chord, soprano leaps") << cadence << QList{1, 13} << 2 << QStringList{} << 2
                                                         << QStringList{"2", "2a"};
    QTest::newRow("into the final chord, always") << cadence << QList{1, 13} << 2 << QStringList{"2a=iii"} << 1
                                                  << QStringList{"2", "2a"};
    // Allowing everything in group 1 changes nothing here, which shows that the two groups are not
    // mixed.
    QTest::newRow("into the final chord, group 1 always") << cadence << QList{1, 13} << 2 << QStringList{"1a=iii"}
                                                          << 2 << QStringList{"2", "2a"};
    QTest::newRow("into the final chord, option 2 off") << cadence << QList{1, 13} << 2 << QStringList{"2=off"} << 2
                                                        << QStringList{};
}

void tst_R_4P12_01::hiddenFifths()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, pairIndex);
    QFETCH(QStringList, settings);
    QFETCH(int, status);
    QFETCH(QStringList, explained);

    R_4P12_01 rule;
    // The maps point into the local rule, so setChoiceValues changes the very object tested below,
    // and the maps must not outlive it.
    const QMap<QString, ComboBoxOption *> combos{{"1a", &rule.option1a}, {"1b", &rule.option1b},
                                                 {"1c", &rule.option1c}, {"2a", &rule.option2a},
                                                 {"2b", &rule.option2b}, {"2c", &rule.option2c}};
    const QMap<QString, CheckBoxOption *> switches{{"1", &rule.option1}, {"2", &rule.option2}};
    QVERIFY2(setChoiceValues(combos, switches, settings), qPrintable(settings.join(QLatin1Char(' '))));
    QString explanation;
    // Built after the settings are applied, so valueLabel() gives the choice in force. For "1" and
    // "1b" the text is a blank and the label of 1, then a blank, the label of 1b, a blank and its
    // value.
    for (const QString &key : explained) {
        // "never" is a key in neither map. Without this branch first, the last one would look it
        // up, get a null pointer and dereference it.
        if (key == QLatin1String("never"))
            explanation += QStringLiteral("  - never");
        else if (combos.contains(key))
            explanation += QLatin1Char(' ') + combos.value(key)->label + QLatin1Char(' ') + combos.value(key)->valueLabel();
        else
            explanation += QLatin1Char(' ') + switches.value(key)->label;
    }

    const CheckScore answer = checkScore(voices, chords);
    const RuleResult result = rule.test(*answer.map);
    // A reference into result, which therefore has to stay a named local.
    const RuleResult &pair = result.children.at(0).children.at(pairIndex);
    QCOMPARE(pair.status, status);
    QCOMPARE(pair.definition, rule.definition.arg(explanation));
    QCOMPARE(pair.feedbackItems.size(), status == 2 ? 2 : 0);
}

// Each row ends with soprano D6 over bass G4, 19 semitones or a twelfth, so only the way it is
// reached differs: from another twelfth, in contrary motion, or with one voice held.
void tst_R_4P12_01::noHiddenFifth_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<int>("pairIndex");

    // Soprano and bass move from a twelfth to a twelfth: parallel, not hidden.
    QTest::newRow("from a perfect twelfth") << QStringList{"G5 D6", "E5 B5", "C5 G5", "C4 G4"} << QList{1, 13} << 2;
    // Soprano falls while the bass rises into the twelfth.
    QTest::newRow("contrary motion") << QStringList{"F6 D6", "C6 B5", "A5 G5", "F4 G4"} << QList{10, 13} << 2;
    // The soprano holds D5 while the bass falls into a twelfth under it.
    QTest::newRow("soprano holds") << QStringList{"D6 D6", "B5 B5", "G5 G5", "B4 G4"} << QList{14, 13} << 2;
}

void tst_R_4P12_01::noHiddenFifth()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, pairIndex);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P12_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(0).children.at(pairIndex);
    // 0 means the rule does not apply to the pair, which is different from an allowed fifth with
    // status 1.
    QCOMPARE(pair.status, 0);
    QCOMPARE(pair.message, QStringLiteral(" - na"));
}

void tst_R_4P12_01::failureCarriesDottedLines()
{
    const CheckScore answer = checkScore(outerByLeap, {1, 13, 1});
    const R_4P12_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(0).children.at(2);
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1), answer.noteOf(0, 4),
                                       answer.noteOf(1, 4)};
    QCOMPARE(pair.notes, notes);
    // This loop checks nothing if there are no marks; hiddenFifths checks the count of two for the
    // same voices and chords.
    for (const TNotationFeedbackItem &mark : pair.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineDot, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(pair.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(pair.errorType, QStringLiteral("Hidden 5ths"));
    // Bar index and preceding count start at 0 and the ordinal at 1, so the first chord is 0, 0, 1
    // and the second 0, 1, 2.
    QCOMPARE((QList<int>{pair.barIndex1, pair.precedingInBar1, pair.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{pair.barIndex2, pair.precedingInBar2, pair.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{pair.voice1, pair.voice2}), (QList<int>{0, 3}));
    // Three chords give three children. The last has no chord to move to and carries only a
    // message, whose chord number counts from 1.
    QCOMPARE(result.children.at(2).message, QStringLiteral("chord 3: last chord"));
}

QTEST_MAIN(tst_R_4P12_01)
#include "tst_r_4p12_01.moc"
