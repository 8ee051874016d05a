/*
 * Tests the rule against a voice moving beyond the pitch its neighbour held in the previous chord.
 * Qt Test calls initTestCase() once to load the harmony data, feeds the rows of overlaps_data() to
 * overlaps(), then runs two tests on single scores. Each test builds a score from text, runs a new
 * rule on its map and reads a result tree: chords first, with one child per note below them,
 * soprano first. In that tree 0 means na, 1 pass and 2 fail.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p15_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P15_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void overlaps_data();
    void overlaps();
    void findingCarriesArrowTextsAndPlaces();
    void notesWithoutNeighbours();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p15_01")};
};

void tst_R_4P15_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    // If this check fails, Qt Test skips the test functions, so a loading error is reported once
    // and not as a wrong result in each row.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P15_01::overlaps_data()
{
    // QTest compares column types at run time, so each value must have exactly the declared type;
    // QList{1, 4} deduces to QList<int> and fits.
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // The notes of the second chord, soprano first.
    QTest::addColumn<QString>("noteStatuses");
    // The description of each failure, in column order.
    QTest::addColumn<QStringList>("descriptions");

    // The alto reaches D6 just after the soprano left C6. The soprano has gone on to F6, so the
    // voices don't cross within the second chord and only the comparison with the previous chord
    // can fail.
    QTest::newRow("alto above the previous soprano")
        << QStringList{"C6 F6", "G5 D6", "E5 F5", "C4 D4"} << QList{1, 4} << "pass fail pass pass"
        << QStringList{"The alto has moved to a pitch that is higher than the soprano in the previous chord."};
    QTest::newRow("tenor below the previous bass")
        << QStringList{"E6 D6", "C6 B5", "G5 B4", "C5 G4"} << QList{1, 13} << "pass pass fail pass"
        << QStringList{"The tenor has moved to a pitch that is lower than the bass in the previous chord."};
    // The alto lands on C6, exactly where the soprano was. The pass shows that an equal pitch is
    // allowed and only a higher one fails.
    QTest::newRow("onto the previous soprano's pitch") << QStringList{"C6 C6", "G5 C6", "E5 F5", "C4 F4"}
                                                       << QList{1, 10} << "pass pass pass pass" << QStringList{};
    // An outer voice has a neighbour on one side only, so the soprano may climb to G6 and the bass
    // drop to G3 without limit from outside.
    QTest::newRow("soprano and bass far apart") << QStringList{"C6 G6", "G5 B5", "E5 D5", "C4 G3"} << QList{1, 13}
                                                << "pass pass pass pass" << QStringList{};
}

void tst_R_4P15_01::overlaps()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, noteStatuses);
    QFETCH(QStringList, descriptions);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P15_01 rule;
    const RuleResult result = rule.test(*answer.map);
    // A failed QCOMPARE returns from the function, which keeps the at(1) below within range.
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(result.children.at(0).message, QStringLiteral("chord 1: first chord"));
    QCOMPARE(childStatuses(result.children.at(1)), noteStatuses);
    QStringList found;
    for (const RuleResult &note : failedLeaves(result))
        found.append(note.errorDesc);
    QCOMPARE(found, descriptions);
}

void tst_R_4P15_01::findingCarriesArrowTextsAndPlaces()
{
    const CheckScore answer = checkScore({"C6 F6", "G5 D6", "E5 F5", "C4 D4"}, {1, 4});
    const R_4P15_01 rule;
    // Taken by value because the result of test() is a temporary; a reference into its children
    // would dangle after this statement.
    const RuleResult chord = rule.test(*answer.map).children.at(1);

    const RuleResult &alto = chord.children.at(1);
    // noteOf() takes the chord counted from 0 and the voice counted from 1, whereas voice1 and
    // voice2 below count voices from 0.
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 2)};
    QCOMPARE(alto.notes, notes);
    QCOMPARE(alto.feedbackItems.size(), 1);
    const TNotationFeedbackItem &arrow = alto.feedbackItems.at(0);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    QCOMPARE(markLook(arrow), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 57,
                                          TNotationLineStyleNS::LineSolid, TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(markPlaces(alto.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(arrow.annotation, QStringLiteral("4P15.01"));
    QCOMPARE(alto.errorType, QStringLiteral("Voice Overlap"));
    QCOMPARE(alto.definition, rule.definition);
    QCOMPARE((QList<int>{alto.barIndex1, alto.precedingInBar1, alto.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{alto.barIndex2, alto.precedingInBar2, alto.ordinalInBar2}), (QList<int>{0, 1, 2}));
    // The voice overlapped, then the voice that moved.
    QCOMPARE((QList<int>{alto.voice1, alto.voice2}), (QList<int>{0, 1}));

    // A pass names no notes and keeps the unfilled description.
    const RuleResult &soprano = chord.children.at(0);
    QCOMPARE(soprano.status, 1);
    QVERIFY(soprano.notes.isEmpty());
    QCOMPARE(soprano.errorDesc, rule.errorDesc);
    // Voices run from 0 to 3 in a four-part score, and 4 stands where the result names no voice.
    QCOMPARE((QList<int>{soprano.voice1, soprano.voice2}), (QList<int>{4, 4}));
}

void tst_R_4P15_01::notesWithoutNeighbours()
{
    // A fifth note on a third part has no neighbouring voice.
    const CheckScore answer = checkScore({"E6 F6", "C6 C6", "G5 A5", "C4 F4", "C5 C5"}, {1, 10});
    const R_4P15_01 rule;
    const RuleResult chord = rule.test(*answer.map).children.at(1);
    QCOMPARE(chord.children.size(), 5);
    QCOMPARE(chord.children.at(4).status, 0);
    QCOMPARE(chord.children.at(4).message, QStringLiteral(" no previous sibling for voice - na"));
}

QTEST_MAIN(tst_R_4P15_01)
#include "tst_r_4p15_01.moc"
