/*
 * Checks the rule that decides on which chords the root may be doubled. Each row gives voices,
 * chord numbers, the mode and a list of option settings, and expects a status per chord: "na"
 * where the root is not doubled, otherwise pass or fail according to the option that covers that
 * kind of chord. Some verdicts also depend on the chord that follows, which is why several rows
 * hold two chords. A last test compares the finding for two roots with that for three.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p04_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Applies a row's settings, such as "7ai=off", to the rule. The map ties each option's short name
// to a pointer into the rule passed in, so the changes land in that object. Options not mentioned
// in the row keep their defaults. The returned bool comes from setOptionValues and is checked by
// the caller.
bool applySettings(R_4P04_01 &rule, const QStringList &settings)
{
    // Some options wrap their check box in a further object, hence the extra ".option" on those
    // entries; the map needs plain CheckBoxOption pointers. A new option of the rule has to be
    // entered here before a row can set it.
    const QMap<QString, CheckBoxOption *> options{
        {"1", &rule.option1},     {"2", &rule.option2},      {"3", &rule.option3},
        {"4", &rule.option4},     {"5", &rule.option5},      {"6", &rule.option6},
        {"7", &rule.option7},     {"7a_v2", &rule.option7a_v2.option}, {"7ai", &rule.option7ai.option},
        {"7b", &rule.option7b},   {"8", &rule.option8},      {"9", &rule.option9},
        {"10", &rule.option10},   {"10a", &rule.option10a},  {"11", &rule.option11},
        {"12a", &rule.option12a}, {"12b", &rule.option12b},  {"12c", &rule.option12c},
        {"13a", &rule.option13a.option}, {"13ai", &rule.option13ai.option}, {"13b", &rule.option13b.option},
        {"14", &rule.option14},   {"15a", &rule.option15a},  {"15b", &rule.option15b},
        {"16", &rule.option16.option}};
    return setOptionValues(options, settings);
}

} // namespace

class tst_R_4P04_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rootDoubling_data();
    void rootDoubling();
    void findingNamesTheRoots();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p04_01")};
};

// Called once by Qt Test before the rows are run; an error in loading stops the test with its
// message.
void tst_R_4P04_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P04_01::rootDoubling_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // True places the chord numbers in A minor, false in C major, so the same number can stand for
    // a different chord: 22 is ii7 in one and iiø7 in the other.
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    // One word per chord, in order, so a row with two chords also states what is expected of the
    // second.
    QTest::addColumn<QString>("chordStatuses");

    // C is in both soprano and bass, so the root is doubled. With defaults this passes, and
    // turning option 1 off in the next row makes the same chord fail.
    const QStringList tonic{"C6", "G5", "E5", "C4"};
    QTest::newRow("I, defaults") << tonic << QList{1} << false << QStringList{} << "pass";
    QTest::newRow("I, option 1 off") << tonic << QList{1} << false << QStringList{"1=off"} << "fail";
    // C occurs once and the doubled note is the third, E. Option 2 is off, but with no doubled
    // root there is nothing to judge: "na", not "fail".
    QTest::newRow("I with no doubled root") << QStringList{"E6", "C6", "G5", "E4"} << QList{2} << false
                                            << QStringList{"2=off"} << "na";
    // The doubled note is the fifth, G, and the root C occurs once, so this inversion is "na" as
    // well.
    QTest::newRow("I64, option 3 off") << QStringList{"C6", "G5", "E5", "G4"} << QList{3} << false << QStringList{}
                                       << "na";
    // The counterpart of the I6 row: the same option is off, but here the root F is doubled, in
    // soprano and tenor, and the chord fails.
    QTest::newRow("IV6 with its root doubled, option 2 off") << QStringList{"F6", "C6", "F5", "A4"} << QList{11}
                                                             << false << QStringList{"2=off"} << "fail";
    QTest::newRow("ii, option 4") << QStringList{"D6", "A5", "F5", "D4"} << QList{4} << false << QStringList{"4=off"}
                                  << "fail";
    QTest::newRow("i in A minor") << QStringList{"A5", "E5", "C5", "A3"} << QList{1} << true << QStringList{} << "pass";
    // Option 4, which also covers ii in C major, decides for the minor tonic. The choice thus
    // follows the chord's quality and not only its degree.
    QTest::newRow("i in A minor, option 4 off") << QStringList{"A5", "E5", "C5", "A3"} << QList{1} << true
                                                << QStringList{"4=off"} << "fail";

    // The leading-note triad with its root doubled: only before iii (or an applied chord on vi).
    QTest::newRow("viio6 to iii") << QStringList{"B5 B5", "F5 G5", "B4 E5", "D4 E4"} << QList{20, 7} << false
                                  << QStringList{} << "pass pass";
    QTest::newRow("viio6 to I") << QStringList{"B5 C6", "F5 E5", "B4 C5", "D4 C4"} << QList{20, 1} << false
                                << QStringList{} << "fail pass";
    // With no following chord the exception for iii cannot apply, so a closing viio6 fails.
    QTest::newRow("viio6 as the last chord") << QStringList{"B5", "F5", "B4", "D4"} << QList{20} << false
                                             << QStringList{} << "fail";
    // Option 7ai carries the condition on the next chord. Once it is off, option 7 alone decides
    // and the doubling passes even before I.
    QTest::newRow("viio6 to I, 7ai off") << QStringList{"B5 C6", "F5 E5", "B4 C5", "D4 C4"} << QList{20, 1} << false
                                         << QStringList{"7ai=off"} << "pass pass";
    // With 7 off too the chord fails, so the previous row passed because of option 7 and not
    // because the check was skipped.
    QTest::newRow("viio6 to I, 7 off") << QStringList{"B5 C6", "F5 E5", "B4 C5", "D4 C4"} << QList{20, 1} << false
                                       << QStringList{"7=off", "7ai=off"} << "fail pass";
    // The same in A minor: the leading note G# is as much a tendency tone.
    QTest::newRow("viio6 to i in A minor") << QStringList{"G#5 A5", "D5 E5", "G#4 A4", "B3 C4"} << QList{20, 1} << true
                                           << QStringList{} << "fail pass";
    // Moving to the chord on the third degree rescues viio6 in C major but not in A minor, where
    // the doubled root is the raised G#.
    QTest::newRow("viio6 to III in A minor") << QStringList{"G#5 G5", "D5 E5", "G#4 C5", "B3 C4"} << QList{20, 104}
                                             << true << QStringList{} << "fail pass";
    // Dropping 7ai lifts the ban in minor too, even for a chord that nothing follows.
    QTest::newRow("viio6 in A minor, 7ai off") << QStringList{"G#5", "D5", "G#4", "B3"} << QList{20} << true
                                               << QStringList{"7ai=off"} << "pass";

    // The leading-note sevenths.
    QTest::newRow("viio7 in A minor, root doubled") << QStringList{"G#5", "D5", "F4", "G#3"} << QList{100} << true
                                                    << QStringList{} << "fail";
    // For the root-position seventh, 13ai plays the part that 7ai plays for the triad: turning it
    // off lets the doubled G# through.
    QTest::newRow("viio7 in A minor, 13ai off") << QStringList{"G#5", "D5", "F4", "G#3"} << QList{100} << true
                                                << QStringList{"13ai=off"} << "pass";
    // The first inversion fails with untouched settings. Compare viiø65 in C major below, which
    // passes with them.
    QTest::newRow("viio65 in A minor, root doubled") << QStringList{"G#5", "F5", "G#4", "B3"} << QList{101} << true
                                                     << QStringList{} << "fail";
    // The second inversion, with G# in soprano and tenor. The row turns on 14 and 15b together and
    // expects the doubling to pass.
    QTest::newRow("viio43 in A minor, root doubled") << QStringList{"G#5", "B4", "G#4", "D4"} << QList{102} << true
                                                     << QStringList{"14=on", "15b=on"} << "pass";
    QTest::newRow("viiø7 in C major to iii") << QStringList{"B5 B5", "F5 G5", "A4 E5", "B3 E4"} << QList{34, 7}
                                             << false << QStringList{} << "pass pass";
    QTest::newRow("viiø7 in C major to I") << QStringList{"B5 C6", "F5 E5", "A4 G4", "B3 C4"} << QList{34, 1}
                                           << false << QStringList{} << "fail pass";
    // No chord follows, yet this passes: in first inversion the verdict does not hang on the next
    // chord. Option 13b governs it, as the next row shows by turning it off.
    QTest::newRow("viiø65 in C major") << QStringList{"B5", "F5", "B4", "D4"} << QList{35} << false << QStringList{}
                                       << "pass";
    QTest::newRow("viiø65 in C major, 13b off") << QStringList{"B5", "F5", "B4", "D4"} << QList{35} << false
                                                << QStringList{"13b=off"} << "fail";

    // Dominant sevenths, and the one on the dominant.
    const QStringList dominantSeventh{"G5", "F5", "B4", "G3"};
    // G is in soprano and bass. A root-position dominant seventh may double its root unless option
    // 8 is off.
    QTest::newRow("V7") << dominantSeventh << QList{30} << false << QStringList{} << "pass";
    QTest::newRow("V7, option 8 off") << dominantSeventh << QList{30} << false << QStringList{"8=off"} << "fail";
    // An applied dominant falls under the same option as V7 itself: the doubled D fails here and
    // passes in the next row with defaults.
    QTest::newRow("V7/V, option 8 off") << QStringList{"D6", "C6", "F#5", "D4"} << QList{618} << false
                                        << QStringList{"8=off"} << "fail";
    QTest::newRow("V7/V") << QStringList{"D6", "C6", "F#5", "D4"} << QList{618} << false << QStringList{} << "pass";
    // The default settings allow the doubled root in V7 but not in this inversion, where G is in
    // soprano and tenor.
    QTest::newRow("V65, option 9") << QStringList{"G5", "F5", "G4", "B3"} << QList{31} << false << QStringList{}
                                   << "fail";
    QTest::newRow("ii7 in C major") << QStringList{"D6", "C6", "F5", "D4"} << QList{22} << false << QStringList{}
                                    << "pass";
    // Option 10 is off and the chord still passes, so that option does not decide for iiø7. The
    // next row shows that 12a does.
    QTest::newRow("iiø7 in A minor") << QStringList{"B5", "A5", "D5", "B3"} << QList{22} << true
                                     << QStringList{"10=off"} << "pass";
    QTest::newRow("iiø7 in A minor, 12a off") << QStringList{"B5", "A5", "D5", "B3"} << QList{22} << true
                                              << QStringList{"12a=off"} << "fail";

    // Augmented triads reach the pattern of option 16.
    const QStringList augmented{"C6", "G#5", "E5", "C4"};
    // The root C is doubled under a raised fifth. Option 16 decides for this augmented triad, as
    // turning it off in the next row makes it fail.
    QTest::newRow("I+") << augmented << QList{69} << false << QStringList{} << "pass";
    QTest::newRow("I+, option 16 off") << augmented << QList{69} << false << QStringList{"16=off"} << "fail";
    // An Italian sixth is 4P05.05's.
    QTest::newRow("It6") << QStringList{"C6", "F#5", "C5", "Ab3"} << QList{66} << false << QStringList{"1=off"}
                         << "na";
}

void tst_R_4P04_01::rootDoubling()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, chordStatuses);

    const CheckScore answer = checkScore(voices, chords, minor);
    // Confirms that no chord was lost or added, since the statuses are compared by position.
    QCOMPARE(answer.map->chords.size(), chords.size());
    R_4P04_01 rule;
    // A row stops here if its settings are reported as not applied; it would otherwise test the
    // rule with the wrong options.
    QVERIFY(applySettings(rule, settings));
    const RuleResult result = rule.test(*answer.map);
    // Only the statuses are compared; the texts and marks of a finding are the business of the
    // next test.
    QCOMPARE(childStatuses(result), chordStatuses);
}

void tst_R_4P04_01::findingNamesTheRoots()
{
    // The same chord twice. The first has C in soprano and bass, and the second adds a third C in
    // the tenor in place of E.
    const CheckScore answer = checkScore({"C6 C6", "G5 G5", "E5 C5", "C4 C4"}, {1, 1});
    R_4P04_01 rule;
    rule.option1.value = QStringLiteral("off");
    const RuleResult result = rule.test(*answer.map);

    // Two roots: both named, both coloured, both voices given.
    const RuleResult &doubled = result.children.at(0);
    // Listed from the top voice down, the order in which the finding is expected to name them.
    const QList<TNotationNote *> roots{answer.noteOf(0, 1), answer.noteOf(0, 4)};
    QCOMPARE(doubled.status, 2);
    QCOMPARE(doubled.notes, roots);
    // Each root gets a colour mark of its own, so the count follows the number of roots.
    QCOMPARE(doubled.feedbackItems.size(), 2);
    for (const TNotationFeedbackItem &mark : doubled.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindNoteColor, 54, TNotationLineStyleNS::LineSolid,
                                             TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(doubled.feedbackItems), notePlaces(*answer.map, roots, false));
    QCOMPARE(doubled.errorType, QStringLiteral("Doubling"));
    QCOMPARE(doubled.errorDesc, QStringLiteral("The chordal root cannot be doubled on this chord."));
    // Compared with the rule's own field, so rewording the tip does not break the test.
    QCOMPARE(doubled.errorTip, rule.errorTip);
    // Soprano and bass, counted from 0. Two roots fill the two voice fields exactly.
    QCOMPARE((QList<int>{doubled.voice1, doubled.voice2}), (QList<int>{0, 3}));
    QCOMPARE((QList<int>{doubled.barIndex1, doubled.precedingInBar1, doubled.ordinalInBar1}), (QList<int>{0, 0, 1}));

    // Three roots: named, no voices.
    const RuleResult &tripled = result.children.at(1);
    QCOMPARE(tripled.notes.size(), 3);
    // A finding has only two voice fields, too few for three roots. Both hold 4, which lies
    // outside the valid indexes 0 to 3, so readers must not use it to look up a voice.
    QCOMPARE((QList<int>{tripled.voice1, tripled.voice2}), (QList<int>{4, 4}));
    QCOMPARE((QList<int>{tripled.barIndex1, tripled.precedingInBar1, tripled.ordinalInBar1}), (QList<int>{0, 1, 2}));
}

// Supplies main() and runs the slots; the moc output included after it is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_R_4P04_01)
#include "tst_r_4p04_01.moc"
