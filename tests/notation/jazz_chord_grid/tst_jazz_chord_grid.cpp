/*
 * Checks which index and value answerClicked carries when a TJazzChordGrid is clicked, and when it
 * stays silent. The Grid fixture fills a score, places frames on the grid's inner widget and
 * connects their clicked signal to frameClicked(). The tests then click a frame, emit its signal,
 * or click a note head in the score. Both roads must report the same pair: the frame's position in
 * the grid's list and its integer value, here 100 more than the position.
 */
#include "../notation_edit_eraser/edit_tool_fixture.h"

#include "notation/controls/jazz_chord_frame.h"
#include "notation/controls/jazz_chord_grid.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The answer grid: frames in the order of the first voice's events, clicked directly or
// through the score.

namespace {

// A grid over two bars of four quarters with one frame per event, chord numbers 100 up;
// the frame of the fourth event is disabled.
struct Grid
{
    explicit Grid(int frameCount = 8)
    {
        notationFill(grid, {{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")}});
        for (int i = 0; i < frameCount; ++i) {
            // The inner widget is the parent and deletes the frame with itself.
            auto *frame = new TJazzChordFrame(grid.InnerWidget());
            frame->setIntValue(100 + i);
            frame->setChord(QStringLiteral("C|Maj!7"));
            frame->setGeometry(i * 60, 0, 50, 24);
            frame->setEnabled(i != 3);
            frame->show();
            QObject::connect(frame, &TLabelWidget::clicked, &grid, &TJazzChordGrid::frameClicked);
            // The position in this list is the index an answer reports, so frames have to be
            // appended in event order.
            grid.frames.append(frame);
        }
    }

    // The cast is unchecked: the list may hold nothing but TJazzChordFrame objects, and n must be
    // below the frame count.
    TJazzChordFrame *frame(int n) const { return static_cast<TJazzChordFrame *>(grid.frames.at(n).data()); }

    // A click on the score at the head of an event of part 0, voice 0.
    void clickEvent(int bar, int event)
    {
        // The head position comes in score units and has to be converted to pixels before it can
        // serve as a mouse position.
        const QPoint units = headPoint(grid, 0, bar, 0, event);
        const QPoint pixels(grid.UnitsToPixels(units.x()), grid.UnitsToPixels(units.y()));
        QTest::mouseMove(grid.InnerWidget(), pixels);
        QTest::mouseClick(grid.InnerWidget(), Qt::LeftButton, Qt::NoModifier, pixels);
    }

    TJazzChordGrid grid;
};

} // namespace

class tst_JazzChordGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void labels();
    void frameClicks();
    void scoreClicks_data();
    void scoreClicks();
    void noFramesNoAnswer();
};

void tst_JazzChordGrid::initTestCase()
{
    TSkinning::buildColorTable(2);
}

void tst_JazzChordGrid::labels()
{
    TJazzChordGrid grid;
    QCOMPARE(grid.correctLabel()->text(), QStringLiteral("Correct:"));
    QCOMPARE(grid.answerLabel()->text(), QStringLiteral("Your answer:"));
    QCOMPARE(grid.correctLabel()->parentWidget(), grid.InnerWidget());
    // Both labels take the wider of the two text widths, so they come out the same size.
    QCOMPARE(grid.labelWidth(), qMax(grid.correctLabel()->sizeHint().width(), grid.answerLabel()->sizeHint().width()));
    // The height is cut to whole pixels: 24 at scale 1, 30 at scale 1.25.
    const QSize size(grid.labelWidth(), int(24 * dpiScaleForDevice(&grid)));
    QCOMPARE(grid.correctLabel()->size(), size);
    QCOMPARE(grid.answerLabel()->size(), size);
    QVERIFY(grid.correctLabel()->font().bold());
}

void tst_JazzChordGrid::frameClicks()
{
    Grid fixture;
    QSignalSpy answers(&fixture.grid, &TJazzChordGrid::answerClicked);
    QTest::mouseClick(fixture.frame(2), Qt::LeftButton);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last(), (QList<QVariant>{2, 102}));
    // A disabled frame reports nothing, even when its signal reaches the grid.
    Q_EMIT fixture.frame(3)->clicked();
    // Emitting the signal directly goes past Qt's own blocking of mouse input to disabled widgets,
    // so it is the grid that has to turn this frame away.
    QCOMPARE(answers.count(), 1);
    // A frame the grid does not list reports nothing.
    TJazzChordFrame stranger;
    // Connected just like the fixture's frames but never appended to the list, so no index exists
    // for it.
    QObject::connect(&stranger, &TLabelWidget::clicked, &fixture.grid, &TJazzChordGrid::frameClicked);
    Q_EMIT stranger.clicked();
    QCOMPARE(answers.count(), 1);
}

void tst_JazzChordGrid::scoreClicks_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("index");
    QTest::newRow("first event") << 0 << 0 << 0;
    QTest::newRow("later event of the first bar") << 0 << 2 << 2;
    // An index of -1 marks a row that expects no answer.
    QTest::newRow("disabled frame") << 0 << 3 << -1;
    // Four events in bar 0 plus event 1 of bar 1 give index 5, and so the value 105.
    QTest::newRow("second bar counts the first") << 1 << 1 << 5;
    QTest::newRow("last event") << 1 << 3 << 7;
}

void tst_JazzChordGrid::scoreClicks()
{
    QFETCH(int, bar);
    QFETCH(int, event);
    QFETCH(int, index);
    Grid fixture;
    QSignalSpy answers(&fixture.grid, &TJazzChordGrid::answerClicked);
    fixture.clickEvent(bar, event);
    if (index < 0) {
        QCOMPARE(answers.count(), 0);
        // Leaves before last(), which must not be called on an empty spy.
        return;
    }
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last(), (QList<QVariant>{index, 100 + index}));
}

void tst_JazzChordGrid::noFramesNoAnswer()
{
    Grid fixture(0);
    QSignalSpy answers(&fixture.grid, &TJazzChordGrid::answerClicked);
    // The score still has its eight events, so these clicks meet events 1 and 6 while the frame
    // list is empty. The grid must not index into it.
    fixture.clickEvent(0, 1);
    fixture.clickEvent(1, 2);
    QCOMPARE(answers.count(), 0);
}

QTEST_MAIN(tst_JazzChordGrid)
#include "tst_jazz_chord_grid.moc"
