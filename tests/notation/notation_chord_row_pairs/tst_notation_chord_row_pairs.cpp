/*
 * Checks how chord widgets from two neighbouring rows are paired by bar and offset, and how the
 * second row is then merged into the first. Each test fills a score, hands its chord widgets to
 * Build with the number of the first row, and reads the pairs back. SecondRowMerge works on the
 * pairs of the last Build and changes both them and the score, so the merge tests look at the
 * widgets, the pairs and the places left in the score.
 */
#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/score/notation_score_chords_row_pairs.h"

#include <QtTest/QtTest>

using namespace TNotationBarWidgetTypeNS;

// Qt Test runs the private slots as tests; a slot whose name ends in _data only supplies rows for
// the slot it is named after.
class tst_NotationChordRowPairs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void build();
    void buildGroupsOtherRows();
    void mergeMovesLoneSecond();
    void mergeFoldsIntoFirst_data();
    void mergeFoldsIntoFirst();
    void mergeLeavesLockedSecond();
};

namespace {

// Bars of 4/4 with chord rows 1 and 2 below (row 0 is a label row).
void pairScore(TNotationScore &score)
{
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    // Each index equals the number of rows already there, so the rows have to be inserted in this
    // order.
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 2, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
}

TNotationBarChord *chordAdd(TNotationScore &score, int bar, int offset, int row)
{
    // The cast gives null for a widget of another class, and callers use the result unchecked, so
    // the type passed here must be one that creates a TNotationBarChord.
    return dynamic_cast<TNotationBarChord *>(widgetAdd(score, bar, offset, false, row, bwtChordSymbol));
}

// The chords below the staves in bar, then offset order.
QList<TNotationBarWidget *> chordWidgets(TNotationScore &score)
{
    // Build is given base-class pointers, and a QList of derived pointers does not convert to one,
    // hence the copy.
    QList<TNotationBarWidget *> widgets;
    for (TNotationBarChord *chord : score.BarChordList(false, -1))
        widgets.append(chord);
    return widgets;
}

} // namespace

void tst_NotationChordRowPairs::build()
{
    TNotationScore score;
    pairScore(score);
    TNotationBarChord *w0 = chordAdd(score, 0, 0, 1);
    TNotationBarChord *w1 = chordAdd(score, 0, 0, 2);
    TNotationBarChord *w2 = chordAdd(score, 0, 4800, 2);
    TNotationChordRowPairs pairs(4);
    // The 1 names the first row, which makes row 2 the second: w0 and w1 share offset 0 and form
    // one pair, while w2 stands alone at 4800.
    pairs.Build(chordWidgets(score), 1);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs.at(0).first, w0);
    QCOMPARE(pairs.at(0).second, w1);
    QCOMPARE(pairs.at(0).barIndex, 0);
    QCOMPARE(pairs.at(0).offset, 0);
    QVERIFY(!pairs.at(1).first);
    QCOMPARE(pairs.at(1).second, w2);
    QCOMPARE(pairs.at(1).offset, 4800);
    // Building again starts afresh; no widgets give no pairs.
    pairs.Build({}, 1);
    QVERIFY(pairs.isEmpty());
}

