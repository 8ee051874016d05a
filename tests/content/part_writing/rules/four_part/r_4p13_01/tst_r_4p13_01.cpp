#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p13_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I - V43 - I6 with the outer voices in tenths: alto B3 and soprano F4 rise to C4 and G4.
const QStringList tonicDominantTonic{"E5 F5 G5", "C5 B4 C5", "G4 G4 G4", "C4 D4 E4"};
// I - viio6 - I6 with the outer voices in tenths: alto B3 and soprano F4 rise to C4 and G4.
const QStringList tonicLeadingTonic{"E5 F5 G5", "C5 B4 C5", "G4 F4 G4", "C4 D4 E4"};
// V43 - I6 with soprano and alto rising in tenths over the bass.
const QStringList dominantTonicTenths{"F5 G5", "B4 C5", "G4 G4", "D4 E4"};
// V43 - I6 with the unequal fifths in alto and tenor; the soprano holds G4, no tenths.
const QStringList dominantTonicInner{"G5 G5", "F5 G5", "B4 C5", "D4 E4"};
// V65 - I: tenor F3 and bass B2 rise to G3 and C3.
const QStringList dominantSixFiveTonic{"D5 E5", "G4 C5", "F4 G4", "B3 C4"};
// I - V65 - vi: tenor and bass fall from F3 and B2 to E3 and A2.
const QStringList deceptive{"E5 D5 C5", "C5 G4 A4", "G4 F4 E4", "C4 B3 A3"};
// IV - V65 - vi: the same fall, after IV.
const QStringList falling{"F5 D5 C5", "C5 G4 A4", "A4 F4 E4", "F4 B3 A3"};
// I - V65: tenor and bass fall from the perfect fifth G3 over C3 to F3 over B2.
const QStringList fifthToDiminished{"E5 D5", "C5 G4", "G4 F4", "C4 B3"};

bool applySettings(R_4P13_01 &rule, const QStringList &settings)
{
    const QMap<QString, CheckBoxOption *> options{
        {"1", &rule.option1},   {"1a", &rule.option1a}, {"1ai", &rule.option1ai}, {"1b", &rule.option1b},
        {"1bi", &rule.option1bi}, {"1c", &rule.option1c}, {"1ci", &rule.option1ci}, {"1d", &rule.option1d},
        {"1di", &rule.option1di}, {"1f", &rule.option1f}, {"1fi", &rule.option1fi}, {"2", &rule.option2},
        {"2a", &rule.option2a}, {"2ai", &rule.option2ai}, {"3", &rule.option3}};
    return setOptionValues(options, settings);
}

} // namespace

class tst_R_4P13_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unequalFifths_data();
    void unequalFifths();
    void findingCarriesDottedLinesAndDetails();
    void singleChord();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p13_01")};
};

