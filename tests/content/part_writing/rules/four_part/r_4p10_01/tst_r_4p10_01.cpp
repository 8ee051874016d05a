/*
 * Checks how R_4P10_01 finds two voices moving in parallel perfect fifths from one chord to the
 * next. The rule gives one result per chord and, below it, one per pair of voices, and the tests
 * pick pairs by their position in that list. Two row-driven tests cover the motion itself and the
 * exception after a German sixth under choices a, b and c of option 1. The other two check the
 * contents of a finding and the cases where no next note or chord exists.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p10_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I to ii with alto and tenor rising a step in perfect fifths (G4-C4 to A4-D4).
const QStringList innerFifths{"E6 D6", "G5 A5", "C5 D5", "C4 F4"};
// I to ii with soprano and bass rising a step in perfect twelfths (G5-C4 to A5-D4).
const QStringList outerTwelfths{"G6 A6", "E6 F6", "G5 F5", "C5 D5"};

} // namespace

class tst_R_4P10_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parallelFifths_data();
    void parallelFifths();
    void afterGermanSixth_data();
    void afterGermanSixth();
    void findingCarriesLinesTextsAndPlaces();
    void lastChordAndMissingNextNote();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p10_01")};
};

void tst_R_4P10_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P10_01::parallelFifths_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QString>("choice");
    // Pairs (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of the first chord.
    QTest::addColumn<QString>("pairStatuses");

    // The first chord is I, so the three choices have to give the same result: they differ only in
    // what they allow after a German sixth.
    QTest::newRow("inner fifths, b") << innerFifths << QList{1, 5} << "b" << "na na na fail na na";
    QTest::newRow("inner fifths, a") << innerFifths << QList{1, 5} << "a" << "na na na fail na na";
    QTest::newRow("inner fifths, c") << innerFifths << QList{1, 5} << "c" << "na na na fail na na";
    QTest::newRow("outer twelfths") << outerTwelfths << QList{1, 4} << "b" << "na na fail na na na";
    // The tenor leaps down an octave: a fifth becomes a twelfth, which is no parallel.
    QTest::newRow("fifth to twelfth") << QStringList{"E6 D6", "G5 A5", "C5 D4", "C4 F4"} << QList{1, 5} << "b"
                                      << "na na na na na na";
    // The fifth G5 over C5 is there twice and nothing moves, so equal intervals alone are not
    // enough for a failure.
    QTest::newRow("the same fifth held") << QStringList{"E6 E6", "G5 G5", "C5 C5", "C4 C4"} << QList{1, 1} << "b"
                                         << "na na na na na na";
    // The alto moves off G4 while the tenor holds C4: no fifth follows.
    QTest::newRow("upper voice moves, lower holds") << QStringList{"E6 F6", "G5 A5", "C5 C5", "C4 F4"}
                                                    << QList{1, 10} << "b" << "na na na na na na";
}

void tst_R_4P10_01::parallelFifths()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, choice);
    QFETCH(QString, pairStatuses);

    const CheckScore answer = checkScore(voices, chords);
    R_4P10_01 rule;
    // The choice is set by its key, so the rows don't depend on the order in which the option
    // stores its choices.
    rule.option1.selectOrDefault(rule.option1.indexOfKey(choice));
    const RuleResult result = rule.test(*answer.map);

    // Two chords give two results even though the second has no successor; its own result is
    // checked in lastChordAndMissingNextNote.
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(childStatuses(result.children.at(0)), pairStatuses);
    // Pairs without parallels are "na" and not "pass", so a score with no failing pair is "na" as
    // a whole.
    QCOMPARE(result.statusText(), pairStatuses.contains(QStringLiteral("fail")) ? QStringLiteral("fail")
                                                                                 : QStringLiteral("na"));
    for (const RuleResult &pair : result.children.at(0).children) {
        if (pair.status == 0)
            QCOMPARE(pair.message, QStringLiteral(" - na"));
    }
}

void tst_R_4P10_01::afterGermanSixth_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("pairIndex");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("definitionEnd");

    // This text begins with a space and the next one does not. Both are compared as the exact end
    // of the definition, straight after "same voices.", so the difference has to stay.
    const QString inner = QStringLiteral(" They are allowed following a Ger+6 if they include at least one inner voice");
    const QString any = QStringLiteral("They are allowed following a Ger+6");
    // Ger65 - V in C major, tenor Eb3 and bass Ab2 falling to D3 and G2.
    const QStringList tenorFifths{"F#5 G5", "C5 B4", "Eb4 D4", "Ab3 G3"};
    // The same with the fifths (twelfths) between soprano and bass.
    const QStringList outerFifths{"Eb5 D5", "C5 B4", "F#4 G4", "Ab3 G3"};
    // Ger65 - V in A minor, tenor C4 and bass F3 falling to B3 and E3.
    const QStringList minorTenorFifths{"D#6 E6", "A5 G#5", "C5 B4", "F4 E4"};
    const QList<int> major{68, 13};
    QTest::newRow("inner voice after Ger, b") << tenorFifths << major << false << 5 << "b" << 1 << inner;
    QTest::newRow("outer voices after Ger, b") << outerFifths << major << false << 2 << "b" << 2 << inner;
    QTest::newRow("outer voices after Ger, c") << outerFifths << major << false << 2 << "c" << 1 << any;
    QTest::newRow("inner voice after Ger, c") << tenorFifths << major << false << 5 << "c" << 1 << any;
    // Choice a knows no exception, so the fifths fail and the empty ending means that the
    // definition stops after "same voices."
    QTest::newRow("inner voice after Ger, a") << tenorFifths << major << false << 5 << "a" << 2 << "";
    QTest::newRow("inner voice after Ger in minor, b") << minorTenorFifths << QList{65, 13} << true << 5 << "b" << 1
                                                       << inner;
    QTest::newRow("inner voice after Ger in minor, a") << minorTenorFifths << QList{65, 13} << true << 5 << "a" << 2
                                                       << "";
    // The fifths lead into the German sixth: the chord they start from decides.
    QTest::newRow("inner voice into Ger, c") << QStringList{"E5 F#5", "B4 C5", "E4 Eb4", "A3 Ab3"} << QList{16, 68}
                                             << false << 5 << "c" << 2 << any;
}

void tst_R_4P10_01::afterGermanSixth()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(int, pairIndex);
    QFETCH(QString, choice);
    QFETCH(int, status);
    QFETCH(QString, definitionEnd);

    const CheckScore answer = checkScore(voices, chords, minor);
    QCOMPARE(answer.map->chords.size(), 2);
    R_4P10_01 rule;
    rule.option1.selectOrDefault(rule.option1.indexOfKey(choice));
    // The pair is copied because the tree returned by rule.test is a temporary that ends with this
    // statement.
    const RuleResult result = rule.test(*answer.map).children.at(0).children.at(pairIndex);
    QCOMPARE(result.status, status);
    QVERIFY2(result.definition.endsWith(QStringLiteral("same voices.") + definitionEnd), qPrintable(result.definition));
    // An allowed parallel has status 1 and keeps its definition but draws nothing; a failure draws
    // two lines.
    QCOMPARE(result.feedbackItems.size(), status == 2 ? 2 : 0);
}

void tst_R_4P10_01::findingCarriesLinesTextsAndPlaces()
{
    const CheckScore answer = checkScore(innerFifths, {1, 5});
    const R_4P10_01 rule;
    const RuleResult result = rule.test(*answer.map);
    // Child 3 is the alto and tenor pair in the order (S,A), (S,T), (S,B), (A,T), (A,B), (T,B).
    const RuleResult &fifths = result.children.at(0).children.at(3);

    // The order matters: each voice's two notes stand together, G5 to A5 and then C5 to D5, so
    // that every two entries are the ends of one line.
    const QList<TNotationNote *> notes{answer.noteOf(0, 2), answer.noteOf(1, 2), answer.noteOf(0, 3),
                                       answer.noteOf(1, 3)};
    QCOMPARE(fifths.notes, notes);
    QCOMPARE(fifths.feedbackItems.size(), 2);
    for (const TNotationFeedbackItem &mark : fifths.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineSolid, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(fifths.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(fifths.errorType, QStringLiteral("Parallel 5ths"));
    QVERIFY(fifths.errorDesc.isEmpty());
    QVERIFY(fifths.errorTip.isEmpty());
    QCOMPARE((QList<int>{fifths.barIndex1, fifths.precedingInBar1, fifths.ordinalInBar1}), (QList<int>{0, 0, 1}));
    // The finding spans two chords, so the second place is filled in as well: same bar, one chord
    // before it, ordinal 2.
    QCOMPARE((QList<int>{fifths.barIndex2, fifths.precedingInBar2, fifths.ordinalInBar2}), (QList<int>{0, 1, 2}));
    // These numbers count voices from 0, so 1 and 2 are the alto and tenor that noteOf above calls
    // 2 and 3.
    QCOMPARE((QList<int>{fifths.voice1, fifths.voice2}), (QList<int>{1, 2}));
    // The failure reaches the rule's result with its marks.
    QCOMPARE(result.feedbackItems.size(), 2);
}

void tst_R_4P10_01::lastChordAndMissingNextNote()
{
    // The bass rests under the second chord; alto and tenor still move in fifths.
    const CheckScore answer = checkScore({"E6 D6", "G5 A5", "C5 D5", "C4 r"}, {1, 5});
    const R_4P10_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 2);

    QStringList messages;
    for (const RuleResult &pair : result.children.at(0).children)
        messages.append(pair.message);
    const QString noBass = QStringLiteral(": no leading note for bass");
    // The bass is in pairs 2, 4 and 5, and these say that it has no note to go on to. Pair 3 still
    // fails for its fifths and has an empty message, so one resting voice must not stop the check
    // of the others.
    QCOMPARE(messages, (QStringList{" - na", " - na", noBass, "", noBass, noBass}));

    const RuleResult &last = result.children.at(1);
    QCOMPARE(last.status, 0);
    // The message counts chords from 1, while the list of results counts them from 0.
    QCOMPARE(last.message, QStringLiteral("chord 2: last chord"));
    QVERIFY(last.children.isEmpty());
}

QTEST_MAIN(tst_R_4P10_01)
#include "tst_r_4p10_01.moc"
