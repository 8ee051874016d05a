/*
 * Checks how R_4P40_04 judges augmented and diminished melodic leaps voice by voice, and how its
 * check-box options change the verdict. The leap rows give voices, chords, a mode and option
 * settings; optionsByKey lets setOptionValues switch the options of a fresh rule before test()
 * runs on the map. A score built by hand covers a chord with two symbols, and the last test a
 * score with a single chord. The harmony data is loaded first, in initTestCase.
 */
#include "../melodic_findings.h"

#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/rules/four_part/r_4p40_04.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// The pointers lead into the rule passed in, so the map must not outlive it, and the rule cannot
// be const. The keys are those used in the settings, as in "3a=off".
QMap<QString, CheckBoxOption *> optionsByKey(R_4P40_04 &rule)
{
    return {{"1", &rule.option1},   {"2", &rule.option2},   {"2a", &rule.option2a},
            {"3a", &rule.option3a}, {"3b", &rule.option3b}, {"4a", &rule.option4a},
            {"4b", &rule.option4b}, {"5", &rule.option5},   {"6", &rule.option6}};
}

// V in C major, then the German sixth of C (Ab C Eb F#) read on as V7 of Db major: two
// symbols at the second quarter, the one in the key left first. The soprano leaps B4 - Eb5.
CheckScore enharmonicPivotScore()
{
    CheckScore answer;
    answer.score = std::make_unique<TNotationScore>();
    TNotationScore &score = *answer.score;
    pwScoreSetUp(score, 1, 2);
    const QStringList voices{"B5 Eb6", "G5 F#5", "D5 C5", "G3 Ab3"};
    // v runs from soprano to bass; v / 2 and v % 2 spread the four voices over two groups of two,
    // so the tenor, v = 2, goes to 1, 0.
    for (int v = 0; v < voices.size(); ++v)
        pwVoiceSet(score, v / 2, v % 2, 0, voices.at(v));
    // Adds a second row for chord symbols, because the second quarter has two of them; the final 1
    // in the last pwChordAdd puts the pivot's other reading there.
    score.RowInsert(false, 1, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    pwChordAdd(score, 0, 0, 13);
    pwChordAdd(score, 0, kQuarterTicks, 68);
    TNotationBarChord *entered = pwChordAdd(score, 0, kQuarterTicks, 30, false, 1);
    // Five flats is Db major. In that key the symbol reads as V7, Ab C Eb Gb, which sounds the
    // same as the German sixth's Ab C Eb F#.
    entered->figureKeySig = -5;
    entered->figureKeySet = true;
    pwLayOut(score);
    answer.map = std::make_unique<ScoreMap>(answer.score.get());
    return answer;
}

} // namespace

class tst_R_4P40_04 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leaps_data();
    void leaps();
    void failureCarriesArrowTextsAndVoices();
    void enharmonicPivot_data();
    void enharmonicPivot();
    void oneChord();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p40_04")};
};