void tst_R_4P13_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P13_01::unequalFifths_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<int>("chordIndex");
    // Index into (S,A), (S,T), (S,B), (A,T), (A,B), (T,B).
    QTest::addColumn<int>("pairIndex");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("status");

    const QList<int> iV43I6{1, 32, 2};
    QTest::newRow("I - V43 - I6 in tenths") << tonicDominantTonic << iV43I6 << 1 << 0 << QStringList{} << 1;
    QTest::newRow("I - V43 - I6, option 1a off") << tonicDominantTonic << iV43I6 << 1 << 0 << QStringList{"1a=off"} << 2;
    QTest::newRow("I - V43 - I6, only option 1 on")
        << tonicDominantTonic << iV43I6 << 1 << 0 << QStringList{"1a=off", "1b=off", "1c=off", "1d=off"} << 1;
    QTest::newRow("I - V43 - I6, option 1 off") << tonicDominantTonic << iV43I6 << 1 << 0 << QStringList{"1=off"} << 2;
    // The alto an octave lower: a diminished twelfth to a perfect twelfth, the outer voices
    // still in tenths.
    const QStringList twelfths{"E5 F5 G5", "C4 B3 C4", "G4 G4 G4", "C4 D4 E4"};
    QTest::newRow("twelfths in I - V43 - I6") << twelfths << iV43I6 << 1 << 0 << QStringList{} << 1;
    QTest::newRow("twelfths, option 1a off") << twelfths << iV43I6 << 1 << 0 << QStringList{"1a=off"} << 2;
    // The soprano an octave higher instead: twelfths, but seventeenths over the bass.
    const QStringList twelfthsOverSeventeenths{"E6 F6 G6", "C5 B4 C5", "G4 G4 G4", "C4 D4 E4"};
    QTest::newRow("twelfths in I - V43 - I6, outer seventeenths")
        << twelfthsOverSeventeenths << iV43I6 << 1 << 0 << QStringList{} << 2;
    QTest::newRow("twelfths, outer seventeenths, 1ai off")
        << twelfthsOverSeventeenths << iV43I6 << 1 << 0 << QStringList{"1ai=off"} << 1;
    QTest::newRow("V43 - I6 in tenths") << dominantTonicTenths << QList{32, 2} << 0 << 0 << QStringList{} << 1;
    // The soprano an octave higher: seventeenths over the bass, which are no tenths.
    QTest::newRow("V43 - I6 in seventeenths") << QStringList{"F6 G6", "B4 C5", "G4 G4", "D4 E4"} << QList{32, 2} << 0
                                              << 0 << QStringList{} << 2;
    QTest::newRow("V43 - I6 in seventeenths, 1bi off") << QStringList{"F6 G6", "B4 C5", "G4 G4", "D4 E4"}
                                                       << QList{32, 2} << 0 << 0 << QStringList{"1bi=off"} << 1;
    QTest::newRow("V43 - I6 without tenths") << dominantTonicInner << QList{32, 2} << 0 << 3 << QStringList{} << 2;
    QTest::newRow("V43 - I6 without tenths, 1bi off") << dominantTonicInner << QList{32, 2} << 0 << 3
                                                      << QStringList{"1bi=off"} << 1;
    QTest::newRow("I - viio6 - I6") << tonicLeadingTonic << QList{1, 20, 2} << 1 << 0 << QStringList{} << 1;
    QTest::newRow("I - viio6 - I6, tenths required") << tonicLeadingTonic << QList{1, 20, 2} << 1 << 0
                                                     << QStringList{"1ci=on"} << 1;
    QTest::newRow("I - viio6 - I6, 1c off") << tonicLeadingTonic << QList{1, 20, 2} << 1 << 0 << QStringList{"1c=off"}
                                            << 2;
    const QStringList leadingTonic{"F5 G5", "B4 C5", "F4 G4", "D4 E4"};
    QTest::newRow("viio6 - I6 in tenths") << leadingTonic << QList{20, 2} << 0 << 0 << QStringList{} << 1;
    QTest::newRow("viio6 - I6, 1d off") << leadingTonic << QList{20, 2} << 0 << 0 << QStringList{"1d=off"} << 2;
    QTest::newRow("V65 - I, no progression named") << dominantSixFiveTonic << QList{31, 1} << 0 << 5 << QStringList{}
                                                   << 2;
    QTest::newRow("V65 - I, only option 1 on")
        << dominantSixFiveTonic << QList{31, 1} << 0 << 5 << QStringList{"1a=off", "1b=off", "1c=off", "1d=off"} << 1;
    QTest::newRow("IV - V65 - vi, descending with an inner voice") << falling << QList{10, 31, 16} << 1 << 5
                                                                   << QStringList{"1f=on"} << 1;
    QTest::newRow("IV - V65 - vi, descending, bass excluded") << falling << QList{10, 31, 16} << 1 << 5
                                                              << QStringList{"1f=on", "1fi=on"} << 2;
    QTest::newRow("IV - V65 - vi, descending, 1f off") << falling << QList{10, 31, 16} << 1 << 5 << QStringList{}
                                                       << 2;
    QTest::newRow("V65 - I, rising with an inner voice") << dominantSixFiveTonic << QList{31, 1} << 0 << 5
                                                         << QStringList{"1f=on"} << 2;
    QTest::newRow("I - V65 - vi") << deceptive << QList{1, 31, 16} << 1 << 5 << QStringList{} << 1;
    QTest::newRow("I - V65 - vi, option 3 off") << deceptive << QList{1, 31, 16} << 1 << 5 << QStringList{"3=off"} << 2;
    QTest::newRow("P5 to dim5") << fifthToDiminished << QList{1, 31} << 0 << 5 << QStringList{} << 1;
    QTest::newRow("P5 to dim5 with an inner voice") << fifthToDiminished << QList{1, 31} << 0 << 5
                                                    << QStringList{"2a=on"} << 1;
    QTest::newRow("P5 to dim5 with the bass excluded") << fifthToDiminished << QList{1, 31} << 0 << 5
                                                       << QStringList{"2a=on", "2ai=on"} << 2;
    QTest::newRow("P5 to dim5, option 2 off") << fifthToDiminished << QList{1, 31} << 0 << 5 << QStringList{"2=off"}
                                              << 2;
    // Option 2 speaks only for P5 to dim5.
    QTest::newRow("dim5 to P5, option 1 off") << dominantSixFiveTonic << QList{31, 1} << 0 << 5
                                              << QStringList{"1=off", "2a=off"} << 2;
    // The alto holds B3 while the soprano rises from F4 to F#4: a fifth, but oblique.
    QTest::newRow("oblique motion") << QStringList{"F5 F#5", "B4 B4", "G4 A4", "G3 D4"} << QList{30, 501} << 0 << 0
                                    << QStringList{} << 0;
    // F3 below B3 is an augmented fourth, which becomes a perfect fifth over G3.
    QTest::newRow("augmented fourth to P5") << QStringList{"D5 D5", "B4 D5", "F4 G4", "G3 G3"} << QList{30, 13}
                                            << 0 << 3 << QStringList{} << 0;
}

