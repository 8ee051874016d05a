/*
 * Places feedback marks on a small score and checks their geometry, the changes they make to
 * notes, labels and widgets, and what they draw. Most tests build the score with laidOutScore(),
 * describe a mark with item(), and let placed() hand it over and apply it. Expected positions come
 * from placeOf(), which adds up the layout offsets independently of the mark. Drawing is checked
 * in two ways: RecordingCanvas keeps the calls, and the red ink helpers look at the pixels. The
 * score has to be laid out before placeOf() is used, and a mark pointer from placed() is good only
 * until the item list is replaced.
 */
#include "../notation_feedback_item/note_address.h"
#include "../notation_voice/voice_text.h"
#include "red_ink.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/feedback/notation_feedback_mark.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace TNotationFeedbackKindNS;

// Lets note addresses be used as test data columns through addColumn and QFETCH.
Q_DECLARE_METATYPE(TNotationNoteIndexes)

// Feedback marks placed on a laid-out score: where each kind puts its line, label or
// colour, what removing it gives back, and what the two drawing passes draw.
class tst_NotationFeedbackMark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void penStyles_data();
    void penStyles();
    void lineBetweenNotesRunsFromTheEarlierNote_data();
    void lineBetweenNotesRunsFromTheEarlierNote();
    void lineWithinAChordRunsFromTheLowerHead();
    void unresolvedMarksStayUnapplied_data();
    void unresolvedMarksStayUnapplied();
    void noteColorIsAppliedOnceAndGivenBack();
    void noteColorDrawsTheHeadInItsColour();
    void shortLinesReachTowardsTheNeighbourColumn_data();
    void shortLinesReachTowardsTheNeighbourColumn();
    void shortLinesWithoutColumnsAreTwentyLong();
    void circleAboveFillsOneLabel();
    void circleAboveFollowsItsMeasure();
    void firstLayoutPlacesEveryKind();
    void labelColorEscapesTheAnnotation();
    void labelColorLeavesOtherWidgetsAlone();
    void drawsInItsOwnPassOnly();
    void arrowheadsTurnWithTheLine_data();
    void arrowheadsTurnWithTheLine();
    void scoreListKeepsItemsAndDetaches();
};

namespace {

// Free space left of and above the score origin in the test images. The painter is translated by
// it, and the same value goes to redNear(), so that score coordinates find their pixels.
constexpr int Margin = 40;

// Bar 0: C E G B quarters; bar 1: D F quarters and a half A; bar 2: a whole C.
std::unique_ptr<TNotationScore> laidOutScore()
{
    auto score = std::make_unique<TNotationScore>();
    score->viewportWidth = 2000;
    score->viewportHeight = 600;
    // Columns well apart, so that short lines have room between the notes.
    score->minimumEventSpacing = 10;
    TNotationPart *part = score->PartAdd(-1);
    voiceFromText(*part->Measure(0)->Voice(0), QStringLiteral("4=C 4=E 4=G 4=B"));
    voiceFromText(*part->Measure(1)->Voice(0), QStringLiteral("4=D 4=F 2=A"));
    voiceFromText(*part->Measure(2)->Voice(0), QStringLiteral("1=C"));
    // Gives the events their columns and the heads their positions. placeOf() follows
    // event->division without a check, so it depends on this call.
    score->Relayout();
    return score;
}

// Without an end the item keeps a default address, which is enough for kinds that mark a single
// note. The kind is an int so that data rows can pass it straight on.
TNotationFeedbackItem item(int kind, const TNotationNoteIndexes &start, const TNotationNoteIndexes &end = {})
{
    TNotationFeedbackItem feedback;
    feedback.itemType = TNotationFeedbackKindNS::TNotationFeedbackKind(kind);
    feedback.start = start;
    feedback.end = end;
    // Pure red (255, 0, 0) passes inkIsRed(), while black notation and the white background do
    // not, so red pixels can only come from a mark.
    feedback.color = QColor(Qt::red);
    return feedback;
}

// Where a note stands in score coordinates: the origin of its event (system, bar, the
// event's column, the event) and the staff's y, as the drawing puts them.
struct NotePlace
{
    // These pointers are borrowed from the score and must not outlive it.
    const TNotationNote *note = nullptr;
    const TNotationEvent *event = nullptr;
    const TNotationBar *bar = nullptr;
    int x = 0;
    int y = 0;
};

// The address must resolve: the references are followed without a check. The y is that of the
// staff, so callers still add head.y or an edge of the head rectangle to reach the note itself.
NotePlace placeOf(const TNotationScore &score, const TNotationNoteIndexes &indexes)
{
    const TNotationNoteRefs refs = score.NoteIndexesResolve(indexes);
    NotePlace place;
    place.note = refs.note;
    place.event = refs.event;
    place.bar = refs.bar;
    // Each x is relative to its container, so all four are summed. With a system at 10, a bar at
    // 200, a column at 50 and an event at 3, the note stands at 263.
    place.x = refs.system->x + refs.bar->x + refs.event->division->x + refs.event->x;
    place.y = refs.system->y + refs.staff->y;
    return place;
}

// The mark after the score's layout, applied both ways as the layout does.
TNotationFeedbackMark *placed(TNotationScore &score, const TNotationFeedbackItem &feedback)
{
    // Replaces the whole list, so a mark pointer from an earlier call must not be used after this
    // one.
    score.FeedbackItemsSet({feedback});
    // This step serves the marks that attach something to the score, circles and label texts;
    // FeedbackApply() below serves the note colours. Both are called so that one helper fits every
    // kind.
    score.FeedbackAttachmentsApply();
    score.FeedbackApply();
    return &score.feedbackItems.at(0);
}

// White has a green and blue of 255 and so never counts as red ink. With the margin of 40, score
// points up to x = 1159 and y = 259 fall inside the image.
QImage blank()
{
    QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Line and arrowhead calls, passed on to the painter.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        lines.append({x1, y1, x2, y2, width, penStyle});
        // Read before the call is passed on, so it shows the state the mark had set for this very
        // line. The entry has the same index as the one in lines.
        antialiasedLines.append(IsAntialiased());
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }
    void GlyphRotatedDraw(int x, int y, const QColor &colour, double angle, double shift) override
    {
        // Keeps position, angle and shift in this order; the arrowhead test compares whole entries
        // against lists built the same way.
        arrows.append({double(x), double(y), angle, shift});
        TCanvasQt::GlyphRotatedDraw(x, y, colour, angle, shift);
    }

