/*
 * Checks how the failures of FourPartAnalysis are presented, as feedback rows with a position text
 * and as coloured marks on the score. positionTexts hands one hand-built result node straight to
 * makeFeedbackItem, while feedbackRows and scoreMarks run scripted rules over a score from the
 * shared fixture, so their failures are known in advance. In those two, makeScore comes first,
 * then the run, then computeMarks, and rows or marks are read last. Failure numbers link the
 * results: the model finds rows by them, and each mark lists the ones it stands for.
 */
#include "../../../harmony/supplied_harmony.h"
#include "../analysis_fixtures.h"

#include "content/music/tonality_data.h"
#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/analysis/rule_base_adapter.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "core/json/json_value.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

using namespace TPartWriting;
using namespace TNotationFeedbackKindNS;

class tst_FourPartAnalysisFeedback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positionTexts_data();
    void positionTexts();
    void feedbackRows();
    void scoreMarks_data();
    void scoreMarks();

private:
    TPackagedTestDatabase databases{QStringLiteral("four_part_analysis_feedback")};
    TScriptedAnalysisFixture fixture;
};

void tst_FourPartAnalysisFeedback::initTestCase()
{
    TSkinning::buildColorTable(0);
    const QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, databases.open()), qPrintable(result.fullMessage()));
}

// Inputs and expected items count differently. Voices go in as 0 to 3 with 4 for none and come out
// as 1 to 4 with -1 for none, so {0, 3} becomes {1, 4}. Chord ordinals keep their value, but a
// missing first chord comes out as -1 and a missing second one as 0.
void tst_FourPartAnalysisFeedback::positionTexts_data()
{
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QList<int>>("bars");
    // 0 soprano .. 3 bass, 4 none.
    QTest::addColumn<QList<int>>("voices");
    QTest::addColumn<int>("markKind");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QList<int>>("itemChords");
    QTest::addColumn<QList<int>>("itemVoices");

    // Bars 0 and 1 differ, so the text gains "next bar"; the following row has both chords in bar
    // 0 and goes without it.
    QTest::newRow("line into the next bar") << QList<int>{2, 1} << QList<int>{0, 1} << QList<int>{0, 3}
                                            << int(KindLineBetweenNotes) << "Chord 2-1 next bar, Soprano-Bass"
                                            << QList<int>{2, 1} << QList<int>{1, 4};
    QTest::newRow("line in the bar") << QList<int>{1, 3} << QList<int>{0, 0} << QList<int>{1, 2}
                                     << int(KindLineBetweenNotes) << "Chord 1-3, Alto-Tenor" << QList<int>{1, 3}
                                     << QList<int>{2, 3};
    // The second chord counts only for a line. With a note colour mark, ordinal 3 is left out of
    // the text and becomes 0 in the item, although its bar is given.
    QTest::newRow("second chord without a line") << QList<int>{2, 3} << QList<int>{0, 1} << QList<int>{0, 4}
                                                 << int(KindNoteColor) << "Chord 2, Soprano" << QList<int>{2, 0}
                                                 << QList<int>{1, -1};
    QTest::newRow("no chord") << QList<int>{-1, -1} << QList<int>{-1, -1} << QList<int>{2, 4}
                              << int(KindFilledCircleAbove) << "Tenor" << QList<int>{-1, 0} << QList<int>{3, -1};
    // Equal voices are named once in the text, yet both voice fields are still set: {3, 3} gives
    // "Bass" and {4, 4}.
    QTest::newRow("the same voice twice") << QList<int>{1, -1} << QList<int>{0, -1} << QList<int>{3, 3}
                                          << int(KindNoteColor) << "Chord 1, Bass" << QList<int>{1, 0}
                                          << QList<int>{4, 4};
    QTest::newRow("no voices") << QList<int>{3, -1} << QList<int>{0, -1} << QList<int>{4, 4} << int(KindNoteColor)
                               << "Chord 3" << QList<int>{3, 0} << QList<int>{-1, -1};
    QTest::newRow("neither") << QList<int>{-1, -1} << QList<int>{-1, -1} << QList<int>{4, 4} << int(KindNoteColor)
                             << "" << QList<int>{-1, 0} << QList<int>{-1, -1};
}