void tst_R_4P13_01::unequalFifths()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, chordIndex);
    QFETCH(int, pairIndex);
    QFETCH(QStringList, settings);
    QFETCH(int, status);

    const CheckScore answer = checkScore(voices, chords);
    QCOMPARE(answer.map->chords.size(), chords.size());
    R_4P13_01 rule;
    QVERIFY(applySettings(rule, settings));
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(chordIndex).children.at(pairIndex);
    QCOMPARE(pair.status, status);
    QCOMPARE(pair.feedbackItems.size(), status == 2 ? 2 : 0);
    if (status == 0)
        QVERIFY(pair.notes.isEmpty());
}

void tst_R_4P13_01::findingCarriesDottedLinesAndDetails()
{
    const CheckScore answer = checkScore(dominantTonicInner, {32, 2});
    R_4P13_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(0).children.at(3);
    QCOMPARE(pair.status, 2);

    const QList<TNotationNote *> notes{answer.noteOf(0, 2), answer.noteOf(1, 2), answer.noteOf(0, 3),
                                       answer.noteOf(1, 3)};
    QCOMPARE(pair.notes, notes);
    for (const TNotationFeedbackItem &mark : pair.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineDot, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(pair.feedbackItems), notePlaces(*answer.map, notes, true));
    // The enabled options among 1, 1a, 1b, 1c, 1d, 1f, 2, 2a, 2ai, after a blank each.
    QStringList labels;
    for (const CheckBoxOption *option : {&rule.option1, &rule.option1a, &rule.option1b, &rule.option1c, &rule.option1d,
                                         &rule.option2})
        labels.append(option->label);
    QCOMPARE(pair.definition, rule.definition.arg(QLatin1Char(' ') + labels.join(QLatin1Char(' '))));
    QCOMPARE(pair.errorType, rule.errorType);
    QCOMPARE((QList<int>{pair.barIndex1, pair.precedingInBar1, pair.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{pair.barIndex2, pair.precedingInBar2, pair.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{pair.voice1, pair.voice2}), (QList<int>{1, 2}));

    // With 2a and 2ai on as well, the details name them after 2.
    rule.option2a.value = QStringLiteral("on");
    rule.option2ai.value = QStringLiteral("on");
    const RuleResult again = rule.test(*answer.map).children.at(0).children.at(3);
    QVERIFY2(again.definition.endsWith(rule.option2.label + QLatin1Char(' ') + rule.option2a.label + QLatin1Char(' ')
                                       + rule.option2ai.label),
             qPrintable(again.definition));
}

void tst_R_4P13_01::singleChord()
{
    const CheckScore answer = checkScore({"E6", "C6", "G5", "C4"}, {1});
    const R_4P13_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.children.size(), 1);
    QCOMPARE(result.children.at(0).message, QStringLiteral("chord 1: last chord"));
}

QTEST_MAIN(tst_R_4P13_01)
#include "tst_r_4p13_01.moc"