    QList<QList<int>> lines;
    QList<bool> antialiasedLines;
    QList<QList<double>> arrows;
};

} // namespace

// The styles are plain ints so that rows can step outside the enum: 0 to 4 each have a pen, while
// 5 and -1 must fall back to a solid line instead of reading past a table.
void tst_NotationFeedbackMark::penStyles_data()
{
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("penStyle");
    QTest::newRow("solid") << 0 << int(Qt::SolidLine);
    QTest::newRow("dash") << 1 << int(Qt::DashLine);
    QTest::newRow("dot") << 2 << int(Qt::DotLine);
    QTest::newRow("dash dot") << 3 << int(Qt::DashDotLine);
    QTest::newRow("dash dot dot") << 4 << int(Qt::DashDotDotLine);
    QTest::newRow("beyond the table") << 5 << int(Qt::SolidLine);
    QTest::newRow("negative") << -1 << int(Qt::SolidLine);
}

void tst_NotationFeedbackMark::penStyles()
{
    QFETCH(int, lineStyle);
    QFETCH(int, penStyle);
    QCOMPARE(feedbackPenStyle(lineStyle), penStyle);
}

// In each row first is the earlier note. The test relies on that for the expected ends and swaps
// the two itself afterwards.
void tst_NotationFeedbackMark::lineBetweenNotesRunsFromTheEarlierNote_data()
{
    QTest::addColumn<TNotationNoteIndexes>("first");
    QTest::addColumn<TNotationNoteIndexes>("second");
    QTest::newRow("across the bar line") << at(0, 1) << at(1, 0);
    QTest::newRow("within a bar") << at(1, 0) << at(1, 2);
    QTest::newRow("over two bar lines") << at(0, 3) << at(2, 0);
}

void tst_NotationFeedbackMark::lineBetweenNotesRunsFromTheEarlierNote()
{
    QFETCH(TNotationNoteIndexes, first);
    QFETCH(TNotationNoteIndexes, second);
    auto score = laidOutScore();
    TNotationFeedbackItem feedback = item(KindLineBetweenNotes, first, second);
    feedback.lineType = TNotationLineStyleNS::LineDash;
    const TNotationFeedbackMark *mark = placed(*score, feedback);
    QVERIFY(mark->applied);
    QCOMPARE(mark->penStyle, int(Qt::DashLine));

    // From 6 right of the earlier note to 6 left of the later one, at their heads.
    const NotePlace a = placeOf(*score, first);
    const NotePlace b = placeOf(*score, second);
    // The line starts beyond the note's right edge and not at its origin. With a.x = 100 and a
    // right edge of 7, x1 is 113, which leaves the 6 free between note and line.
    QCOMPARE(mark->x1, a.x + a.note->RightEdge() + 6);
    QCOMPARE(mark->y1, a.y + a.note->head.y);
    QCOMPARE(mark->x2, b.x + b.note->LeftEdge() - 6);
    QCOMPARE(mark->y2, b.y + b.note->head.y);
    QVERIFY(mark->x1 < mark->x2);

    // The same item given the other way round draws the same line.
    const QList<int> forwards = {mark->x1, mark->y1, mark->x2, mark->y2};
    // This replaces the list that mark points into, which is why the coordinates were copied to
    // forwards first. The new item has no dash style, so only the coordinates are compared.
    const TNotationFeedbackMark *reversed = placed(*score, item(KindLineBetweenNotes, second, first));
    QVERIFY(reversed->applied);
    QCOMPARE((QList<int>{reversed->x1, reversed->y1, reversed->x2, reversed->y2}), forwards);
}

