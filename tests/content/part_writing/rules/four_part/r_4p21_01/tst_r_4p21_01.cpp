#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p21_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I - IV - V: soprano E5 steps up to F5 as the bass rises from C3 to F3, into a double octave.
const QStringList outerSopranoByStep{"E6 F6 D6", "G5 A5 B5", "C5 C5 G4", "C4 F4 G4"};
// I - IV - V: soprano G4 leaps up to F5 as the bass rises from C3 to F3.
const QStringList outerSopranoLeaps{"G5 F6 D6", "E5 A5 B5", "C5 C5 G4", "C4 F4 G4"};
// I6 - IV - V: soprano G4 leaps to F5 while the bass steps from E3 to F3.
const QStringList outerBassByStep{"G5 F6 D6", "E5 A5 B5", "C5 C5 G4", "E4 F4 G4"};
// I - V - I: alto E4 and tenor C4 fall into the octave D4 D3; the soprano holds.
const QStringList altoAndTenor{"G5 G5 G5", "E5 D5 C5", "C5 D4 E4", "C4 G3 C4"};
// I - ii - V: tenor G3 leaps to D4 while the bass steps from C3 to D3.
const QStringList tenorAndBass{"E6 F6 D6", "C6 A5 B5", "G4 D5 D5", "C4 D4 G4"};

} // namespace

class tst_R_4P21_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hiddenOctaves_data();
    void hiddenOctaves();
    void noHiddenOctave_data();
    void noHiddenOctave();
    void failureCarriesDottedLinesAndTexts();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p21_01")};
};

void tst_R_4P21_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P21_01::hiddenOctaves_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // Index into (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of the first chord.
    QTest::addColumn<int>("pairIndex");
    // "key=value" settings: on/off values, or the key of a choice.
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("status");

    QTest::newRow("outer parts, soprano by step") << outerSopranoByStep << QList{1, 10, 13} << 2 << QStringList{}
                                                  << 1;
    QTest::newRow("outer parts, soprano leaps") << outerSopranoLeaps << QList{1, 10, 13} << 2 << QStringList{} << 2;
    QTest::newRow("outer parts, soprano leaps, bass leaps, either by step")
        << outerSopranoLeaps << QList{1, 10, 13} << 2 << QStringList{"1a=ii"} << 2;
    QTest::newRow("outer parts, bass by step, upper part by step")
        << outerBassByStep << QList{2, 10, 13} << 2 << QStringList{} << 2;
    QTest::newRow("outer parts, bass by step, either by step")
        << outerBassByStep << QList{2, 10, 13} << 2 << QStringList{"1a=ii"} << 1;
    QTest::newRow("outer parts, always") << outerSopranoLeaps << QList{1, 10, 13} << 2 << QStringList{"1a=iii"} << 1;
    QTest::newRow("outer parts, never") << outerSopranoByStep << QList{1, 10, 13} << 2 << QStringList{"1a=iv"} << 2;
    QTest::newRow("outer parts, option 1 off") << outerSopranoByStep << QList{1, 10, 13} << 2
                                               << QStringList{"1=off"} << 2;
    QTest::newRow("two inner parts, always") << altoAndTenor << QList{1, 13, 1} << 3 << QStringList{} << 1;
    QTest::newRow("two inner parts, never") << altoAndTenor << QList{1, 13, 1} << 3 << QStringList{"1c=iv"} << 2;
    QTest::newRow("two inner parts, upper part by step") << altoAndTenor << QList{1, 13, 1} << 3
                                                         << QStringList{"1c=i"} << 1;
    QTest::newRow("one inner part, always") << tenorAndBass << QList{1, 4, 13} << 5 << QStringList{} << 1;
    QTest::newRow("one inner part, exposed part by step") << tenorAndBass << QList{1, 4, 13} << 5
                                                          << QStringList{"1b=iii"} << 1;
    QTest::newRow("one inner part, upper part by step") << tenorAndBass << QList{1, 4, 13} << 5
                                                        << QStringList{"1b=i"} << 2;
    QTest::newRow("one inner part, either part by step") << tenorAndBass << QList{1, 4, 13} << 5
                                                         << QStringList{"1b=ii"} << 1;
    QTest::newRow("one inner part, never") << tenorAndBass << QList{1, 4, 13} << 5 << QStringList{"1b=v"} << 2;
    // Two chords: the step leads into the final chord, which group 2 decides.
    const QStringList cadenceByStep{"E6 F6", "G5 A5", "C5 C5", "C4 F4"};
    const QStringList cadenceLeap{"G5 F6", "E5 A5", "C5 C5", "C4 F4"};
    QTest::newRow("into the final chord, soprano by step") << cadenceByStep << QList{1, 10} << 2 << QStringList{}
                                                           << 1;
    QTest::newRow("into the final chord, option 2 off") << cadenceByStep << QList{1, 10} << 2 << QStringList{"2=off"}
                                                        << 2;
    QTest::newRow("into the final chord, group 1 always") << cadenceLeap << QList{1, 10} << 2
                                                          << QStringList{"1a=iii"} << 2;
    QTest::newRow("into the final chord, always") << cadenceLeap << QList{1, 10} << 2 << QStringList{"2a=iii"} << 1;
}

