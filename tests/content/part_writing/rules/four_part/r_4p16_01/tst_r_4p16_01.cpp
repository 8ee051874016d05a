/*
 * Tests how the rule judges the resolution of leading tones, under its default options and with
 * single options switched. Two data tables, one for C major and A minor and one for keys with more
 * sharps or flats, both end in judgeLeadingTones(), which sets the options, builds the score and
 * compares one status per voice of the first chord. Two further tests cover chords or notes that
 * get no verdict, and the texts, marks and positions a failure carries. The last chord has nothing
 * to resolve into, so these two-chord scores yield verdicts for their first chord alone.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p16_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// V - I: the soprano holds the fifth and falls to the tonic, the alto's B4 rises to C5.
const QStringList altoRises{"D6 C6", "B5 C6", "G5 G5", "G4 C4"};
// V - I: the soprano's B4 falls a third to G4.
const QStringList sopranoFallsAThird{"B5 G5", "G5 E5", "D5 C5", "G4 C4"};
// V - vi: the soprano's B4 falls a step to A4.
const QStringList sopranoFallsToVi{"B5 A5", "G5 E5", "D5 C5", "G4 A4"};

} // namespace

class tst_R_4P16_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leadingTones_data();
    void leadingTones();
    void leadingTonesInOtherKeys_data();
    void leadingTonesInOtherKeys();
    void chordsNotJudged();
    void failureCarriesShortLineAndOptionList();

private:
    // Kept out of the slots so that Qt Test does not run it as a test. A failed check inside it
    // returns only from this helper, so callers should do nothing after it that relies on success.
    static void judgeLeadingTones(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                  const QStringList &settings, const QString &noteStatuses);
    TPackagedTestDatabase databases{QStringLiteral("r_4p16_01")};
};

void tst_R_4P16_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P16_01::leadingTones_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    // Soprano, alto, tenor and bass of the first chord.
    QTest::addColumn<QString>("noteStatuses");

    // Only the alto holds B, the leading tone of C major, so the other three voices are na
    // whatever they do.
    QTest::newRow("rises by step") << altoRises << QList{13, 1} << false << QStringList{} << "na pass na na";
    QTest::newRow("inner voice falls a third") << QStringList{"D6 E6", "B5 G5", "G5 C5", "G4 C4"} << QList{13, 1}
                                               << false << QStringList{} << "na pass na na";
    // The same fall from B to G passes in the alto one row earlier. The soprano fails because
    // option 2a, on by default, limits the fall of a third to certain voices.
    QTest::newRow("soprano falls a third") << sopranoFallsAThird << QList{13, 1} << false << QStringList{}
                                           << "fail na na na";
    // Clearing 2a lifts a restriction, so the fall becomes legal in the soprano too.
    QTest::newRow("soprano falls a third, any voice") << sopranoFallsAThird << QList{13, 1} << false
                                                      << QStringList{"2a=off"} << "pass na na na";
    // Clearing 2 withdraws the permission itself. With 2a cleared as well, the failure can't be
    // blamed on the voice restriction.
    QTest::newRow("soprano falls a third, option 2 off") << sopranoFallsAThird << QList{13, 1} << false
                                                         << QStringList{"2=off", "2a=off"} << "fail na na na";
    // V6 - I: the bass's B3 falls a seventh to C3.
    QTest::newRow("bass is exempt") << QStringList{"D6 C6", "G5 G5", "D5 E5", "B4 C4"} << QList{14, 1} << false
                                    << QStringList{} << "na na na pass";
    // V - vi: the tenor's B3 falls a step to A3.
    QTest::newRow("V - vi, inner voice falls a step") << QStringList{"D6 C6", "G5 A5", "B4 A4", "G4 A4"}
                                                      << QList{13, 16} << false << QStringList{} << "na na pass na";
    // The tenor passes with this step from B to A in the row above, but the soprano meets none of
    // the conditions 3b, 3c and 3d on a V chord.
    QTest::newRow("V - vi, soprano falls a step") << sopranoFallsToVi << QList{13, 16} << false << QStringList{}
                                                  << "fail na na na";
    // With all three conditions cleared, option 3 applies without any condition, so the step
    // passes in the soprano.
    QTest::newRow("soprano falls a step, no chord named") << sopranoFallsToVi << QList{13, 16} << false
                                                          << QStringList{"3b=off", "3c=off", "3d=off"}
                                                          << "pass na na na";
    // One condition left on is enough to bring the restriction back: 3d is still set and V doesn't
    // satisfy it. Clearing conditions one by one therefore narrows the rule until the last one
    // goes, which then opens it completely.
    QTest::newRow("soprano falls a step, only from I7") << sopranoFallsToVi << QList{13, 16} << false
                                                        << QStringList{"3b=off", "3c=off"} << "fail na na na";
    // The conditions are cleared here too, which proves that they grant nothing once option 3
    // itself is off.
    QTest::newRow("soprano falls a step, option 3 off") << sopranoFallsToVi << QList{13, 16} << false
                                                        << QStringList{"3=off", "3b=off", "3c=off", "3d=off"}
                                                        << "fail na na na";
    // iii - vi: the soprano's B4 falls a step to A4, from the chord option 3c names.
    const QStringList fromMediant{"B5 A5", "G5 E5", "E5 C5", "E4 A3"};
    // The soprano fell the same step on V and failed; on iii it passes. One satisfied condition is
    // enough, even though 3b and 3d are on and not met.
    QTest::newRow("iii - vi, soprano falls a step") << fromMediant << QList{7, 16} << false << QStringList{}
                                                    << "pass na na na";
    // Clearing 3c while 3b and 3d stay on takes away the one condition this chord met, so the
    // result turns to a failure.
    QTest::newRow("iii - vi, soprano falls a step, 3c off") << fromMediant << QList{7, 16} << false
                                                            << QStringList{"3c=off"} << "fail na na na";
    // iii - IV: the soprano's B4 leaps down to F4; option 5 lets anything go on iii.
    const QStringList leapFromMediant{"B5 F5", "G5 C5", "E5 A4", "E4 F4"};
    // B down to F is neither a step nor a third, so the permissions used in the rows above can't
    // cover it.
    QTest::newRow("iii - IV, soprano leaps") << leapFromMediant << QList{7, 10} << false << QStringList{}
                                             << "fail na na na";
    // This is the one row that switches an option on. The row before, with default settings, shows
    // that option 5 starts off.
    QTest::newRow("iii - IV, soprano leaps, anything on iii") << leapFromMediant << QList{7, 10} << false
                                                              << QStringList{"5=on"} << "pass na na na";
    // V7/V - V7 in C major: the alto's F#4 falls a half step to F4, the root rising a fourth.
    const QStringList appliedDominant{"C6 B5", "F#5 F5", "D5 D5", "D4 G4"};
    // The leading tone belongs to the chord's own target: F# leads to G, the root of V, although
    // the key is C major. The soprano's C and the two D's are na.
    QTest::newRow("applied dominant, half step") << appliedDominant << QList{618, 30} << false << QStringList{}
                                                 << "na pass na na";
    // As with option 3, clearing every condition leaves option 4 unconditional.
    QTest::newRow("applied dominant, half step, no condition")
        << appliedDominant << QList{618, 30} << false << QStringList{"4a=off", "4b=off"} << "na pass na na";
    // The default pass above rests on 4a: with only 4b left, the same half step fails.
    QTest::newRow("applied dominant, half step, 4a off") << appliedDominant << QList{618, 30} << false
                                                         << QStringList{"4a=off"} << "na fail na na";
    QTest::newRow("applied dominant, half step, option 4 off") << appliedDominant << QList{618, 30} << false
                                                               << QStringList{"4=off"} << "na fail na na";
    // V6 - vi with the leading tone doubled: the soprano's B4 leaps down to E4.
    const QStringList bassMovement{"B5 E5", "G5 A5", "D5 C5", "B4 A4"};
    // B occurs in both soprano and bass, so two notes are judged. The soprano's drop of a fifth
    // from B to E is excused by option 7.
    QTest::newRow("V6 - vi, bass movement") << bassMovement << QList{14, 16} << false << QStringList{}
                                            << "pass na na pass";
    // Only the soprano changes to a failure. The bass keeps its pass, so its exemption doesn't
    // depend on option 7.
    QTest::newRow("V6 - vi, option 7 off") << bassMovement << QList{14, 16} << false << QStringList{"7=off"}
                                           << "fail na na pass";
    // A minor: V - i with G#4 rising to A4 in the alto, or falling a third to E4 in the soprano.
    QTest::newRow("minor, rises by step") << QStringList{"B5 A5", "G#5 A5", "E5 C5", "E4 A3"} << QList{13, 1} << true
                                          << QStringList{} << "na pass na na";
    // The leading tone in minor is the raised seventh degree, G# in A minor. In the V - VI row
    // below it falls to F, three half steps, and fails in the tenor, whereas B to A, two half
    // steps, passed there in C major.
    QTest::newRow("minor, soprano falls a third") << QStringList{"G#5 E5", "E5 C5", "B4 A4", "E4 A3"} << QList{13, 1}
                                                  << true << QStringList{} << "fail na na na";
    // A minor: V - VI with the tenor's G#3 falling a step to F3 (an augmented second).
    QTest::newRow("minor V - VI, inner voice falls") << QStringList{"B5 C6", "E5 A5", "G#4 F4", "E4 F4"}
                                                     << QList{13, 16} << true << QStringList{} << "na na fail na";
}

void tst_R_4P16_01::leadingTones()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, noteStatuses);
    judgeLeadingTones(voices, chords, CheckKey(minor), settings, noteStatuses);
}

void tst_R_4P16_01::leadingTonesInOtherKeys_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<CheckKey>("key");
    QTest::addColumn<QString>("noteStatuses");

    // The leading notes D sharp (E major), G (A flat major), B sharp (C sharp minor) and E
    // natural (F minor).
    const CheckKey eMajor(4, false);
    const CheckKey aFlatMajor(-4, false);
    const CheckKey cSharpMinor(4, true);
    const CheckKey fMinor(-4, true);
    // The chord numbers are the same as in C major because they are relative to the key: {13, 1}
    // is now B to E in the bass.
    QTest::newRow("E major, rises by step") << QStringList{"F#6 E6", "D#6 E6", "B5 B5", "B4 E4"} << QList{13, 1}
                                            << eMajor << "na pass na na";
    QTest::newRow("E major, soprano falls a third") << QStringList{"D#6 B5", "B5 G#5", "F#5 E5", "B4 E4"}
                                                    << QList{13, 1} << eMajor << "fail na na na";
    QTest::newRow("A flat major, rises by step") << QStringList{"Bb5 Ab5", "G5 Ab5", "Eb5 Eb5", "Eb4 Ab3"}
                                                 << QList{13, 1} << aFlatMajor << "na pass na na";
    QTest::newRow("A flat major, soprano falls a third") << QStringList{"G5 Eb5", "Eb5 C5", "Bb4 Ab4", "Eb4 Ab3"}
                                                         << QList{13, 1} << aFlatMajor << "fail na na na";
    // Spelling decides the octave number: B#5 sounds like C6, so B#5 to C#6 is a rise of one half
    // step.
    QTest::newRow("C sharp minor, rises by step") << QStringList{"D#6 C#6", "B#5 C#6", "G#5 E5", "G#4 C#4"}
                                                  << QList{13, 1} << cSharpMinor << "na pass na na";
    QTest::newRow("C sharp minor, soprano falls a third") << QStringList{"B#5 G#5", "G#5 E5", "D#5 C#5", "G#4 C#4"}
                                                          << QList{13, 1} << cSharpMinor << "fail na na na";
    // B# down to A is written as a second but spans three half steps, the same augmented second
    // that fails in A minor.
    QTest::newRow("C sharp minor V - VI, inner voice falls") << QStringList{"D#6 E6", "G#5 C#6", "B#4 A4", "G#4 A4"}
                                                             << QList{13, 16} << cSharpMinor << "na na fail na";
    QTest::newRow("F minor, rises by step") << QStringList{"G5 F5", "E5 F5", "C5 Ab4", "C4 F3"} << QList{13, 1}
                                            << fMinor << "na pass na na";
    QTest::newRow("F minor, soprano falls a third") << QStringList{"E5 C5", "C5 Ab4", "G4 F4", "C4 F3"}
                                                    << QList{13, 1} << fMinor << "fail na na na";
    // E natural to D flat is again three half steps, this time in a key with flats.
    QTest::newRow("F minor V - VI, inner voice falls") << QStringList{"G5 Ab5", "C5 F5", "E4 Db4", "C4 Db4"}
                                                       << QList{13, 16} << fMinor << "na na fail na";
}

// The leading note is found in the key of the chord symbols, with sharps or flats.
void tst_R_4P16_01::leadingTonesInOtherKeys()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(CheckKey, key);
    QFETCH(QString, noteStatuses);
    judgeLeadingTones(voices, chords, key, QStringList(), noteStatuses);
}

void tst_R_4P16_01::judgeLeadingTones(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                      const QStringList &settings, const QString &noteStatuses)
{
    // A new rule for each row, so option changes can't leak into the next one.
    R_4P16_01 rule;
    // The map points at members of the local rule, so it must not outlive it. Some options wrap
    // their check box in a larger structure, hence the additional .option.
    const QMap<QString, CheckBoxOption *> options{
        {"1", &rule.option1},          {"2", &rule.option2},          {"2a", &rule.option2a},
        {"3", &rule.option3},          {"3b", &rule.option3b},        {"3c", &rule.option3c.option},
        {"3d", &rule.option3d.option}, {"4", &rule.option4},          {"4a", &rule.option4a},
        {"4b", &rule.option4b},        {"5", &rule.option5.option},   {"6", &rule.option6},
        {"7", &rule.option7}};
    // The settings, such as "2a=off", are written through the pointers and so must be applied
    // before test() runs. Options a row doesn't mention keep their defaults.
    QVERIFY(setOptionValues(options, settings));
    const CheckScore answer = checkScore(voices, chords, key);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(childStatuses(result.children.at(0)), noteStatuses);
    // The statuses alone would not show a missing or surplus mark: a failure must carry exactly
    // one feedback item, a pass none, and an na note its short message.
    for (const RuleResult &note : result.children.at(0).children) {
        if (note.status == 0)
            QCOMPARE(note.message, QStringLiteral(" - na"));
        else
            QCOMPARE(note.feedbackItems.size(), note.status == 2 ? 1 : 0);
    }
    QCOMPARE(result.children.at(1).message, QStringLiteral("chord 2: last chord"));
}

void tst_R_4P16_01::chordsNotJudged()
{
    const R_4P16_01 rule;
    // IV - V: the subdominant has no leading tone among its members.
    const CheckScore subdominant = checkScore({"C6 B5", "A5 G5", "F5 D5", "F4 G4"}, {10, 13});
    // IV consists of F, A and C, so B can't occur in it. The chord as a whole is dismissed with a
    // message, and its notes aren't inspected here.
    const RuleResult first = rule.test(*subdominant.map).children.at(0);
    QCOMPARE(first.status, 0);
    QCOMPARE(first.message,
             QStringLiteral("chord 1 (%1): does not allow leading tone").arg(stepTextAt(subdominant, 0)));

    // V - vi written A E A E: no voice of vi sounds the tonic, so the alto's B4 is not judged.
    const CheckScore noTonic = checkScore({"D6 E6", "B5 A5", "G5 E5", "G4 A4"}, {13, 16});
    // The alto's step from B to A would pass as an inner voice on V - vi if a C sounded in the
    // second chord. Here that chord has only A and E, so the note is na, neither pass nor failure.
    const RuleResult chord = rule.test(*noTonic.map).children.at(0);
    QCOMPARE(childStatuses(chord), QStringLiteral("na na na na"));
    QCOMPARE(chord.children.at(1).message, QStringLiteral(" - na"));
}

void tst_R_4P16_01::failureCarriesShortLineAndOptionList()
{
    const CheckScore answer = checkScore(sopranoFallsAThird, {13, 1});
    const R_4P16_01 rule;
    const RuleResult soprano = rule.test(*answer.map).children.at(0).children.at(0);
    QCOMPARE(soprano.status, 2);
    // Both notes belong to the soprano: the leading tone and the note it moved to.
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1)};
    QCOMPARE(soprano.notes, notes);
    QCOMPARE(soprano.feedbackItems.size(), 1);
    QCOMPARE(markLook(soprano.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindShortHorizLine, 55, TNotationLineStyleNS::LineDot,
                         TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(markPlaces(soprano.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(soprano.errorType, QStringLiteral("Unresolved LT"));
    // The seven options 1 to 4a, on or off; 3c, 3d, 4b, 5, 6 and 7 are not named.
    const QString details = QStringLiteral(" 1. %1 2. %2 2a. %3 3. %4 3b. %5 4. %6 4a. %7")
                                .arg(rule.option1.label, rule.option2.label, rule.option2a.label, rule.option3.label,
                                     rule.option3b.label, rule.option4.label, rule.option4a.label);
    QCOMPARE(soprano.definition, rule.definition.arg(details));
    // The comparison above takes its labels from the rule and would follow any change to them.
    // This literal text pins the wording of the first two.
    QVERIFY(soprano.definition.contains(QStringLiteral(" 1. Resolve up by step 2. Resolve down by a 3rd")));
    QCOMPARE((QList<int>{soprano.barIndex1, soprano.precedingInBar1, soprano.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{soprano.barIndex2, soprano.precedingInBar2, soprano.ordinalInBar2}), (QList<int>{0, 1, 2}));
    // A single voice is involved, so the second number is 4, meaning none.
    QCOMPARE((QList<int>{soprano.voice1, soprano.voice2}), (QList<int>{0, 4}));
}

QTEST_MAIN(tst_R_4P16_01)
#include "tst_r_4p16_01.moc"