void tst_NotationFeedbackMark::lineWithinAChordRunsFromTheLowerHead()
{
    auto score = laidOutScore();
    // A G above the E of bar 0 makes a chord; the mark names the upper note first.
    score->Part(0)->MeasureAt(0)->VoiceAt(0)->Event(1)->notes.NoteAdd(4 * 5 + 2, 5, false, false);
    // The added note changes the chord, so the score is laid out again before the mark and the
    // checks read head positions.
    score->Relayout();
    const TNotationFeedbackMark *mark = placed(*score, item(KindLineBetweenNotes, at(0, 1, 1), at(0, 1, 0)));
    QVERIFY(mark->applied);
    const NotePlace chord = placeOf(*score, at(0, 1));
    const TNotationEvent *event = chord.event;
    const TNotationNote *lower = event->NoteAt(0);
    const TNotationNote *upper = event->NoteAt(1);
    // The y axis points down, so the lower note has the larger y. This confirms that index 0 is
    // the lower head before the line's direction is judged by it.
    QVERIFY(lower->head.y > upper->head.y);
    // Inside a chord there is no horizontal gap to bridge, so the line runs between the heads:
    // from 5 above the lower head's y1 edge to 5 below the upper head's y2 edge, at the x of each
    // head. The 6 used between separate notes plays no part.
    QCOMPARE(mark->x1, chord.x + lower->head.x);
    QCOMPARE(mark->y1, chord.y + lower->head.rect.y1 - 5);
    QCOMPARE(mark->x2, chord.x + upper->head.x);
    QCOMPARE(mark->y2, chord.y + upper->head.rect.y2 + 5);
}

// Every row misses the score at one level: part, voice, measure, event or note. The score has one
// part with measures 0 to 2, and measure 2 holds a single event, so at(2, 1) and at(3, 0) both
// lead nowhere. For the first two rows only one of the line's two notes is missing.
void tst_NotationFeedbackMark::unresolvedMarksStayUnapplied_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<TNotationNoteIndexes>("start");
    QTest::addColumn<TNotationNoteIndexes>("end");
    QTest::newRow("line to a bar the score lacks") << int(KindLineBetweenNotes) << at(0, 0) << at(5, 0);
    QTest::newRow("line from a note the chord lacks") << int(KindLineBetweenNotes) << at(0, 0, 1) << at(1, 0);
    QTest::newRow("colour of an event the voice lacks") << int(KindNoteColor) << at(2, 1) << at(0, 0);
    QTest::newRow("short line in another part") << int(KindShortHorizLine) << TNotationNoteIndexes{1, 0, 0, 0, 0}
                                                << at(0, 0);
    QTest::newRow("short line left in voice 2") << int(KindShortHorizLineLeft) << TNotationNoteIndexes{0, 0, 1, 0, 0}
                                                << at(0, 0);
    QTest::newRow("circle above a measure the part lacks") << int(KindFilledCircleAbove) << at(3, 0) << at(0, 0);
    QTest::newRow("label under an event the voice lacks") << int(KindLabelColor) << at(2, 4) << at(0, 0);
}

void tst_NotationFeedbackMark::unresolvedMarksStayUnapplied()
{
    QFETCH(int, kind);
    QFETCH(TNotationNoteIndexes, start);
    QFETCH(TNotationNoteIndexes, end);
    auto score = laidOutScore();
    const TNotationFeedbackMark *mark = placed(*score, item(kind, start, end));
    QVERIFY(!mark->applied);
    // A label mark makes its own row below the staff, so the address has to be resolved before
    // that row is inserted. A mark that fails must not leave an empty row behind.
    QCOMPARE(score->RowCount(false), 0);
    QImage image = blank();
    {
        QPainter painter(&image);
        painter.translate(Margin, Margin);
        TCanvasQt canvas(&painter);
        // These items leave drawFirst at its default, so this is the pass in which a placed line
        // would show.
        score->FeedbackDraw(&canvas, false);
    }
    QCOMPARE(redCount(image), 0);
}

