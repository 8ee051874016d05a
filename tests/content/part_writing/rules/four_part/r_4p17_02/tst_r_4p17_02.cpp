#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p17_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// IV - V7: the soprano holds F5 into the seventh.
const QStringList heldFromIv{"F6 F6", "C6 B5", "A5 D5", "F4 G4"};
// V7 - V65: the tenor's seventh F4 is reached by a leap from D4 while the soprano held F5.
const QStringList leapWithinTheChord{"F6 G6", "B5 D6", "D5 F5", "G4 B4"};
// IV - ii7: the soprano leaps up from A4 to the seventh C5; the tenor held C in IV.
const QStringList leapToIi7{"A5 C6", "F5 F5", "C5 A4", "F4 D4"};
// iii - V7/V: the soprano falls a fifth from G5 to the seventh C5; iii has no C.
const QStringList fallToAppliedSeventh{"G6 C6", "B5 A5", "E5 F#5", "E4 D4"};
// V/V - V7: the alto's F#4 turns chromatically into the seventh F4.
const QStringList chromaticHalfStep{"A5 B5", "F#5 F5", "D5 D5", "D4 G4"};

} // namespace

class tst_R_4P17_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void preparations_data();
    void preparations();
    void chordsNotJudged();
    void failureCarriesShortLineAndOptionList();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p17_02")};
};

void tst_R_4P17_02::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P17_02::preparations_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("status");

    QTest::newRow("held") << heldFromIv << QList{10, 30} << false << QStringList{} << 1;
    QTest::newRow("held, option 1a off") << heldFromIv << QList{10, 30} << false << QStringList{"1a=off", "1e=off"}
                                         << 2;
    // V7 - V42: the bass steps from G3 to the seventh F3 while the soprano had F5.
    QTest::newRow("step with a common tone") << QStringList{"F6 G6", "B5 B5", "D5 D5", "G4 F4"} << QList{30, 33}
                                             << false << QStringList{} << 1;
    QTest::newRow("leap within the same chord") << leapWithinTheChord << QList{30, 31} << false << QStringList{} << 1;
    QTest::newRow("leap within the same chord, option 1e off") << leapWithinTheChord << QList{30, 31} << false
                                                               << QStringList{"1e=off"} << 2;
    QTest::newRow("leap to another chord") << leapToIi7 << QList{10, 22} << false << QStringList{} << 2;
    QTest::newRow("leap to another chord, any leap up") << leapToIi7 << QList{10, 22} << false
                                                        << QStringList{"1ci=off"} << 1;
    QTest::newRow("leap to another chord, any approach") << leapToIi7 << QList{10, 22} << false
                                                         << QStringList{"1ei=off"} << 1;
    QTest::newRow("no common tone, fall of a fifth") << fallToAppliedSeventh << QList{7, 618} << false
                                                     << QStringList{} << 2;
    QTest::newRow("no common tone, chromatic half step") << chromaticHalfStep << QList{501, 30} << false
                                                         << QStringList{} << 1;
    QTest::newRow("no common tone, chromatic half step, 2a off") << chromaticHalfStep << QList{501, 30} << false
                                                                 << QStringList{"2a=off"} << 2;
    // iii - V7/V: the soprano rises from B4 to the seventh C5 by step.
    QTest::newRow("no common tone, step") << QStringList{"B5 C6", "G5 A5", "E5 F#5", "E4 D4"} << QList{7, 618}
                                          << false << QStringList{} << 1;
    // A minor: iv - V7, the soprano holds D5 into the seventh.
    QTest::newRow("minor, held") << QStringList{"D6 D6", "A5 G#5", "F5 B4", "D4 E4"} << QList{10, 30} << true
                                 << QStringList{} << 1;
    // A minor: i - V7, the soprano falls a fourth from A5 to D5 with no D in i.
    QTest::newRow("minor, fall of a fourth") << QStringList{"A6 D6", "E6 B5", "C6 G#5", "A4 E4"} << QList{1, 30}
                                             << true << QStringList{} << 2;
}

void tst_R_4P17_02::preparations()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(int, status);

    R_4P17_02 rule;
    const QMap<QString, CheckBoxOption *> options{
        {"1a", &rule.option1a},   {"1b", &rule.option1b},   {"1c", &rule.option1c}, {"1ci", &rule.option1ci},
        {"1d", &rule.option1d},   {"1di", &rule.option1di}, {"1e", &rule.option1e}, {"1ei", &rule.option1ei},
        {"1eii", &rule.option1eii}, {"2a", &rule.option2a}, {"2b", &rule.option2b}, {"2c", &rule.option2c}};
    QVERIFY(setOptionValues(options, settings));
    const CheckScore answer = checkScore(voices, chords, minor);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.at(0).message, QStringLiteral("chord 1: first chord"));
    const RuleResult &chord = result.children.at(1);
    QCOMPARE(chord.children.size(), 1);
    QCOMPARE(chord.children.at(0).status, status);
    QCOMPARE(chord.children.at(0).feedbackItems.size(), status == 2 ? 1 : 0);
}

void tst_R_4P17_02::chordsNotJudged()
{
    const R_4P17_02 rule;
    const CheckScore triads = checkScore({"D6 C6", "B5 C6", "G5 G5", "G4 C4"}, {13, 1});
    const RuleResult triad = rule.test(*triads.map).children.at(1);
    QCOMPARE(triad.message, QStringLiteral("chord 2 (%1): not a 7th chord").arg(stepTextAt(triads, 0)));
    QCOMPARE(triad.status, 0);

    // I - V7 with a doubled seventh.
    const CheckScore doubled = checkScore({"E6 F6", "C6 B5", "G5 F5", "C4 G4"}, {1, 30});
    QCOMPARE(rule.test(*doubled.map).children.at(1).message,
             QStringLiteral("chord 2: 2 chordal 7ths (F) appear in chord"));
}

void tst_R_4P17_02::failureCarriesShortLineAndOptionList()
{
    const CheckScore answer = checkScore(fallToAppliedSeventh, {7, 618});
    const R_4P17_02 rule;
    const RuleResult seventh = rule.test(*answer.map).children.at(1).children.at(0);
    QCOMPARE(seventh.status, 2);
    // The preparing note, then the seventh; the line runs back from the seventh.
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1)};
    QCOMPARE(seventh.notes, notes);
    QCOMPARE(seventh.feedbackItems.size(), 1);
    QCOMPARE(markLook(seventh.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindShortHorizLineLeft, 55, TNotationLineStyleNS::LineDot,
                         TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(markPlaces(seventh.feedbackItems),
             (QList<QPair<TNotationNoteIndexes, TNotationNoteIndexes>>{
                 {answer.map->noteIndexesOf(notes.at(1)), answer.map->noteIndexesOf(notes.at(0))}}));
    QCOMPARE(seventh.definition,
             rule.definition.arg(QStringLiteral(" 1a. Common Tone 1b. Step 1c. %1 1d. Descending 3rd 1e. Any"
                                                " 2a. Step or half step 2b. %2 2c. Descending 3rd")
                                     .arg(rule.option1c.label, rule.option2b.label)));
    // This chord first, then the one before it.
    QCOMPARE((QList<int>{seventh.barIndex1, seventh.precedingInBar1, seventh.ordinalInBar1}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{seventh.barIndex2, seventh.precedingInBar2, seventh.ordinalInBar2}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{seventh.voice1, seventh.voice2}), (QList<int>{0, 4}));
}

QTEST_MAIN(tst_R_4P17_02)
#include "tst_r_4p17_02.moc"
