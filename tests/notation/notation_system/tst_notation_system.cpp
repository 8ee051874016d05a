#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_clef.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>

#include <memory>

namespace {

// A bar that notes when it is drawn.
class TRecordingBar : public TNotationBar
{
public:
    TRecordingBar(int id, QStringList *log)
        : mId(id)
        , mLog(log)
    {
    }

    void BackgroundDraw(TCanvas *, int, int) override { mLog->append(QStringLiteral("b%1").arg(mId)); }
    void Draw(TCanvas *, int, int) override { mLog->append(QStringLiteral("d%1").arg(mId)); }

private:
    int mId;
    QStringList *mLog;
};

class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        lines.append(QLine(x1, y1, x2, y2));
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }
    void TextItemDraw(int dx, int dy, const TNotationTextItem &item, const QColor &colour) override
    {
        labels.append(item.text);
        labelColours.append(colour);
        TCanvasQt::TextItemDraw(dx, dy, item, colour);
    }

    QList<QLine> lines;
    QStringList labels;
    QList<QColor> labelColours;
};

// Parts and bars made directly: every bar has one measure per part, a fixed width and
// a staff that asks for the given room above and below.
struct TSystemFixture
{
    TSystemFixture(int partCount, const QList<int> &barWidths, int above = 40, int below = 40)
    {
        for (int j = 0; j < partCount; ++j) {
            auto *part = new TNotationPart;
            part->partName = QStringLiteral("Part %1").arg(j + 1);
            part->nameLabel.text = part->partName;
            part->nameLabel.x = 0;
            parts.Append(part);
        }
        for (int i = 0; i < barWidths.size(); ++i) {
            auto *bar = new TRecordingBar(i, &log);
            bar->bounds = TNotationRect(0, -20, barWidths.at(i), 21);
            for (int j = 0; j < partCount; ++j) {
                TNotationMeasure *measure = parts.Part(j)->Measure(i);
                measure->minimumAbove = above;
                measure->minimumBelow = below;
                measure->spaceAboveExtra = 0;
                measure->spaceBelowExtra = 0;
                measure->width = barWidths.at(i);
                measure->BoundsUpdate(false);
                bar->Append(measure);
            }
            bars.append(bar);
        }
    }
    ~TSystemFixture()
    {
        system.reset();
        qDeleteAll(bars);
    }

    void Fill()
    {
        for (TNotationBar *bar : std::as_const(bars))
            system->BarAppend(bar);
    }

    QStringList log;
    TNotationPartList parts;
    QList<TNotationBar *> bars;
    std::unique_ptr<TNotationSystem> system = std::make_unique<TNotationSystem>();
};

} // namespace

class tst_NotationSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void barsAreLinkedAndUnlinked();
    void deletingSystemLeavesBarsAlive();
    void deletingBarLeavesSystem();
    void emptySystemBuildsNothing();
    void stavesStackDownwards();
    void barsRunAlongTheLine();
    void partNamesAndBraces_data();
    void partNamesAndBraces();
    void bracedPairSharesOneName();
    void highlightedPartNameInPartColour();
    void labelWidgetFollowsItsStaff();
    void drawVisibleClips_data();
    void drawVisibleClips();
    void drawsNamesAndSystemLine();
    void cursorFindsBarByX();
    void cursorStaysWithEditedWidget();
};