void tst_R_4P40_04::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P40_04::leaps_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    // The voice results of the first chord, soprano to bass.
    QTest::addColumn<QString>("voiceStatuses");
    // The failure text of the failed voice; empty for none.
    QTest::addColumn<QString>("failureText");

    // An empty list leaves the options as the rule sets them. The rows below show those defaults:
    // 1, 2, 3a and 3b are on, while 4a, 4b, 5 and 6 are off.
    const QStringList defaults;
    // IV - V, the soprano F4 - B4.
    const QStringList sopranoAug4{"F5 B5", "C5 D5", "A4 G4", "F3 G3"};
    // F to B is three whole tones. The other voices move by step and get na; in these rows a pass
    // marks an augmented or diminished interval that an option lets through.
    QTest::newRow("augmented 4th in the soprano") << sopranoAug4 << QList{10, 13} << false << defaults
                                                  << "fail na na na" << "Aug4";
    // The bass F2 - B2 is never judged.
    QTest::newRow("augmented 4th in the bass") << QStringList{"C6 D6", "A5 G5", "F5 D5", "F3 B3"} << QList{10, 13}
                                               << false << defaults << "na na na na" << "";
    // ii - V - I: the alto falls F4 - B3 and turns up to C4.
    const QStringList altoDim5Up{"A5 G5 G5", "F5 B4 C5", "D5 D5 E5", "D4 G3 C4"};
    QTest::newRow("descending diminished 5th turning up") << altoDim5Up << QList{4, 13, 1} << false << defaults
                                                          << "na pass na na" << "";
    // The third note decides: after F to B the alto turns up to C. With 3a off, that turn no
    // longer excuses the diminished 5th.
    QTest::newRow("descending diminished 5th turning up, 3a off") << altoDim5Up << QList{4, 13, 1} << false
                                                                  << QStringList{"3a=off"} << "na fail na na"
                                                                  << "Dim5";
    const QStringList altoDim5Down{"A5 G5 G5", "F5 B4 A4", "D5 D5 E5", "D4 G3 C4"};
    QTest::newRow("descending diminished 5th falling on") << altoDim5Down << QList{4, 13, 1} << false << defaults
                                                          << "na fail na na" << "Dim5";
    QTest::newRow("descending diminished 5th falling on, alto allowed") << altoDim5Down << QList{4, 13, 1} << false
                                                                        << QStringList{"5=on"} << "na pass na na"
                                                                        << "";
    // The soprano rises B4 - F5 and falls back to E5.
    const QStringList sopranoDim5Up{"B5 F6 E6", "G5 G5 G5", "D5 D5 C5", "G3 G3 C4"};
    QTest::newRow("ascending diminished 5th turning down") << sopranoDim5Up << QList{13, 30, 1} << false << defaults
                                                           << "pass na na na" << "";
    QTest::newRow("ascending diminished 5th turning down, 3b off") << sopranoDim5Up << QList{13, 30, 1} << false
                                                                   << QStringList{"3b=off"} << "fail na na na"
                                                                   << "Dim5";
    // A minor: the soprano G#4 - C5 (a diminished 4th) and on to B4.
    const QStringList sopranoDim4Up{"G#5 C6 B5", "E5 E5 E5", "B4 A4 G#4", "E4 A3 E3"};
    QTest::newRow("ascending diminished 4th") << sopranoDim4Up << QList{13, 1, 13} << true << defaults
                                              << "fail na na na" << "Dim4";
    // 4b covers the rising diminished 4th and 4a the falling one; unlike 3a and 3b, they have to
    // be switched on.
    QTest::newRow("ascending diminished 4th, 4b on") << sopranoDim4Up << QList{13, 1, 13} << true
                                                     << QStringList{"4b=on"} << "pass na na na" << "";
    // The soprano falls C5 - G#4 and turns up to A4.
    const QStringList sopranoDim4Down{"C6 G#5 A5", "E5 E5 E5", "A4 B4 C5", "A3 E3 A3"};
    QTest::newRow("descending diminished 4th") << sopranoDim4Down << QList{1, 13, 1} << true << defaults
                                               << "fail na na na" << "Dim4";
    QTest::newRow("descending diminished 4th, 4a on") << sopranoDim4Down << QList{1, 13, 1} << true
                                                      << QStringList{"4a=on"} << "pass na na na" << "";
    // After G# the soprano falls to E instead of turning up to A, so 4a does not excuse the leap.
    QTest::newRow("descending diminished 4th falling on, 4a on")
        << QStringList{"C6 G#5 E5", "E5 E5 C5", "A4 B4 A4", "A3 E3 A3"} << QList{1, 13, 1} << true
        << QStringList{"4a=on"} << "fail na na na" << "Dim4";
    // C - C# in the soprano.
    const QStringList augmentedUnison{"C6 C#6", "A5 A5", "E5 E5", "A3 A3"};
    QTest::newRow("augmented unison") << augmentedUnison << QList{6, 6} << false << defaults << "pass na na na" << "";
    // C to C# keeps the letter name, hence Aug1; option 2 is what lets it pass in the row above.
    QTest::newRow("augmented unison, 2 off") << augmentedUnison << QList{6, 6} << false << QStringList{"2=off"}
                                             << "fail na na na" << "Aug1";
    // bII6 - V in A minor: Bb4 falls a diminished 3rd to G#4.
    const QStringList neapolitanToV{"Bb5 G#5", "F5 E5", "D5 B4", "D4 E4"};
    QTest::newRow("Neapolitan b2 to 7") << neapolitanToV << QList{58, 13} << true << defaults << "pass na na na"
                                        << "";
    // Bb to G# is two half steps, but its letters span a third, hence Dim3 and not a second.
    // Option 1 excuses it before V.
    QTest::newRow("Neapolitan b2 to 7, 1 off") << neapolitanToV << QList{58, 13} << true << QStringList{"1=off"}
                                               << "fail na na na" << "Dim3";
    // The same interval into i is no dominant.
    QTest::newRow("Neapolitan b2 to i") << QStringList{"Bb5 G#5", "F5 E5", "D5 C5", "D4 A3"} << QList{58, 1} << true
                                        << defaults << "fail na na na" << "Dim3";
    // The tenor leaps an augmented 2nd, F3 - G#3.
    const QStringList tenorAug2{"D6 E6", "A5 B5", "F4 G#4", "D4 E4"};
    QTest::newRow("augmented 2nd in the tenor") << tenorAug2 << QList{4, 13} << true << defaults << "na na fail na"
                                                << "Aug2";
    QTest::newRow("augmented 2nd in the tenor, tenor allowed") << tenorAug2 << QList{4, 13} << true
                                                               << QStringList{"6=on"} << "na na pass na" << "";
}