void tst_FourPartAnalysisFeedback::positionTexts()
{
    QFETCH(QList<int>, chords);
    QFETCH(QList<int>, bars);
    QFETCH(QList<int>, voices);
    QFETCH(int, markKind);
    ScoreTest root;
    RuleBaseAdapter rule(&root);
    rule.name = QStringLiteral("4P10.01");
    rule.description = QStringLiteral("Parallel fifths");
    ScoreTest node(&rule, QStringLiteral("RuleResultAdapter2"), ScoreTest::NodeType::result_leaf);
    node.ordinalInBar1 = chords.at(0);
    node.ordinalInBar2 = chords.at(1);
    node.barIndex1 = bars.at(0);
    node.barIndex2 = bars.at(1);
    node.voice1 = voices.at(0);
    node.voice2 = voices.at(1);
    node.errorTypeText = QStringLiteral("Parallel 5ths");
    node.errorDetailText = QStringLiteral("between soprano and bass");
    TNotationFeedbackItem mark;
    mark.itemType = TNotationFeedbackKind(markKind);
    mark.start.measureIndex = 4;
    mark.color = QColor(Qt::magenta);
    // Colour and bar number come from the first mark: measureIndex 4 becomes bar 5, whatever
    // barIndex1 says, and the default-made second mark must not displace the magenta.
    node.marks = {mark, TNotationFeedbackItem()};

    RuleFeedbackItem item;
    FourPartAnalysis::makeFeedbackItem(&node, item, &rule);
    QTEST(item.position, "position");
    QTEST(QList<int>({item.chordInBar1, item.chordInBar2}), "itemChords");
    QTEST(QList<int>({item.voice1, item.voice2}), "itemVoices");
    QCOMPARE(item.test, &node);
    QCOMPARE(item.ruleCode, QStringLiteral("4P10.01"));
    QCOMPARE(item.errorDesc, QStringLiteral("Parallel fifths"));
    QCOMPARE(item.errorType, QStringLiteral("Parallel 5ths"));
    QCOMPARE(item.errorDetail, QStringLiteral("between soprano and bass"));
    QCOMPARE(item.barNumber, 5);
    QCOMPARE(item.errorTypeColor, QColor(Qt::magenta));
}

void tst_FourPartAnalysisFeedback::feedbackRows()
{
    // Soprano and alto of chord 0 are given notes here, so the failure scripted at 0:S gets number
    // 1 but no row, and four failures leave three rows.
    QVERIFY(fixture.makeScore(1, {QStringLiteral("0:SA")}));
    FourPartAnalysis analysis;
    // 1: given notes only, not listed; 2: a doubling; 3: an omission listed but not counted
    // after it; 4: a failure without marks.
    fixture.run(analysis, {"4P02 spelling single 0:S", "4P04.01 doubling single 1:S", "4P05.03 omissions single 1:-",
                           "4P10.01 resolution single 2:-"});
    analysis.computeMarks(Scoring::Params());
    RuleFeedbackTableModel model;
    analysis.fillFeedbackModel(&model);
    // Filling again starts from an empty model.
    analysis.fillFeedbackModel(&model);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowOfFailure(1), -1);

    const RuleFeedbackItem &doubling = model.items().at(model.rowOfFailure(2));
    QCOMPARE(doubling.ruleCode, QStringLiteral("4P04.01"));
    QCOMPARE(doubling.errorDesc, QStringLiteral("Checks 4P04.01"));
    QCOMPARE(doubling.errorType, QStringLiteral("wrong"));
    QCOMPARE(doubling.errorDetail, QStringLiteral("detail at chord 1"));
    QCOMPARE(doubling.position, QStringLiteral("Chord 2, Soprano"));
    QCOMPARE(doubling.barNumber, 1);
    QCOMPARE(doubling.chordInBar1, 2);
    QCOMPARE(doubling.chordInBar2, 0);
    QCOMPARE(QList<int>({doubling.voice1, doubling.voice2}), QList<int>({1, -1}));
    QCOMPARE(doubling.pointsDeducted, 1);
    QVERIFY(doubling.errorTypeColor.isValid());
    QVERIFY(doubling.linkedFailureIds.isEmpty());
    const ChordFailure *failure = analysis.shownFailures().at(1);
    QCOMPARE(failure->failureNo, 2);
    QCOMPARE(doubling.test, failure->failureNode);

    const RuleFeedbackItem &omission = model.items().at(model.rowOfFailure(3));
    QCOMPARE(omission.pointsDeducted, 1);
    QCOMPARE(omission.errorDetail, QStringLiteral("detail at chord 1"));
    const RuleFeedbackItem &unmarked = model.items().at(model.rowOfFailure(4));
    // Without a mark the position is empty and the bar, chord and voice numbers are all 0, not the
    // -1 that positionTexts expects for an absent voice, although the failure was scripted at
    // chord 2.
    QCOMPARE(unmarked.position, QString());
    QCOMPARE(QList<int>({unmarked.barNumber, unmarked.chordInBar1, unmarked.chordInBar2, unmarked.voice1,
                         unmarked.voice2}),
             QList<int>({0, 0, 0, 0, 0}));
    QVERIFY(!unmarked.errorTypeColor.isValid());

    // Stored with the results: every property comes back, the node does not.
    const RuleFeedbackItem readBack =
        jsonToValue<RuleFeedbackItem>(variantToJson(QVariant::fromValue(doubling)));
    // Equality must not cover the node pointer, or a row with a node could not equal its stored
    // copy. Colour, type and numbers are compared separately below, so their loss shows even if
    // equality leaves them out.
    QCOMPARE(readBack, doubling);
    QCOMPARE(readBack.test, nullptr);
    QCOMPARE(readBack.errorTypeColor, doubling.errorTypeColor);
    QCOMPARE(QList<int>({readBack.failureId, readBack.chordInBar1, readBack.voice1, readBack.voice2}),
             QList<int>({2, 2, 1, -1}));
    QCOMPARE(readBack.errorType, doubling.errorType);
}