void tst_NotationSystem::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationSystem::barsAreLinkedAndUnlinked()
{
    TSystemFixture f(1, {100, 100, 100});
    TNotationSystem &system = *f.system;
    QVERIFY(!system.LastBar());
    QCOMPARE(system.BarAppend(f.bars.at(0)), 0);
    QCOMPARE(system.BarAppend(f.bars.at(2)), 1);
    system.BarInsert(1, f.bars.at(1));
    QCOMPARE(system.BarCount(), 3);
    QCOMPARE(system.BarAt(1), f.bars.at(1));
    QCOMPARE(system.LastBar(), f.bars.at(2));
    for (TNotationBar *bar : std::as_const(f.bars))
        QCOMPARE(bar->System(), &system);

    // Appending a bar that is already here moves it rather than listing it twice.
    system.BarAppend(f.bars.at(0));
    QCOMPARE(system.BarCount(), 3);
    QCOMPARE(system.LastBar(), f.bars.at(0));

    system.BarRemove(nullptr);
    QCOMPARE(system.BarCount(), 3);
    system.BarRemove(f.bars.at(1));
    QCOMPARE(system.BarCount(), 2);
    QCOMPARE(system.IndexOf(f.bars.at(1)), -1);
    QVERIFY(!f.bars.at(1)->System());

    // A bar of another line is neither taken nor unlinked from it.
    TNotationSystem other;
    other.BarAppend(f.bars.at(1));
    system.BarRemove(f.bars.at(1));
    QCOMPARE(f.bars.at(1)->System(), &other);
    QCOMPARE(other.BarCount(), 1);
}

void tst_NotationSystem::deletingSystemLeavesBarsAlive()
{
    TSystemFixture f(2, {100, 100});
    f.Fill();
    f.system.reset();
    for (TNotationBar *bar : std::as_const(f.bars)) {
        QVERIFY(!bar->System());
        QCOMPARE(bar->MeasureCount(), 2);
    }
}

void tst_NotationSystem::deletingBarLeavesSystem()
{
    TSystemFixture f(1, {100, 100, 100});
    f.Fill();
    delete f.bars.takeAt(1);
    QCOMPARE(f.system->BarCount(), 2);
    QCOMPARE(f.system->BarAt(1), f.bars.at(1));
}

void tst_NotationSystem::emptySystemBuildsNothing()
{
    TSystemFixture f(2, {});
    TNotationSystem &system = *f.system;
    system.systemLineDraw = true;
    system.bracesDraw = true;
    f.parts.Part(0)->hasBrace = true;
    system.Layout(nullptr, f.parts, 30, 0, 0);
    QCOMPARE(system.StaffCount(), 0);
    QVERIFY(!system.braces);
    QCOMPARE(system.systemLine.a, 0);
    QCOMPARE(system.systemLine.c, 0);
    QCOMPARE(system.Bottom(), 0);
}

void tst_NotationSystem::stavesStackDownwards()
{
    // Part 1 asks for 30 above and 25 below its middle line, part 2 for 40 and 40. A
    // measure reaches one unit past its bottom, so part 1 spans -30..26: its middle line
    // is 30 below the system's top, part 2's 26 + 40 further down.
    TSystemFixture f(2, {100, 120}, 40, 40);
    for (int i = 0; i < 2; ++i) {
        TNotationMeasure *measure = f.parts.Part(0)->MeasureAt(i);
        measure->minimumAbove = 30;
        measure->minimumBelow = 25;
        measure->BoundsUpdate(false);
    }
    f.Fill();
    TNotationSystem &system = *f.system;
    system.systemLineDraw = true;
    system.Layout(nullptr, f.parts, 30, 0, 0);

    QCOMPARE(system.StaffCount(), 2);
    QCOMPARE(system.Staff(0)->y, 30);
    QCOMPARE(system.Staff(1)->y, 96);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(system.Staff(0)->MeasureAt(i)->y, 30);
        QCOMPARE(system.Staff(1)->MeasureAt(i)->y, 96);
        // Every measure of a staff keeps the staff's common extent.
        QCOMPARE(system.Staff(0)->MeasureAt(i)->bounds.y1, -30);
        QCOMPARE(system.Staff(0)->MeasureAt(i)->bounds.y2, 26);
    }
    // The system line and the bar lines run from the top line of the upper staff to the
    // bottom line of the lower one.
    QCOMPARE(system.systemLine.a, 29);
    QCOMPARE(system.systemLine.b, 30 - 20);
    QCOMPARE(system.systemLine.c, 96 + 21);
    for (TNotationBar *bar : std::as_const(f.bars)) {
        int top = 0;
        int bottom = 0;
        bar->BarLineExtent(top, bottom);
        QCOMPARE(top, 10);
        QCOMPARE(bottom, 117);
    }
    QCOMPARE(system.Top(), 0);
    QCOMPARE(system.Bottom(), 96 + 41);
    system.y = 500;
    QCOMPARE(system.Top(), 500);
    QCOMPARE(system.Bottom(), 500 + 96 + 41);
    // The bounds take in both staves.
    QCOMPARE(system.bounds.y1, 0);
    QCOMPARE(system.bounds.y2, 96 + 41);
}

