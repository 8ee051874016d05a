#include "../notation_edit_eraser/edit_tool_fixture.h"

#include "notation/canvas/canvas_qt.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/symbols/notation_colors.h"
#include "notation/system/notation_staff.h"
#include "widget/drill/tap_item.h"
#include "widget/skin/skinning.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>

// What the notation widget paints on its inner widget: the marks the score adds over the
// music land on the symbols they belong to, the view follows the play position, and a
// drill-sized score loaded from a file paints as engraved music (the picture is saved
// beside the test binary for a look).

namespace {

// Pixels within a small distance of the colour, as antialiased edges blend it.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// Dark enough for the black of the music, whatever grey its edges take.
bool dark(const QColor &colour)
{
    return qGray(colour.rgb()) < 96;
}

int darkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += dark(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

int countIn(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixelColor(x, y), colour) ? 1 : 0;
    return n;
}

// What the widget paints of its score now, over white.
QImage painted(TNotation &notation)
{
    QImage image(notation.InnerWidget()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    notation.InnerWidget()->render(&image);
    return image;
}

// A square around a point in score units, in pixels.
QRect around(const TNotation &notation, const QPoint &units, int half)
{
    const QPoint p(notation.UnitsToPixels(units.x()), notation.UnitsToPixels(units.y()));
    return QRect(p - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1));
}

// The top and bottom lines of a part's staff in bar n, in score units: the staff's
// position is its middle line, and the lines are a staff space (10 units) apart.
QPair<int, int> staffLines(const TNotation &notation, int n, int part)
{
    const TNotationSystem *system = notation.BarAt(n)->System();
    const TNotationStaff *staff = system->Staff(part);
    return {system->y + staff->y - 20, system->y + staff->y + 20};
}

int columnX(const TNotation &notation, int n, int offset)
{
    const TNotationBar *bar = notation.BarAt(n);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(offset, index);
    return bar->System()->x + bar->x + (column ? column->x : 0);
}

} // namespace

class tst_NotationWidgetPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void highlightsAndFeedbackColourTheirNotes_data();
    void highlightsAndFeedbackColourTheirNotes();
    void selectionFrameFollowsTheMouse();
    void playPositionLine();
    void playPositionScrollsIntoView();
    void tapMarks();
    void widgetPaintsWhatTheScoreDraws();
    void drillScoreScreenshot();
};

void tst_NotationWidgetPaint::initTestCase()
{
    TSkinning::buildColorTable(2);
}

void tst_NotationWidgetPaint::highlightsAndFeedbackColourTheirNotes_data()
{
    QTest::addColumn<bool>("feedback");
    QTest::newRow("highlight") << false;
    QTest::newRow("feedback note colour") << true;
}

void tst_NotationWidgetPaint::highlightsAndFeedbackColourTheirNotes()
{
    QFETCH(bool, feedback);
    TNotation notation;
    editableNotationFill(notation, {QStringLiteral("4=C 4=D 4=E 4=F")});
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    // A strong colour that nothing else in the picture has.
    QColor colour(0xC0, 0x00, 0xC0);
    if (feedback) {
        TNotationFeedbackItem item;
        item.itemType = TNotationFeedbackKindNS::KindNoteColor;
        item.start.eventIndex = 2;
        item.color = colour;
        notation.FeedbackItemsSet({item});
        notation.Relayout();
    } else {
        notation.highlightColor = colour;
        notation.HighlightToggleAt(0, 0, 0, 2);
    }
    const QImage image = painted(notation);
    const QRect marked = around(notation, headPoint(notation, 0, 0, 0, 2), 4);
    QVERIFY2(countIn(image, marked, colour) >= 10, "the marked note is not in its colour");
    for (int other : {0, 1, 3})
        QVERIFY2(countIn(image, around(notation, headPoint(notation, 0, 0, 0, other), 4), colour) == 0,
                 qPrintable(QStringLiteral("event %1 has %2 pixels of %3").arg(other).arg(countIn(image, around(notation, headPoint(notation, 0, 0, 0, other), 4), colour)).arg(colour.name())));
    // The other notes are black.
    QVERIFY(darkIn(image, around(notation, headPoint(notation, 0, 0, 0, 1), 4)) >= 10);
}