void tst_FourPartAnalysisFeedback::scoreMarks_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QList<bool>>("dimmed");

    QTest::newRow("nothing selected") << QList<int>{} << QList<bool>{false, false, false, false};
    QTest::newRow("one of the circle's failures") << QList<int>{3} << QList<bool>{true, true, true, false};
    QTest::newRow("a line and the note") << QList<int>{5, 1} << QList<bool>{true, false, false, true};
    QTest::newRow("a failure that is not there") << QList<int>{9} << QList<bool>{true, true, true, true};
}

void tst_FourPartAnalysisFeedback::scoreMarks()
{
    QFETCH(QList<int>, selection);
    QFETCH(QList<bool>, dimmed);
    QVERIFY(fixture.makeScore(1));
    const ScoreMap &map = *fixture.map;
    // A failure per chord at chord, the student's soprano named, with the marks given.
    const auto at = [&map](int chord, const QList<TNotationFeedbackItem> &marks) {
        return [chord, marks](const ScoreMap &scored) {
            RuleResult top = resultWithStatus(kResultPass);
            for (int n = 0; n < scored.chords.size(); ++n) {
                RuleResult result = resultWithStatus(n == chord ? kResultFail : kResultPass);
                if (n == chord)
                    result.feedbackItems = marks;
                top.children.append(result);
            }
            return top;
        };
    };
    const Chord &second = map.chords.at(1);
    const Chord &third = map.chords.at(2);
    const TNotationFeedbackItem note = makeNoteFeedbackItems({second.sopranoNote()->note}, &map).constFirst();
    const TNotationFeedbackItem circle = makeChordFeedbackItem(third, QStringLiteral("x")).constFirst();
    const TNotationFeedbackItem line =
        makeLineItem(map.chords.at(0).sopranoNote()->note, second.sopranoNote()->note, &map);
    using Type = RuleBase::Type;
    TScriptedRule noteRule(QStringLiteral("4P02"), Type::Spelling, 2, at(1, {note}));
    // Three rules hand in the same circle, which ends up as one mark with three failure numbers.
    // The two line rules also share one line, but that is kept twice, so each line can be selected
    // alone.
    TScriptedRule circle1(QStringLiteral("4P03.01"), Type::Spelling, 2, at(2, {circle}));
    TScriptedRule circle2(QStringLiteral("4P03.02"), Type::Spelling, 2, at(2, {circle}));
    TScriptedRule circle3(QStringLiteral("4P03.03"), Type::Spelling, 2, at(2, {circle}));
    TScriptedRule line1(QStringLiteral("4P10.01"), Type::Resolution, 2, at(0, {line}));
    TScriptedRule line2(QStringLiteral("4P12.01"), Type::Resolution, 2, at(0, {line}));
    FourPartAnalysis analysis;
    analysis.runRules(fixture.map.get(), &fixture.settings, {&noteRule, &circle1, &circle2, &circle3, &line1, &line2});
    analysis.computeMarks(Scoring::Params());

    const QList<TNotationFeedbackItem> items = analysis.feedbackItems(QSet<int>(selection.cbegin(), selection.cend()));
    QList<int> kinds;
    QList<QList<qint32>> ids;
    QList<bool> dimmedFlags;
    for (const TNotationFeedbackItem &item : items) {
        kinds.append(item.itemType);
        ids.append(item.failureIds);
        dimmedFlags.append(item.drawFirst);
        // A dimmed mark, flagged by drawFirst, must have colour 44 of the skin table; the others
        // keep the colour of the mark handed to the rule.
        const QColor own = item.itemType == KindLineBetweenNotes ? line.color
                           : item.itemType == KindNoteColor     ? note.color
                                                                : circle.color;
        QCOMPARE(item.color, item.drawFirst ? TSkinning::color(44) : own);
    }
    // Lines first, then the coloured note, then one circle for the three failures; equal
    // marks keep the order of their failures (the latest of a chord first).
    QCOMPARE(kinds, QList<int>({KindLineBetweenNotes, KindLineBetweenNotes, KindNoteColor, KindFilledCircleAbove}));
    QCOMPARE(ids, QList<QList<qint32>>({{6}, {5}, {1}, {4, 3, 2}}));
    QCOMPARE(dimmedFlags, dimmed);
}

// Creates a QCoreApplication only, so nothing in these tests may need a window.
QTEST_GUILESS_MAIN(tst_FourPartAnalysisFeedback)
#include "tst_four_part_analysis_feedback.moc"