void tst_NotationSystem::barsRunAlongTheLine()
{
    TSystemFixture f(1, {100, 120, 80});
    f.Fill();
    f.bars.at(1)->x = 999;
    TNotationSystem &system = *f.system;
    system.Layout(nullptr, f.parts, 25, 0, 0);
    QCOMPARE(f.bars.at(0)->x, 25);
    QCOMPARE(f.bars.at(1)->x, 125);
    QCOMPARE(f.bars.at(2)->x, 245);
    // The staff starts its measures at the indent and ends after the last.
    QCOMPARE(system.Staff(0)->measuresX, 25);
    QCOMPARE(system.Staff(0)->bounds.x2, 25 + 300);
}

void tst_NotationSystem::partNamesAndBraces_data()
{
    QTest::addColumn<bool>("lineDraw");
    QTest::addColumn<bool>("bracesDraw");
    QTest::addColumn<bool>("braced");
    QTest::addColumn<int>("labelX");
    QTest::addColumn<bool>("braces");

    // Indent 100, names 50 wide: the system line at 99, the braces 20 left of it.
    QTest::newRow("names only") << false << false << false << 50 << false;
    QTest::newRow("system line") << true << false << false << 49 << false;
    QTest::newRow("braces asked for, none braced") << true << true << false << 49 << false;
    QTest::newRow("braces") << true << true << true << 29 << true;
    QTest::newRow("braced part, braces not drawn") << true << false << true << 49 << false;
}

void tst_NotationSystem::partNamesAndBraces()
{
    QFETCH(bool, lineDraw);
    QFETCH(bool, bracesDraw);
    QFETCH(bool, braced);
    QFETCH(int, labelX);
    QFETCH(bool, braces);

    TSystemFixture f(2, {100});
    f.parts.Part(0)->hasBrace = braced;
    f.Fill();
    TNotationSystem &system = *f.system;
    system.systemLineDraw = lineDraw;
    system.bracesDraw = bracesDraw;
    system.partNamesDraw = true;
    system.Layout(nullptr, f.parts, 100, 0, 50);

    QCOMPARE(system.labelX, labelX);
    QCOMPARE(bool(system.braces), braces);
    if (braces)
        QCOMPARE(system.braces->x, 79);
    for (int j = 0; j < 2; ++j) {
        QCOMPARE(system.Staff(j)->labelX, labelX);
        QCOMPARE(system.Staff(j)->measuresX, 100);
    }
    // The name stands 6 units left of the name column.
    QCOMPARE(system.Staff(0)->label.text, QStringLiteral("Part 1"));
    QCOMPARE(system.Staff(0)->label.x, labelX - 6);
    QCOMPARE(system.Staff(0)->braced, braced && bracesDraw);

    // Without names the staves carry no label.
    TSystemFixture plain(2, {100});
    plain.Fill();
    plain.system->Layout(nullptr, plain.parts, 100, 0, 50);
    QVERIFY(plain.system->Staff(0)->label.text.isEmpty());
}