void tst_NotationWidgetPaint::selectionFrameFollowsTheMouse()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C"),
                             QStringLiteral("4=C 4=D 4=E 4=F")}});
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    notation.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    notation.selectionScope = TNotationPlayModeNS::PlayBar;
    const QColor frame = TSkinning::color(48);
    QCOMPARE(countIn(painted(notation), notation.InnerWidget()->rect(), frame), 0);

    // The mouse over the middle bar: the frame runs through that bar, above and below the
    // staff.
    const QPoint over = headPoint(notation, 0, 1, 0, 1);
    // Sent straight to the inner widget: a window manager may keep the pointer elsewhere.
    const QPoint at(notation.UnitsToPixels(over.x()), notation.UnitsToPixels(over.y()));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(notation.InnerWidget()->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(notation.InnerWidget(), &move);
    const QImage image = painted(notation);
    const TNotationBar *middle = notation.BarAt(1);
    const int left = notation.UnitsToPixels(middle->System()->x + middle->x) - 2;
    const int right = notation.UnitsToPixels(middle->System()->x + middle->x + middle->Width()) + 2;
    const QPair<int, int> staff = staffLines(notation, 1, 0);
    const QRect bar(left, 0, right - left, image.height());
    QVERIFY(countIn(image, bar, frame) > 40);
    // It reaches above and below the staff.
    QVERIFY(countIn(image, QRect(left, 0, right - left, notation.UnitsToPixels(staff.first)), frame) > 0);
    QVERIFY(countIn(image, QRect(left, notation.UnitsToPixels(staff.second) + 1, right - left, image.height()), frame)
            > 0);
}

void tst_NotationWidgetPaint::playPositionLine()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")}});
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    const QColor colour = notation.playPositionColor;
    QVERIFY(colour.isValid());
    QCOMPARE(countIn(painted(notation), notation.InnerWidget()->rect(), colour), 0);

    // The player reports the sixth quarter (1,024 ticks to the whole note): the line
    // stands just left of the second quarter of bar 2, over the staff.
    notation.PlayPositionChanged(5 * 256);
    const QImage image = painted(notation);
    const int x = notation.UnitsToPixels(columnX(notation, 1, 2400));
    const QPair<int, int> staff = staffLines(notation, 1, 0);
    const QRect strip(x - 20, notation.UnitsToPixels(staff.first), 20, notation.UnitsToPixels(staff.second - staff.first));
    QVERIFY(countIn(image, strip, colour) >= strip.height());
    QCOMPARE(countIn(image, QRect(0, 0, x - 20, image.height()), colour), 0);
    QCOMPARE(countIn(image, QRect(x + 1, 0, image.width(), image.height()), colour), 0);

    notation.PlayPositionChanged(-1);
    QCOMPARE(countIn(painted(notation), notation.InnerWidget()->rect(), colour), 0);
}

void tst_NotationWidgetPaint::playPositionScrollsIntoView()
{
    TNotation notation;
    notationFill(notation, {QStringList(24, QStringLiteral("4=C 4=D 4=E 4=F"))});
    notation.justified = TNotationJustifyNS::JustifyMulti;
    notation.resize(600, 180);
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    notation.Relayout();
    QVERIFY(notation.SystemCount() > 3);
    QCOMPARE(notation.verticalScrollBar()->value(), 0);
    QSignalSpy scrolled(&notation, &TNotation::ScrolledTo);

    // The last bar: painting the line brings it into view.
    notation.PlayPositionChanged(23 * 1024);
    painted(notation);
    QVERIFY(scrolled.count() >= 1);
    const QRect line = scrolled.last().at(0).toRect();
    const QRect visible(-notation.InnerWidget()->pos(), notation.viewport()->size());
    QVERIFY(notation.verticalScrollBar()->value() > 0);
    QVERIFY2(visible.contains(line), "the play position is not in view");
    QCOMPARE(scrolled.last().at(1).toInt(), 50);
    QCOMPARE(scrolled.last().at(2).toInt(), 50);
}