void tst_NotationFeedbackMark::noteColorIsAppliedOnceAndGivenBack()
{
    auto score = laidOutScore();
    // The pointer is read again after the relayout below, so the test also depends on a layout
    // keeping the note objects.
    TNotationNote *note = score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(1)->NoteAt(0);
    const QColor before = note->color;
    QVERIFY(!note->highlighted);

    TNotationFeedbackMark *mark = placed(*score, item(KindNoteColor, at(1, 1)));
    QVERIFY(mark->applied);
    QVERIFY(note->highlighted);
    QCOMPARE(note->color, QColor(Qt::red));
    // A second application keeps what the first saved.
    mark->Apply(*score);
    // By now the note is already red. Saving its colour again would store red as the original, and
    // detaching could no longer give back what was there before.
    QCOMPARE(mark->savedColor, before);
    // A relayout keeps the colour.
    score->Relayout();
    QCOMPARE(note->color, QColor(Qt::red));

    // Detaching undoes the effect on the note but keeps the item in the list, which is why the
    // count stays at 1 and FeedbackApply() can place it again further down.
    score->FeedbackItemsDetach();
    QCOMPARE(score->FeedbackItemsCount(), 1);
    QVERIFY(!note->highlighted);
    QCOMPARE(note->color, before);

    // A note highlighted before keeps its highlight afterwards.
    note->HighlightSet(true, true, Qt::blue, nullptr);
    // Applies the detached item a second time. It has to save afresh now, blue and highlighted,
    // and not reuse the values from the first round.
    score->FeedbackApply();
    QCOMPARE(note->color, QColor(Qt::red));
    // Setting an empty list must undo the old marks before dropping them, since the saved colour
    // goes with them.
    score->FeedbackItemsSet({});
    QVERIFY(note->highlighted);
    QCOMPARE(note->color, QColor(Qt::blue));
}

void tst_NotationFeedbackMark::noteColorDrawsTheHeadInItsColour()
{
    auto score = laidOutScore();
    placed(*score, item(KindNoteColor, at(0, 2)));
    QImage image = blank();
    {
        QPainter painter(&image);
        painter.translate(Margin, Margin);
        TCanvasQt canvas(&painter);
        // The system is drawn and not the feedback list: a coloured note is painted by the
        // ordinary notation drawing, from the colour the mark put on it.
        score->System(0)->DrawVisible(&canvas, 0, 0, -Margin, image.width());
    }
    const NotePlace g = placeOf(*score, at(0, 2));
    const TNotationRect head = g.note->head.rect;
    // G is a quarter note, so its head is filled and the middle of the rectangle holds ink. A half
    // note's open head could be white there.
    QVERIFY(redNear(image, Margin, g.x + (head.x1 + head.x2) / 2, g.y + (head.y1 + head.y2) / 2));
    // Only that head: the other heads stay black.
    const NotePlace e = placeOf(*score, at(0, 1));
    const TNotationRect other = e.note->head.rect;
    QVERIFY(!redNear(image, Margin, e.x + (other.x1 + other.x2) / 2, e.y + (other.y1 + other.y2) / 2));
}

void tst_NotationFeedbackMark::shortLinesReachTowardsTheNeighbourColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("to the right") << int(KindShortHorizLine);
    QTest::newRow("to the left") << int(KindShortHorizLineLeft);
}

void tst_NotationFeedbackMark::shortLinesReachTowardsTheNeighbourColumn()
{
    QFETCH(int, kind);
    auto score = laidOutScore();
    TNotationFeedbackItem feedback = item(kind, at(0, 1));
    // A style outside the known range, which the mark must turn into a solid pen without failing.
    feedback.lineType = TNotationLineStyleNS::TNotationLineStyle(7);
    const TNotationFeedbackMark *mark = placed(*score, feedback);
    QVERIFY(mark->applied);
    QCOMPARE(mark->penStyle, int(Qt::SolidLine));
    const NotePlace e = placeOf(*score, at(0, 1));
    QCOMPARE(mark->y1, e.y + e.note->head.y);
    QCOMPARE(mark->y2, mark->y1);
    const int systemX = score->System(0)->x;
    if (kind == KindShortHorizLine) {
        // Three quarters of the way from 6 right of the note to 6 short of the next column.
        const TNotationDivision *next = e.bar->DivisionAfterOffset(e.event->offset);
        QVERIFY(next);
        // The target is the near edge of the next column, its x less its extent to the left, and
        // then 6 more to stay clear of it.
        const int target = systemX + e.bar->x + next->x - next->LeftExtent() - 6;
        QCOMPARE(mark->x1, e.x + e.note->RightEdge() + 6);
        // Integer arithmetic, multiplied before it is divided. With x1 = 100 and a target of 140,
        // x2 is 100 + 40 * 75 / 100 = 130.
        QCOMPARE(mark->x2, mark->x1 + (target - mark->x1) * 75 / 100);
        QVERIFY(mark->x2 > mark->x1);
        // It stays clear of the G that follows.
        const NotePlace g = placeOf(*score, at(0, 2));
        QVERIFY(mark->x2 < g.x + g.note->LeftEdge());
    } else {
        // Three quarters of the way from 6 left of the note to 6 beyond the column before.
        const TNotationDivision *previous = e.bar->DivisionBeforeOffset(e.event->offset);
        QVERIFY(previous);
        const int target = systemX + e.bar->x + previous->x + previous->RightExtent() + 6;
        // For the line to the left x2 is the end at the note and x1 the far one, so x1 stays the
        // smaller for both kinds.
        QCOMPARE(mark->x2, e.x + e.note->LeftEdge() - 6);
        // The distance is negative here and the division rounds towards zero. With x2 = 200 and a
        // target of 150, x1 is 200 + (-3750 / 100) = 163.
        QCOMPARE(mark->x1, mark->x2 + (target - mark->x2) * 75 / 100);
        QVERIFY(mark->x1 < mark->x2);
        // It stays clear of the C before.
        const NotePlace c = placeOf(*score, at(0, 0));
        QVERIFY(mark->x1 > c.x + c.note->RightEdge());
    }
}