void tst_NotationSystem::bracedPairSharesOneName()
{
    TSystemFixture f(3, {100});
    f.parts.Part(0)->hasBrace = true;
    f.parts.Part(1)->hasBrace = true;
    f.Fill();
    TNotationSystem &system = *f.system;
    system.bracesDraw = true;
    system.partNamesDraw = true;
    system.Layout(nullptr, f.parts, 100, 0, 50);

    QVERIFY(system.braces);
    const TNotationStaff *first = system.Staff(0);
    const TNotationStaff *second = system.Staff(1);
    QCOMPARE(first->label.text, QStringLiteral("Part 1"));
    QVERIFY(second->label.text.isEmpty());
    QCOMPARE(system.Staff(2)->label.text, QStringLiteral("Part 3"));
    // Half way between the two staves of the pair (relative to the first).
    QCOMPARE(first->label.y, (second->y - first->y) / 2);
    QCOMPARE(system.Staff(2)->label.y, 0);
    // The braces see the staves where their middle lines are.
    QCOMPARE(system.braces->staves.size(), 3);
    QCOMPARE(system.braces->staves.at(1).y, second->y);
    QVERIFY(system.braces->staves.at(0).braced);
    QVERIFY(!system.braces->staves.at(2).braced);
}

void tst_NotationSystem::highlightedPartNameInPartColour()
{
    TSystemFixture f(2, {100});
    f.parts.Part(0)->highlighted = true;
    f.parts.Part(0)->color = Qt::red;
    f.parts.Part(1)->partNameColor = Qt::blue;
    f.parts.Part(1)->backgroundColor = Qt::yellow;
    f.Fill();
    f.system->partNamesDraw = true;
    f.system->Layout(nullptr, f.parts, 100, 0, 50);
    QCOMPARE(f.system->Staff(0)->labelColor, QColor(Qt::red));
    QCOMPARE(f.system->Staff(1)->labelColor, QColor(Qt::blue));
    QCOMPARE(f.system->Staff(1)->backgroundColor, QColor(Qt::yellow));
}

void tst_NotationSystem::labelWidgetFollowsItsStaff()
{
    TSystemFixture f(2, {100});
    QLabel button(QStringLiteral("Part 2 settings"));
    f.parts.Part(1)->labelButton = &button;
    f.Fill();
    TNotationScore score;
    score.scaleFactor = 1.0;
    score.zoom = 200;
    f.system->Layout(&score, f.parts, 100, 0, 50);
    const TNotationStaff *staff = f.system->Staff(1);
    QCOMPARE(staff->labelWidget.data(), &button);
    QVERIFY(!f.system->Staff(0)->labelWidget);
    // At twice the size: the name column's left edge, and the staff's middle line at the
    // button's middle.
    QCOMPARE(button.x(), 2 * staff->labelX);
    QCOMPARE(button.y(), 2 * staff->y - button.minimumSizeHint().height() / 2);
}

void tst_NotationSystem::drawVisibleClips_data()
{
    QTest::addColumn<int>("clipLeft");
    QTest::addColumn<int>("clipRight");
    QTest::addColumn<QStringList>("expected");

    // Five bars 100 wide from x 0 (the third spans 200..300).
    QTest::newRow("from inside the third bar") << 250 << 320 << QStringList{"b1", "b2", "b3", "d1", "d2", "d3"};
    QTest::newRow("from the first bar") << 50 << 150 << QStringList{"b0", "b1", "d0", "d1"};
    QTest::newRow("everything") << -1000 << 1000
                                << QStringList{"b0", "b1", "b2", "b3", "b4", "d0", "d1", "d2", "d3", "d4"};
    QTest::newRow("right of the line") << 600 << 900 << QStringList{};
}

void tst_NotationSystem::drawVisibleClips()
{
    QFETCH(int, clipLeft);
    QFETCH(int, clipRight);
    QFETCH(QStringList, expected);

    TSystemFixture f(1, {100, 100, 100, 100, 100});
    f.Fill();
    f.system->Layout(nullptr, f.parts, 0, 0, 0);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);
    f.system->DrawVisible(&canvas, 0, 0, clipLeft, clipRight);
    QCOMPARE(f.log, expected);

    // The clip is in the coordinates of the drawing: a system drawn 100 further right
    // shows one bar less at the same clip.
    if (clipLeft == 250) {
        f.log.clear();
        f.system->DrawVisible(&canvas, 100, 0, clipLeft, clipRight);
        QCOMPARE(f.log, (QStringList{"b0", "b1", "b2", "d0", "d1", "d2"}));
    }
}