void tst_R_4P21_01::hiddenOctaves()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, pairIndex);
    QFETCH(QStringList, settings);
    QFETCH(int, status);

    R_4P21_01 rule;
    const QMap<QString, ComboBoxOption *> combos{{"1a", &rule.option1a}, {"1b", &rule.option1b},
                                                 {"1c", &rule.option1c}, {"2a", &rule.option2a},
                                                 {"2b", &rule.option2b}, {"2c", &rule.option2c}};
    const QMap<QString, CheckBoxOption *> switches{{"1", &rule.option1}, {"2", &rule.option2}};
    QVERIFY2(setChoiceValues(combos, switches, settings), qPrintable(settings.join(QLatin1Char(' '))));

    const CheckScore answer = checkScore(voices, chords);
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(0).children.at(pairIndex);
    QCOMPARE(pair.status, status);
    QCOMPARE(pair.feedbackItems.size(), status == 2 ? 2 : 0);
    // The only hidden octave of the step.
    QCOMPARE(result.children.at(0).status, status);
}

void tst_R_4P21_01::noHiddenOctave_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<int>("pairIndex");

    // Soprano and bass an octave apart rise to another octave: parallel, not hidden.
    QTest::newRow("from an octave") << QStringList{"C6 D6", "G5 A5", "E5 F5", "C4 D4"} << QList{1, 4} << 2;
    // I - V6: soprano C5 and bass C4 an octave apart fall to B4 and B2, a double octave apart:
    // from one octave to another, so not a hidden octave.
    QTest::newRow("octave to double octave") << QStringList{"C6 B5", "G5 G5", "E5 D5", "C5 B3"} << QList{1, 14} << 2;
    // Alto and tenor fall together into a unison.
    QTest::newRow("into a unison") << QStringList{"C6 B5", "G5 D5", "E5 D5", "C4 G4"} << QList{1, 13} << 3;
    // I6 - IV64: the soprano holds C5 while the bass falls to C3 two octaves below it.
    QTest::newRow("upper voice held") << QStringList{"C6 C6", "G5 A5", "E5 F5", "E4 C4"} << QList{2, 12} << 2;
    // Soprano falls while the bass rises into the octave.
    QTest::newRow("contrary motion") << QStringList{"A6 F6", "C6 C6", "F5 A5", "D4 F4"} << QList{4, 10} << 2;
}

void tst_R_4P21_01::noHiddenOctave()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, pairIndex);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P21_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(0).children.at(pairIndex);
    QCOMPARE(pair.status, 0);
    QCOMPARE(pair.message, QStringLiteral(" - na"));
}

void tst_R_4P21_01::failureCarriesDottedLinesAndTexts()
{
    const CheckScore answer = checkScore(outerSopranoLeaps, {1, 10, 13});
    R_4P21_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &pair = result.children.at(0).children.at(2);
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1), answer.noteOf(0, 4),
                                       answer.noteOf(1, 4)};
    QCOMPARE(pair.notes, notes);
    for (const TNotationFeedbackItem &mark : pair.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineDot, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(pair.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(pair.errorType, QStringLiteral("Hidden 8ves"));
    QCOMPARE((QList<int>{pair.barIndex2, pair.precedingInBar2, pair.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{pair.voice1, pair.voice2}), (QList<int>{0, 3}));
    // Both groups with every choice and its value, whatever decided.
    const QString details =
        QStringLiteral(" They are allowed within a phrase when:"
                       " 1a. they include both outer parts... and the upper part resolves by step"
                       " 1b. they include only one inner part.. always"
                       " 1c. they include two inner parts... always"
                       " They are allowed at a cadence when:"
                       " 2a. they include both outer parts... and the upper part resolves by step"
                       " 2b. they include only one inner part.. always"
                       " 2c. they include two inner parts... always");
    QCOMPARE(pair.definition, rule.definition.arg(details));
    // A group switched off is named with "never" alone.
    rule.option1.value = QStringLiteral("off");
    const RuleResult off = rule.test(*answer.map).children.at(0).children.at(2);
    QVERIFY2(off.definition.contains(QStringLiteral(" They are allowed within a phrase when: never They are "
                                                    "allowed at a cadence when: 2a.")),
             qPrintable(off.definition));
}

QTEST_MAIN(tst_R_4P21_01)
#include "tst_r_4p21_01.moc"