void tst_NotationFeedbackMark::shortLinesWithoutColumnsAreTwentyLong()
{
    // A score that was never laid out has no columns to reach towards.
    TNotationScore score;
    voiceFromText(*score.PartAdd(-1)->Measure(0)->Voice(0), QStringLiteral("2=C 2=E"));
    score.PartsMeasuresEqualize();
    // The last event is used for the line to the right and the first for the line to the left, so
    // neither has a neighbour in its direction.
    const TNotationFeedbackMark *right = placed(score, item(KindShortHorizLine, at(0, 1)));
    QVERIFY(right->applied);
    QCOMPARE(right->x2 - right->x1, 20);
    const TNotationFeedbackMark *left = placed(score, item(KindShortHorizLineLeft, at(0, 0)));
    QVERIFY(left->applied);
    QCOMPARE(left->x2 - left->x1, 20);
}

void tst_NotationFeedbackMark::circleAboveFillsOneLabel()
{
    auto score = laidOutScore();
    TNotationFeedbackItem feedback = item(KindFilledCircleAbove, at(1, 2));
    feedback.color = QColor(Qt::darkGreen);
    score->FeedbackItemsSet({feedback});
    // The layout places attachments itself, so the explicit call after it is already a repeat and
    // must not add a second dot.
    score->Relayout();
    score->FeedbackAttachmentsApply();
    TNotationFeedbackMark *mark = &score->feedbackItems.at(0);
    TNotationMeasure *measure = score->Part(0)->MeasureAt(1);
    QVERIFY(mark->applied);
    QCOMPARE(mark->labelMeasure, measure);
    TNotationMeasureLabel *label = mark->label;
    QVERIFY(label);
    // The label above the third event (A) of bar 1.
    QCOMPARE(measure->labels[0].labels.size(), 3);
    // Labels are found by event index, so a dot on event 2 needs three entries, of which the first
    // two only fill the places before it.
    QCOMPARE(measure->labels[0].labels.at(2), label);
    QCOMPARE(label->text, QStringLiteral("\u25CF"));
    QCOMPARE(int(label->align), 0x44);
    QCOMPARE(label->size, 15);
    QCOMPARE(label->colour, QColor(Qt::darkGreen));

    // Applying again keeps the one label.
    mark->AttachmentsApply(*score);
    QCOMPARE(mark->label, label);
    QCOMPARE(measure->labels[0].labels.size(), 3);

    // Removing takes the dot away with the labels it needed.
    score->FeedbackItemsDetach();
    // Detaching keeps the item in the list, so mark can still be read here. Its label pointer has
    // to be cleared because the label itself is gone.
    QVERIFY(!mark->applied);
    QVERIFY(!mark->label);
    QVERIFY(measure->labels[0].labels.isEmpty());
}