void tst_NotationSystem::drawsNamesAndSystemLine()
{
    TSystemFixture f(2, {100});
    f.Fill();
    TNotationSystem &system = *f.system;
    system.systemLineDraw = true;
    system.partNamesDraw = true;
    system.Layout(nullptr, f.parts, 60, 0, 40);
    system.x = 5;
    system.y = 7;

    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);
    system.DrawVisible(&canvas, 0, 0, 0, 300);
    QCOMPARE(canvas.labels, (QStringList{"Part 1", "Part 2"}));
    QCOMPARE(canvas.lines.size(), 1);
    const QLine line = canvas.lines.at(0);
    QCOMPARE(line.x1(), 5 + 59);
    QCOMPARE(line.y1(), 7 + system.Staff(0)->y - 20);
    QCOMPARE(line.y2(), 7 + system.Staff(1)->y + 21);

    // Names switched off for this line: no labels, the line stays.
    system.partNamesDraw = false;
    canvas.labels.clear();
    canvas.lines.clear();
    system.DrawVisible(&canvas, 0, 0, 0, 300);
    QVERIFY(canvas.labels.isEmpty());
    QCOMPARE(canvas.lines.size(), 1);
}

void tst_NotationSystem::cursorFindsBarByX()
{
    TSystemFixture f(1, {100, 100, 100});
    f.Fill();
    f.system->Layout(nullptr, f.parts, 20, 0, 0);
    f.system->x = 10;
    TNotationSymbolRefList scoreBars;
    // The score's bar list, with a bar of another line before these.
    TSystemFixture before(1, {50});
    scoreBars.Append(before.bars.at(0));
    for (TNotationBar *bar : std::as_const(f.bars))
        scoreBars.Append(bar);

    TNotationCursor cursor;
    // 10 (system) + 20 (indent) + 150 lies in the second bar.
    f.system->CursorLocate(180, 30, cursor, scoreBars);
    QCOMPARE(cursor.bar, f.bars.at(1));
    QCOMPARE(cursor.barInSystem, 1);
    QCOMPARE(cursor.barIndex, 2);

    // Right of the last bar nothing changes.
    TNotationCursor outside;
    outside.barInSystem = 7;
    f.system->CursorLocate(10 + 20 + 300 + 5, 30, outside, scoreBars);
    QVERIFY(!outside.bar);
    QCOMPARE(outside.barInSystem, 7);
}

void tst_NotationSystem::cursorStaysWithEditedWidget()
{
    // While a bar widget is edited the pointer belongs to the widget's bar: its index in
    // this line, or -1 when the bar lies on another line.
    TSystemFixture f(1, {100, 100, 100});
    f.system->BarAppend(f.bars.at(1));
    f.system->BarAppend(f.bars.at(2));
    f.system->Layout(nullptr, f.parts, 0, 1, 0);
    TNotationSymbolRefList scoreBars;
    for (TNotationBar *bar : std::as_const(f.bars))
        scoreBars.Append(bar);
    TNotationBarWidget widget(TNotationBarWidgetTypeNS::bwtLabel);

    TNotationCursor cursor;
    cursor.barWidget = &widget;
    widget.barIndex = 2;
    // The point lies over the first bar of the line; the widget's bar wins.
    f.system->CursorLocate(10, 0, cursor, scoreBars);
    QCOMPARE(cursor.barInSystem, 1);

    widget.barIndex = 0;
    f.system->CursorLocate(10, 0, cursor, scoreBars);
    QCOMPARE(cursor.barInSystem, -1);
}

QTEST_MAIN(tst_NotationSystem)
#include "tst_notation_system.moc"