void tst_NotationWidgetPaint::tapMarks()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F")}});
    notation.barSpacing = 240;
    notation.Relayout();
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    auto taps = QSharedPointer<Tapping::TapList>::create();
    Tapping::TapItem onTime;
    onTime.result = Tapping::Tap_OnTime;
    Tapping::TapItem extra;
    extra.result = Tapping::Tap_Extra;
    // Drills place each tap at a bar and a bar offset in the theory layer's ticks, 1,024
    // to the whole note: the middle of the bar.
    extra.drawBarOffset = 512;
    *taps << onTime << extra;
    const QColor onTimeColour = TSkinning::color(18);
    const QColor extraColour = TSkinning::color(23);
    const QPair<int, int> staff = staffLines(notation, 0, 0);
    const int below = notation.UnitsToPixels(staff.second) + 1;
    const QImage before = painted(notation);
    QCOMPARE(countIn(before, before.rect(), onTimeColour), 0);

    notation.TapItemsSet(0, taps);
    notation.Update();
    const QImage image = painted(notation);
    const QRect underStaff(0, below, image.width(), image.height() - below);
    QVERIFY(countIn(image, underStaff, onTimeColour) > 5);
    QVERIFY(countIn(image, underStaff, extraColour) > 5);
    QCOMPARE(countIn(image, QRect(0, 0, image.width(), below), onTimeColour), 0);
    // The on-time tap at the start of the bar comes before the extra tap in the middle.
    const auto firstX = [&](const QColor &colour) {
        for (int x = 0; x < image.width(); ++x)
            if (countIn(image, QRect(x, below, 1, image.height() - below), colour) > 0)
                return x;
        return -1;
    };
    QVERIFY(firstX(onTimeColour) < firstX(extraColour));
}

void tst_NotationWidgetPaint::widgetPaintsWhatTheScoreDraws()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4=C 8=D 8=E 2=F"), QStringLiteral("4.=G 8=A 4=B 4r")}});
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    const QImage image = painted(notation);

    // The same area drawn straight through a canvas.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        TCanvasQt canvas(&painter);
        notation.Draw(&canvas, 0, notation.PixelsToUnits(notation.height()), 0,
                      notation.PixelsToUnits(notation.width()));
    }
    QCOMPARE(image, expected);
}

void tst_NotationWidgetPaint::drillScoreScreenshot()
{
    // A piano exercise as drills show them: two staves, a key, beams, a chord, a rest.
    TNotation source;
    notationFill(source, {{QStringLiteral("4=G 8=A 8=B 4=C 4=D"), QStringLiteral("2=E 4=D 8=C 8=B"),
                           QStringLiteral("4=A 4=G 4=F 4=E"), QStringLiteral("2.=D 4r")},
                          {QStringLiteral("2=C 2=G"), QStringLiteral("2=C 2=G"), QStringLiteral("1=F"),
                           QStringLiteral("2=G 2=C")}});
    source.Part(1)->ClefSet(TClefTypeNS::ctBass);
    source.KeySigSetSigned(1);
    source.Relayout();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("exercise.kdml"));
    QCOMPARE(source.SaveFile(path), QString());

    TNotation notation;
    notation.resize(760, 300);
    notation.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notation));
    QCOMPARE(notation.LoadFile(path), QString());
    QCOMPARE(notation.PartCount(), 2);
    QCOMPARE(notation.BarCount(), 4);
    QCOMPARE(notation.SystemCount(), 1);
    const QImage shot = notation.grab().toImage();
    const QString name = QStringLiteral("notation_widget_drill_score%1.png").arg(qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"));
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name));

    // Engraved music: every staff is five evenly spaced dark lines across the bars, with
    // dark symbols on and between them.
    const QImage image = painted(notation);
    const int barsLeft = notation.UnitsToPixels(columnX(notation, 0, 0));
    const int barsRight = notation.UnitsToPixels(columnX(notation, 3, 0)) + 40;
    for (int part = 0; part < 2; ++part) {
        const QPair<int, int> staff = staffLines(notation, 0, part);
        const int top = notation.UnitsToPixels(staff.first);
        const int gap = notation.UnitsToPixels(staff.second - staff.first) / 4;
        for (int line = 0; line < 5; ++line) {
            const int y = top + line * gap;
            const int onLine = darkIn(image, QRect(barsLeft, y, barsRight - barsLeft, 1));
            QVERIFY2(onLine > (barsRight - barsLeft) * 8 / 10,
                     qPrintable(QStringLiteral("staff line %1 of part %2").arg(line).arg(part)));
            // Half-way between two lines the staff is open paper except for the symbols.
            if (line < 4) {
                const int space = darkIn(image, QRect(barsLeft, y + gap / 2, barsRight - barsLeft, 1));
                QVERIFY(space < (barsRight - barsLeft) / 2);
            }
        }
        // Off the lines: noteheads, stems and the clef, not an empty staff.
        int symbols = 0;
        for (int y = top + 1; y < top + 4 * gap; ++y) {
            if ((y - top) % gap != 0)
                symbols += darkIn(image, QRect(barsLeft, y, barsRight - barsLeft, 1));
        }
        QVERIFY(symbols > 100);
    }
}

QTEST_MAIN(tst_NotationWidgetPaint)
#include "tst_notation_widget_paint.moc"