void tst_NotationFeedbackMark::circleAboveFollowsItsMeasure()
{
    auto score = laidOutScore();
    TNotationFeedbackMark *mark = placed(*score, item(KindFilledCircleAbove, at(1, 0)));
    QVERIFY(mark->applied);
    TNotationMeasure *first = score->Part(0)->MeasureAt(1);
    QCOMPARE(first->labels[0].labels.size(), 1);

    // The address now names bar 0: the dot goes there and leaves bar 1.
    mark->start = at(0, 0);
    // The start no longer tells where the old dot sits, so the mark has to go by the measure it
    // remembers in labelMeasure to take it away.
    mark->AttachmentsApply(*score);
    QVERIFY(mark->applied);
    QCOMPARE(mark->labelMeasure, score->Part(0)->MeasureAt(0));
    QVERIFY(first->labels[0].labels.isEmpty());

    // An address that leads nowhere takes the dot away.
    mark->start = at(7, 0);
    // Measure 7 does not exist. The old dot must go even though no new one can be placed, or it
    // would stay on bar 0 with no mark applied.
    mark->AttachmentsApply(*score);
    QVERIFY(!mark->applied);
    QVERIFY(score->Part(0)->MeasureAt(0)->labels[0].labels.isEmpty());
}

void tst_NotationFeedbackMark::firstLayoutPlacesEveryKind()
{
    // Marks handed to a score before it was ever laid out: the layout places them all.
    TNotationScore score;
    score.viewportWidth = 2000;
    score.minimumEventSpacing = 10;
    voiceFromText(*score.PartAdd(-1)->Measure(0)->Voice(0), QStringLiteral("4=C 4=E 4=G 4=B"));
    score.FeedbackItemsSet({item(KindLineBetweenNotes, at(0, 0), at(0, 3)), item(KindNoteColor, at(0, 1)),
                            item(KindShortHorizLine, at(0, 1)), item(KindShortHorizLineLeft, at(0, 2)),
                            item(KindFilledCircleAbove, at(0, 2))});
    // Neither apply function is called here, so whatever is applied afterwards was placed by the
    // layout alone.
    score.Relayout();
    // The index is the failure message and tells the kind by its place in the list above: 3, for
    // example, is the short line to the left.
    for (int i = 0; i < score.FeedbackItemsCount(); ++i)
        QVERIFY2(score.feedbackItems.at(i).applied, qPrintable(QString::number(i)));
}

void tst_NotationFeedbackMark::labelColorEscapesTheAnnotation()
{
    auto score = laidOutScore();
    // The mark needs the label widget class; a build without it must not pass quietly.
    QVERIFY2(std::unique_ptr<TNotationBarWidget>(barWidgetCreate(TNotationBarWidgetTypeNS::bwtLabel)),
             "no label widget class in this build");
    TNotationFeedbackItem feedback = item(KindLabelColor, at(1, 1));
    feedback.color = QColor(0x12, 0xab, 0xef);
    // Holds angle brackets, an ampersand and quotes, each of which would change the label's rich
    // text if it were copied in as it is.
    feedback.annotation = QStringLiteral("5ths <i>&</i> \"8ves\"");
    const TNotationFeedbackMark *mark = placed(*score, feedback);
    QVERIFY(mark->applied);

    // A label row below the staff was made for it.
    QCOMPARE(score->RowCount(false), 1);
    QCOMPARE(score->Row(false, 0).widgetType, TNotationBarWidgetTypeNS::bwtLabel);
    QCOMPARE(score->Row(false, 0).height, 20);
    QCOMPARE(score->Row(false, 0).minWidth, 20);
    QCOMPARE(score->Row(false, 0).noteAlign, int(TNotationAlignNS::AlignCenter));

    // The label is looked up by the offset of its event. A quarter is 2400 long, so the second
    // quarter of bar 1 starts at 2400, in row 0 below the staff.
    const TNotationBarWidget *label = score->BarAt(1)->WidgetFind(2400, false, 0);
    QVERIFY(label);
    QCOMPARE(label->WidgetType(), int(TNotationBarWidgetTypeNS::bwtLabel));
    // The annotation's markup is text, not markup.
    QCOMPARE(label->Text(), QStringLiteral("<font color=\"#12abef\"><b>5ths &lt;i&gt;&amp;&lt;/i&gt; "
                                          "&quot;8ves&quot;</b></font>"));

    // A second mark at the same place takes the same label and row.
    TNotationFeedbackItem second = item(KindLabelColor, at(1, 1));
    second.annotation = QStringLiteral("x");
    score->FeedbackItemsAdd({second});
    score->FeedbackAttachmentsApply();
    QCOMPARE(score->RowCount(false), 1);
    QCOMPARE(score->BarAt(1)->WidgetCount(), 1);
    // The marks are applied in list order and write to the same label, so the later one's text and
    // colour remain.
    QCOMPARE(label->Text(), QStringLiteral("<font color=\"#ff0000\"><b>x</b></font>"));
    // Removing the marks leaves the label.
    score->FeedbackItemsSet({});
    QCOMPARE(score->BarAt(1)->WidgetCount(), 1);
}

