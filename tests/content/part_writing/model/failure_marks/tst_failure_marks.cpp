/*
 * Checks the functions that turn notes and chords into feedback marks, from the fields of a mark
 * to its effect on a drawn score. One small score is built at the start and shared by the slots,
 * together with the ScoreMap that the makers use to turn note pointers into index addresses. Notes
 * are passed as a flat list that the line makers read two at a time. The last test covers the sort
 * order of marks and needs no score.
 */
#include "../part_writing_scores.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "notation/feedback/notation_feedback_mark.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TPartWriting;
using namespace TNotationFeedbackKindNS;
using namespace TNotationLineStyleNS;
using namespace TNotationFeedbackEndsNS;

class tst_FailureMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void makers_data();
    void makers();
    void pairLists_data();
    void pairLists();
    void chordMark();
    void marksDrawOnTheScore();
    void markOrder();

private:
    void buildScore();

    // Declared before the map, so it is destroyed after it; the map is built from a bare pointer
    // to this score. The note pointers below also point into it and are valid only while it lives.
    std::unique_ptr<TNotationScore> score;
    std::unique_ptr<ScoreMap> map;
    // Soprano of beats 1 and 2, alto of beat 1, bass of beat 2.
    QList<TNotationNote *> notes;
};

namespace {

// Flattens an address into one text in the order part, measure, voice, event, note. The data rows
// can then state it literally, and a failed comparison prints both addresses.
QString address(const TNotationNoteIndexes &indexes)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(indexes.partIndex)
        .arg(indexes.measureIndex)
        .arg(indexes.voiceIndex)
        .arg(indexes.eventIndex)
        .arg(indexes.noteIndex);
}

} // namespace

void tst_FailureMarks::initTestCase()
{
    // The expected colours are read from the skin's colour table, so it is built before the marks
    // are made.
    TSkinning::buildColorTable(0);
    buildScore();
}

void tst_FailureMarks::buildScore()
{
    score = std::make_unique<TNotationScore>();
    // The score has two parts with two voices each, and two quarter notes per voice: soprano and
    // alto above, tenor and bass below.
    pwScoreSetUp(*score, 1, 2);
    pwVoiceSet(*score, 0, 0, 0, QStringLiteral("E6 D6"));
    pwVoiceSet(*score, 0, 1, 0, QStringLiteral("C6 B5"));
    pwVoiceSet(*score, 1, 0, 0, QStringLiteral("G5 G5"));
    pwVoiceSet(*score, 1, 1, 0, QStringLiteral("C4 G4"));
    pwLayOut(*score);
    map = std::make_unique<ScoreMap>(score.get());
    TNotationMeasure *upper = score->Part(0)->MeasureAt(0);
    TNotationMeasure *lower = score->Part(1)->MeasureAt(0);
    // The order matters to the tests: indexes 0 and 3 form the pair in makers, while pairLists
    // reads 0 with 1 and 2 with 3.
    notes = {upper->VoiceAt(0)->Event(0)->Note(0), upper->VoiceAt(0)->Event(1)->Note(0),
             upper->VoiceAt(1)->Event(0)->Note(0), lower->VoiceAt(1)->Event(1)->Note(0)};
}