void tst_R_4P40_04::leaps()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, voiceStatuses);
    QFETCH(QString, failureText);

    const CheckScore answer = checkScore(voices, chords, minor);
    R_4P40_04 rule;
    // Checked so that settings that are not accepted stop the test instead of leaving the defaults
    // to be judged.
    QVERIFY(setOptionValues(optionsByKey(rule), settings));
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), chords.size());
    QCOMPARE(childStatuses(result.children.at(0)), voiceStatuses);
    const QList<RuleResult> failures = failedLeaves(result);
    // voiceStatuses covers the first chord, so this count over the whole tree is what shows that
    // later chords have no failure.
    QCOMPARE(failures.size(), failureText.isEmpty() ? 0 : 1);
    if (!failures.isEmpty())
        QCOMPARE(failures.at(0).errorDesc, failureText);
    QCOMPARE(result.children.last().message, QStringLiteral("chord %1: last chord").arg(chords.size()));
}

void tst_R_4P40_04::failureCarriesArrowTextsAndVoices()
{
    const CheckScore answer = checkScore({"F5 B5", "C5 D5", "A4 G4", "F3 G3"}, {10, 13});
    const R_4P40_04 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &leap = result.children.at(0).children.at(0);
    verifyArrowFinding(leap, answer, 1, rule);
    QCOMPARE(leap.errorDesc, QStringLiteral("Aug4"));
    // A voice that is not judged says nothing.
    const RuleResult &alto = result.children.at(0).children.at(1);
    QCOMPARE(alto.status, 0);
    QVERIFY(alto.message.isEmpty());
    QVERIFY(alto.notes.isEmpty());
    // 4, 4 and -1 are what an unjudged voice has in these fields. The extra parentheses keep the
    // macro from splitting the lists at their commas.
    QCOMPARE((QList<int>{alto.voice1, alto.voice2, alto.barIndex1}), (QList<int>{4, 4, -1}));
}

void tst_R_4P40_04::enharmonicPivot_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("sopranoStatus");

    QTest::newRow("2a on") << QStringList{} << "na";
    QTest::newRow("2a off") << QStringList{"2a=off"} << "fail";
}

void tst_R_4P40_04::enharmonicPivot()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, sopranoStatus);

    const CheckScore answer = enharmonicPivotScore();
    // Three symbols give two chords, since the two at the second quarter share one slot as a pair.
    // Without that pair the rows would not exercise option 2a.
    QCOMPARE(answer.map->chords.size(), 2);
    QVERIFY(answer.chord(1).slot->pair.isPair);
    R_4P40_04 rule;
    QVERIFY(setOptionValues(optionsByKey(rule), settings));
    // Copied, not bound by reference: the tree returned by test() is gone at the end of this
    // statement.
    const RuleResult soprano = rule.test(*answer.map).children.at(0).children.at(0);
    // B to Eb is a diminished 4th. With 2a on, which is the default, it is not judged at all; with
    // 2a off it fails.
    QCOMPARE(soprano.statusText(), sopranoStatus);
    if (soprano.status == 2)
        QCOMPARE(soprano.errorDesc, QStringLiteral("Dim4"));
}

// A leap needs a following chord, so a single chord yields one child with the closing message and
// no verdict.
void tst_R_4P40_04::oneChord()
{
    const CheckScore answer = checkScore({"E6", "C6", "G5", "C4"}, {1});
    const R_4P40_04 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.children.size(), 1);
    QCOMPARE(result.children.at(0).message, QStringLiteral("chord 1: last chord"));
}

QTEST_MAIN(tst_R_4P40_04)
#include "tst_r_4p40_04.moc"