void tst_NotationFeedbackMark::labelColorLeavesOtherWidgetsAlone()
{
    auto score = laidOutScore();
    // The label row below holds a chord symbol at the event's offset.
    score->RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLabel, 20, 20, TNotationAlignNS::AlignCenter);
    auto *chord = new TNotationBarWidget(TNotationBarWidgetTypeNS::bwtChordSymbol);
    // Two quarters of 2400, the offset of event 2. The mark below therefore finds this place taken
    // by a widget that is not a label.
    chord->offset = 4800;
    chord->above = false;
    chord->row = 0;
    score->BarAt(0)->WidgetInsert(chord);
    TNotationFeedbackItem feedback = item(KindLabelColor, at(0, 2));
    feedback.annotation = QStringLiteral("no");
    const TNotationFeedbackMark *mark = placed(*score, feedback);
    // The mark gives up in that case: it neither writes its annotation into the chord symbol nor
    // makes another row or widget beside it.
    QVERIFY(!mark->applied);
    QCOMPARE(score->RowCount(false), 1);
    QCOMPARE(score->BarAt(0)->WidgetCount(), 1);
    QVERIFY(chord->Text().isEmpty());
}

void tst_NotationFeedbackMark::drawsInItsOwnPassOnly()
{
    auto score = laidOutScore();
    TNotationFeedbackItem line = item(KindLineBetweenNotes, at(0, 0), at(1, 2));
    // Moves the line to the pass that is called with true. The pass with false comes first in the
    // test, so that the image is still known to be empty when it is checked.
    line.drawFirst = true;
    line.thickness = 3;
    const TNotationFeedbackMark *mark = placed(*score, line);
    QVERIFY(mark->applied);
    QImage image = blank();
    {
        QPainter painter(&image);
        painter.translate(Margin, Margin);
        RecordingCanvas canvas(&painter);
        score->FeedbackDraw(&canvas, false);
        QVERIFY(canvas.lines.isEmpty());
        QCOMPARE(redCount(image), 0);
        score->FeedbackDraw(&canvas, true);
        QCOMPARE(canvas.lines.size(), 1);
        QCOMPARE(canvas.lines.at(0), (QList<int>{mark->x1, mark->y1, mark->x2, mark->y2, 3, int(Qt::SolidLine)}));
        // The line slopes from C down to A: drawn smoothly, the canvas state given back.
        QVERIFY(mark->y1 != mark->y2);
        QVERIFY(canvas.antialiasedLines.at(0));
        QVERIFY(!canvas.IsAntialiased());
        QVERIFY(canvas.arrows.isEmpty());
    }
    QVERIFY(redNear(image, Margin, (mark->x1 + mark->x2) / 2, (mark->y1 + mark->y2) / 2));
    // One pixel inside each end, so that the check does not hang on how the pen finishes the line.
    QVERIFY(redNear(image, Margin, mark->x1 + 1, mark->y1));
    QVERIFY(redNear(image, Margin, mark->x2 - 1, mark->y2));

    // Short lines are drawn too; colours and labels have nothing to draw.
    score->FeedbackItemsSet({item(KindShortHorizLine, at(0, 1)), item(KindNoteColor, at(0, 0)),
                             item(KindFilledCircleAbove, at(0, 0))});
    // No layout follows the new list, so its marks are applied by hand before drawing.
    score->FeedbackAttachmentsApply();
    score->FeedbackApply();
    QImage second = blank();
    QPainter painter(&second);
    RecordingCanvas canvas(&painter);
    score->FeedbackDraw(&canvas, false);
    // Three marks are applied but only the short line reaches the canvas; the colour shows in the
    // note and the circle in its measure label.
    QCOMPARE(canvas.lines.size(), 1);
    // A level line is drawn without antialiasing.
    QVERIFY(!canvas.antialiasedLines.at(0));
}

void tst_NotationFeedbackMark::arrowheadsTurnWithTheLine_data()
{
    QTest::addColumn<int>("ends");
    QTest::addColumn<bool>("level");
    QTest::addColumn<int>("arrows");
    QTest::newRow("level, both ends") << int(TNotationFeedbackEndsNS::EndsBoth) << true << 2;
    QTest::newRow("level, start only") << int(TNotationFeedbackEndsNS::EndsStartOnly) << true << 1;
    QTest::newRow("level, end only") << int(TNotationFeedbackEndsNS::EndsEndOnly) << true << 1;
    QTest::newRow("sloped, both ends") << int(TNotationFeedbackEndsNS::EndsBoth) << false << 2;
    QTest::newRow("no arrows") << int(TNotationFeedbackEndsNS::EndsNone) << false << 0;
}