void tst_NotationChordRowPairs::buildGroupsOtherRows()
{
    TNotationScore score;
    pairScore(score);
    score.RowInsert(false, 3, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    // Same offset in another bar is another group; a widget of row 3 makes a pair of its
    // own with neither place filled.
    TNotationBarChord *a = chordAdd(score, 0, 2400, 1);
    // This chord shares bar 0 and offset 2400 with a, so it joins that group without adding a pair
    // or filling a place.
    chordAdd(score, 0, 2400, 3);
    chordAdd(score, 1, 0, 3);
    TNotationBarChord *b = chordAdd(score, 1, 2400, 2);
    TNotationChordRowPairs pairs;
    pairs.Build(chordWidgets(score), 1);
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(pairs.at(0).first, a);
    QVERIFY(!pairs.at(0).second);
    QVERIFY(!pairs.at(1).first && !pairs.at(1).second);
    QCOMPARE(pairs.at(1).barIndex, 1);
    QCOMPARE(pairs.at(2).second, b);
    QCOMPARE(pairs.at(2).barIndex, 1);
}

void tst_NotationChordRowPairs::mergeMovesLoneSecond()
{
    TNotationScore score;
    pairScore(score);
    chordAdd(score, 0, 0, 1)->EditableSet(true);
    chordAdd(score, 0, 0, 2);
    TNotationBarChord *w2 = chordAdd(score, 0, 4800, 2);
    w2->EditableSet(true);
    TNotationChordRowPairs pairs;
    pairs.Build(chordWidgets(score), 1);
    // Row 1 is empty at 4800, so w2 itself moves from row 2 to row 1, and its pair keeps index 1.
    pairs.SecondRowMerge(score, 1);
    QCOMPARE(w2->row, 1);
    QCOMPARE(pairs.at(1).first, w2);
    QVERIFY(!pairs.at(1).second);
    QCOMPARE(score.BarAt(0)->WidgetFind(4800, false, 1), w2);
    QVERIFY(!score.BarAt(0)->WidgetFind(4800, false, 2));
}

void tst_NotationChordRowPairs::mergeFoldsIntoFirst_data()
{
    QTest::addColumn<bool>("firstEditable");
    QTest::addColumn<bool>("firstKeyEditable");
    QTest::addColumn<bool>("secondEditable");
    QTest::addColumn<bool>("secondKeyEditable");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("keyEditable");
    // In these rows an expected flag is set when either chord had it, and one of the second
    // chord's two flags is enough for the merge to happen.
    QTest::newRow("second editable") << false << false << true << false << true << false;
    QTest::newRow("second key editable") << false << false << false << true << false << true;
    QTest::newRow("first keeps its flags") << true << true << true << false << true << true;
}

void tst_NotationChordRowPairs::mergeFoldsIntoFirst()
{
    QFETCH(bool, firstEditable);
    QFETCH(bool, firstKeyEditable);
    QFETCH(bool, secondEditable);
    QFETCH(bool, secondKeyEditable);
    QFETCH(bool, editable);
    QFETCH(bool, keyEditable);
    TNotationScore score;
    pairScore(score);
    TNotationBarChord *w0 = chordAdd(score, 0, 0, 1);
    w0->EditableSet(firstEditable);
    w0->figureKeyEditable = firstKeyEditable;
    TNotationBarChord *w1 = chordAdd(score, 0, 0, 2);
    w1->EditableSet(secondEditable);
    w1->figureKeyEditable = secondKeyEditable;
    TNotationChordRowPairs pairs;
    pairs.Build(chordWidgets(score), 1);
    pairs.SecondRowMerge(score, 1);
    QCOMPARE(w0->editable, editable);
    QCOMPARE(w0->figureKeyEditable, keyEditable);
    QCOMPARE(pairs.at(0).first, w0);
    QVERIFY(!pairs.at(0).second);
    // One place remains, in row 1: the second chord has left the score, so w1 must not be used
    // from here on.
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{0, 0, false, 1})});
}

void tst_NotationChordRowPairs::mergeLeavesLockedSecond()
{
    TNotationScore score;
    pairScore(score);
    TNotationBarChord *w0 = chordAdd(score, 0, 0, 1);
    TNotationBarChord *w1 = chordAdd(score, 0, 0, 2);
    TNotationBarChord *w2 = chordAdd(score, 1, 0, 2);
    TNotationChordRowPairs pairs;
    pairs.Build(chordWidgets(score), 1);
    // No flag was set on these chords, so neither a paired second (w1) nor a lone one (w2) may
    // move, and three widgets remain.
    pairs.SecondRowMerge(score, 1);
    QCOMPARE(pairs.at(0).second, w1);
    QCOMPARE(pairs.at(1).second, w2);
    QVERIFY(!pairs.at(1).first);
    QCOMPARE(w1->row, 2);
    QCOMPARE(w2->row, 2);
    QVERIFY(!w0->editable);
    QCOMPARE(widgetPlaces(score).size(), 3);
}

QTEST_MAIN(tst_NotationChordRowPairs)
#include "tst_notation_chord_row_pairs.moc"