void tst_FailureMarks::makers_data()
{
    // Selects the case in the switch of makers; a new row needs a case there, or it falls into the
    // default, the note colour.
    QTest::addColumn<int>("maker");
    QTest::addColumn<int>("kind");
    // The role is an index into the skin's colour table, not a colour value.
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("arrows");
    // Start and end address of the mark made from the pair (soprano beat 1, bass beat 2).
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    QTest::newRow("line") << 0 << int(KindLineBetweenNotes) << 54 << int(LineSolid) << int(EndsBoth) << "0 0 0 0 0"
                          << "1 0 1 1 0";
    QTest::newRow("dotted") << 1 << int(KindLineBetweenNotes) << 56 << int(LineDot) << int(EndsNone) << "0 0 0 0 0"
                            << "1 0 1 1 0";
    QTest::newRow("solid") << 2 << int(KindLineBetweenNotes) << 56 << int(LineSolid) << int(EndsNone) << "0 0 0 0 0"
                           << "1 0 1 1 0";
    QTest::newRow("labelled arrow") << 3 << int(KindLineBetweenNotes) << 57 << int(LineSolid) << int(EndsEndOnly)
                                    << "0 0 0 0 0" << "1 0 1 1 0";
    QTest::newRow("short line") << 4 << int(KindShortHorizLine) << 55 << int(LineDot) << int(EndsEndOnly)
                                << "0 0 0 0 0" << "1 0 1 1 0";
    // Same colour, style and arrow setting as the short line above, but start and end change
    // places. The arrow at the end therefore points to the first note of the pair.
    QTest::newRow("short line left swaps the ends")
        << 5 << int(KindShortHorizLineLeft) << 55 << int(LineDot) << int(EndsEndOnly) << "1 0 1 1 0" << "0 0 0 0 0";
    QTest::newRow("note colour") << 6 << int(KindNoteColor) << 54 << int(LineSolid) << int(EndsNone) << "0 0 0 0 0"
                                 << "0 0 0 0 0";
}

void tst_FailureMarks::makers()
{
    QFETCH(int, maker);
    QFETCH(int, kind);
    QFETCH(int, role);
    QFETCH(int, style);
    QFETCH(int, arrows);
    QFETCH(QString, start);
    QFETCH(QString, end);

    // The two notes differ in part, voice and event, so a mixed-up index shows in the address: 0 0
    // 0 0 0 against 1 0 1 1 0.
    const QList<TNotationNote *> pair{notes.at(0), notes.at(3)};
    QList<TNotationFeedbackItem> made;
    switch (maker) {
    // This maker returns a single mark, wrapped in a list to match the others.
    case 0: made = {makeLineItem(pair.at(0), pair.at(1), map.get())}; break;
    case 1: made = dottedLineItems(pair, map.get()); break;
    case 2: made = solidLineItems(pair, map.get()); break;
    case 3: made = labelledArrowLineItems(pair, map.get(), QStringLiteral("leap")); break;
    case 4: made = shortLineItems(pair, map.get()); break;
    case 5: made = shortLineLeftItems(pair, map.get()); break;
    default: made = makeNoteFeedbackItems({pair.at(0)}, map.get()); break;
    }
    // Stops the test before first() is called on an empty list.
    QCOMPARE(made.size(), 1);
    const TNotationFeedbackItem &item = made.first();
    QCOMPARE(int(item.itemType), kind);
    QCOMPARE(item.color, TSkinning::color(role));
    QCOMPARE(int(item.lineType), style);
    QCOMPARE(int(item.arrowsType), arrows);
    QCOMPARE(item.thickness, 2);
    QCOMPARE(address(item.start), start);
    QCOMPARE(address(item.end), end);
    // Just the labelled arrow carries a text; the other makers leave the annotation empty.
    QCOMPARE(item.annotation, maker == 3 ? QStringLiteral("leap") : QString());
}

void tst_FailureMarks::pairLists_data()
{
    QTest::addColumn<int>("noteCount");
    QTest::addColumn<int>("markCount");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one note") << 1 << 0;
    // Pairs are complete or not made at all: three notes give one mark, and a single note gives
    // none, without an error.
    QTest::newRow("a trailing note is dropped") << 3 << 1;
    QTest::newRow("two pairs") << 4 << 2;
}

void tst_FailureMarks::pairLists()
{
    QFETCH(int, noteCount);
    QFETCH(int, markCount);
    // Takes the first noteCount notes; with 0 the list is empty and the makers must cope with it.
    const QList<TNotationNote *> pairs = notes.mid(0, noteCount);
    QCOMPARE(dottedLineItems(pairs, map.get()).size(), markCount);
    QCOMPARE(shortLineLeftItems(pairs, map.get()).size(), markCount);
    const QList<TNotationFeedbackItem> labelled = labelledArrowLineItems(pairs, map.get(), QStringLiteral("x"));
    QCOMPARE(labelled.size(), markCount);
    for (const TNotationFeedbackItem &item : labelled)
        QCOMPARE(item.annotation, QStringLiteral("x"));
    if (markCount == 2) {
        // The second pair is (alto beat 1, bass beat 2).
        QCOMPARE(address(labelled.at(1).start), QStringLiteral("0 0 1 0 0"));
        QCOMPARE(address(labelled.at(1).end), QStringLiteral("1 0 1 1 0"));
    }
    // Colour marks are made per note and not per pair, so three notes give three marks here but
    // one line.
    QCOMPARE(makeNoteFeedbackItems(pairs, map.get()).size(), noteCount);
}