void tst_NotationFeedbackMark::arrowheadsTurnWithTheLine()
{
    QFETCH(int, ends);
    QFETCH(bool, level);
    QFETCH(int, arrows);
    auto score = laidOutScore();
    // From C of bar 0 to C of bar 2 (level) or to A of bar 1 (rising).
    TNotationFeedbackItem line = item(KindLineBetweenNotes, at(0, 0), level ? at(2, 0) : at(1, 2));
    line.arrowsType = TNotationFeedbackEndsNS::TNotationFeedbackEnds(ends);
    const TNotationFeedbackMark *mark = placed(*score, line);
    // Confirms that the chosen notes give the slope the row is meant to test, before any angle is
    // judged.
    QCOMPARE(mark->y1 == mark->y2, level);
    QImage image = blank();
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);
    score->FeedbackDraw(&canvas, false);
    QCOMPARE(canvas.arrows.size(), arrows);
    // Without arrows there is no entry to compare, and constLast() further down needs a list that
    // is not empty.
    if (arrows == 0)
        return;
    // The angle is in degrees with y pointing down. From (100, 80) to (200, 60) it is atan2(-20,
    // 100), about -11.3.
    const double slope = level ? 0.0 : qRadiansToDegrees(std::atan2(double(mark->y2 - mark->y1), double(mark->x2 - mark->x1)));
    // The start's head points back along the line, the end's forwards.
    const QList<double> start = {double(mark->x1), double(mark->y1), slope, 0.0};
    // The end's head is turned half a circle, in the direction that keeps the angle within -180 to
    // 180: -11.3 becomes 168.7, and a level line gives 180.
    const QList<double> end = {double(mark->x2), double(mark->y2), slope > 0 ? slope - 180 : slope + 180, 0.5};
    if (ends == TNotationFeedbackEndsNS::EndsStartOnly) {
        QCOMPARE(canvas.arrows.at(0), start);
    } else if (ends == TNotationFeedbackEndsNS::EndsEndOnly) {
        QCOMPARE(canvas.arrows.at(0), end);
    } else {
        // With both ends the start's head is drawn first, so the order of the calls is part of the
        // check.
        QCOMPARE(canvas.arrows.at(0), start);
        QCOMPARE(canvas.arrows.at(1), end);
    }
    if (level) {
        // The last head belongs to the end of the line unless only the start has one.
        QCOMPARE(canvas.arrows.constLast().at(2), ends == TNotationFeedbackEndsNS::EndsStartOnly ? 0.0 : 180.0);
    } else {
        // Rising on the page means y falls: the angle is negative and the end's head turns
        // the other way round.
        QVERIFY(slope < 0);
        QCOMPARE(canvas.arrows.constLast().at(2), slope + 180);
    }
}

void tst_NotationFeedbackMark::scoreListKeepsItemsAndDetaches()
{
    auto score = laidOutScore();
    TNotationFeedbackItem colour = item(KindNoteColor, at(0, 0));
    colour.id = QStringLiteral("c");
    // This and the next fields have no effect on a coloured note, but they must still come back
    // unchanged from FeedbackItemsGet().
    colour.failureIds = {3, 4};
    colour.annotation = QStringLiteral("a");
    colour.lineBend = 5;
    colour.thickness = 1;
    TNotationFeedbackItem line = item(KindLineBetweenNotes, at(0, 0), at(0, 1));
    line.id = QStringLiteral("l");
    score->FeedbackItemsSet({colour});
    // Adding appends and keeps what is there, whereas setting replaces the list, so the colour
    // stays at index 0 and the line follows at 1.
    score->FeedbackItemsAdd({line});
    QCOMPARE(score->FeedbackItemsCount(), 2);
    const TNotationFeedbackItemList items = score->FeedbackItemsGet();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).id, QStringLiteral("c"));
    QCOMPARE(items.at(0).failureIds, (QList<qint32>{3, 4}));
    QCOMPARE(items.at(0).annotation, QStringLiteral("a"));
    QCOMPARE(items.at(0).lineBend, 5);
    QCOMPARE(items.at(0).thickness, 1);
    QCOMPARE(items.at(0).color, QColor(Qt::red));
    QCOMPARE(items.at(1).end, at(0, 1));

    score->FeedbackAttachmentsApply();
    score->FeedbackApply();
    TNotationNote *note = score->Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0)->NoteAt(0);
    QVERIFY(note->highlighted);
    // Clearing the score detaches the marks and keeps them for the next content.
    score->Clear();
    // Only the items outlast the clearing. The note pointer fetched above belongs to the old
    // content and is not read again.
    QCOMPARE(score->FeedbackItemsCount(), 2);
    QVERIFY(!score->feedbackItems.at(0).applied);
    QVERIFY(!score->feedbackItems.at(1).applied);
}

// Starts a GUI application, which painting glyphs through QPainter depends on.
QTEST_MAIN(tst_NotationFeedbackMark)
#include "tst_notation_feedback_mark.moc"