void tst_FailureMarks::chordMark()
{
    Chord chord;
    chord.map = map.get();
    // The division of beat 2.
    chord.division = score->System(0)->BarAt(0)->DivisionAt(kQuarterTicks);
    // A missing division would otherwise be handed to the maker inside the chord.
    QVERIFY(chord.division);
    const QList<TNotationFeedbackItem> made = makeChordFeedbackItem(chord, QStringLiteral("V"));
    QCOMPARE(made.size(), 1);
    QCOMPARE(int(made.first().itemType), int(KindFilledCircleAbove));
    QCOMPARE(made.first().color, TSkinning::color(54));
    QCOMPARE(made.first().annotation, QStringLiteral("V"));
    // The mark is anchored to the top voice of the first part, at its second event, since the
    // division lies one quarter after the start of the bar.
    QCOMPARE(address(made.first().start), QStringLiteral("0 0 0 1 0"));
}

void tst_FailureMarks::marksDrawOnTheScore()
{
    // Three kinds of mark go into one list, and the checks below find them by position: colour at
    // 0, line at 1, circle at 2.
    QList<TNotationFeedbackItem> marks = makeNoteFeedbackItems({notes.at(2)}, map.get());
    marks.append(shortLineLeftItems({notes.at(0), notes.at(1)}, map.get()));
    Chord chord;
    chord.map = map.get();
    chord.division = score->System(0)->BarAt(0)->DivisionAt(0);
    marks.append(makeChordFeedbackItem(chord, QStringLiteral("I")));
    // The marks are handed over first, then the score is laid out again, and the marks are applied
    // last. The checks on colour, pen and label measure read the outcome of these calls.
    score->FeedbackItemsSet(marks);
    score->Relayout();
    score->FeedbackAttachmentsApply();
    score->FeedbackApply();
    QCOMPARE(score->feedbackItems.size(), 3);
    const TNotationFeedbackMark &coloured = score->feedbackItems.at(0);
    // The cast to the base class gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(coloured.markedSymbol, static_cast<TNotationSymbol *>(notes.at(2)));
    // A colour mark changes the note itself instead of drawing something beside it.
    QCOMPARE(notes.at(2)->color, TSkinning::color(54));
    const TNotationFeedbackMark &line = score->feedbackItems.at(1);
    QVERIFY(line.applied);
    QCOMPARE(line.penStyle, int(Qt::DotLine));
    const TNotationFeedbackMark &circle = score->feedbackItems.at(2);
    QCOMPARE(circle.labelMeasure, score->Part(0)->MeasureAt(0));
    // The score is shared, so the marks are taken off again before another slot uses it.
    score->FeedbackItemsSet({});
}

void tst_FailureMarks::markOrder()
{
    TNotationFeedbackItem colour;
    colour.itemType = KindNoteColor;
    TNotationFeedbackItem line;
    line.end.eventIndex = 1;
    TNotationFeedbackItem laterLine = line;
    laterLine.end.eventIndex = 2;
    // The kind is weighed before the end: a line sorts ahead of a colour mark although its end
    // event, 1, was moved on.
    QVERIFY(line < colour);
    // Between two lines with the same start, the earlier end goes first, here event 1 before event
    // 2.
    QVERIFY(line < laterLine);
    QVERIFY(!(laterLine < line));
    // The two colour marks differ in their end alone. Neither sorts before the other, so an
    // ordered container would treat them as equal.
    TNotationFeedbackItem otherColour = colour;
    otherColour.end.eventIndex = 5;
    // A coloured note has no end.
    QVERIFY(!(colour < otherColour) && !(otherColour < colour));
}

QTEST_MAIN(tst_FailureMarks)
#include "tst_failure_marks.moc"
