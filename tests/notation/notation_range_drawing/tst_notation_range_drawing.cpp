#include "../notation_feedback_mark/red_ink.h"
#include "../notation_range/range_text.h"
#include "default_debug_output.h"

#include "notation/canvas/canvas_qt.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using Notation::Range;
using Notation::RangeGeometry;
using Notation::RangeType;
using namespace RangeText;

// Slurs and hairpins drawn over a laid-out score: the ink lands where the marks' ends
// are, hairpins open towards the right end, and the canvas is left as it was found.
class tst_NotationRangeDrawing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hairpins_data();
    void hairpins();
    void slurBendsAwayFromTheStaff_data();
    void slurBendsAwayFromTheStaff();
    void slurShapeFollowsAdjacency_data();
    void slurShapeFollowsAdjacency();
    void unplaceableRangesAreSkipped();
};

namespace {

constexpr int Margin = 60;

// One part: four quarters, then a whole note.
void laidOut(TNotationScore &score)
{
    score.viewportWidth = 2000;
    score.viewportHeight = 600;
    TNotationPart *part = score.PartAdd(-1);
    voiceFromText(*part->Measure(0)->Voice(0), QStringLiteral("4=C 4=E 4=G 4=E"));
    voiceFromText(*part->Measure(1)->Voice(0), QStringLiteral("1=D"));
    score.Relayout();
}

Range rangeOf(const QString &text, bool above, RangeType type)
{
    Range range = rangeFromText(text);
    range.above = above;
    range.rangeType = type;
    range.color = Qt::red;
    return range;
}

// Canvas calls the slur drawing makes, passed on to the painter.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void SlurDraw(int x1, int y1, int x2, int y2, bool above, const QColor &colour, int type) override
    {
        slurTypes.append(type);
        slurAntialiased = IsAntialiased();
        TCanvasQt::SlurDraw(x1, y1, x2, y2, above, colour, type);
    }
    void Save() override
    {
        ++saves;
        TCanvasQt::Save();
    }
    void Restore() override
    {
        ++restores;
        TCanvasQt::Restore();
    }

    QList<int> slurTypes;
    bool slurAntialiased = false;
    int saves = 0;
    int restores = 0;
};

QImage drawn(const TNotationScore &score)
{
    QImage image(1600, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(Margin, Margin);
    TCanvasQt canvas(&painter);
    score.phrases.rangesDraw(&canvas);
    return image;
}

} // namespace

void tst_NotationRangeDrawing::initTestCase()
{
    // Drawing traces each mark on the default debug output.
    switchDefaultDebugOn();
}

void tst_NotationRangeDrawing::hairpins_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("type");
    QTest::newRow("crescendo below") << false << int(RangeType::Crescendo);
    QTest::newRow("crescendo above") << true << int(RangeType::Crescendo);
    QTest::newRow("decrescendo below") << false << int(RangeType::Decrescendo);
    QTest::newRow("decrescendo above") << true << int(RangeType::Decrescendo);
}

void tst_NotationRangeDrawing::hairpins()
{
    QFETCH(bool, above);
    QFETCH(int, type);
    TNotationScore score;
    laidOut(score);
    score.phrases.rangesAppend(rangeOf(QStringLiteral("p0 0:0-1:0"), above, RangeType(type)));
    RangeGeometry g;
    QVERIFY(score.phrases.rangeGeometry(score.phrases.rangesAt(0), g));
    QVERIFY(g.end.x - g.start.x > 40);

    const QMetaEnum meta = QMetaEnum::fromType<RangeType>();
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Range.draw:  type %1").arg(meta.valueToKey(type))));
    const QImage image = drawn(score);

    // The open end is 12 units across, the closed end sits 6 from the staff side's end;
    // towards the staff the lines start at the anchor itself.
    const bool crescendo = type == int(RangeType::Crescendo);
    const int out = above ? -1 : 1;
    const int openX = crescendo ? g.end.x - 2 : g.start.x + 2;
    const int openY = crescendo ? g.end.y : g.start.y;
    const int closedX = crescendo ? g.start.x + 1 : g.end.x - 1;
    const int closedY = crescendo ? g.start.y : g.end.y;
    QVERIFY(redNear(image, Margin, openX, openY));
    QVERIFY(redNear(image, Margin, openX, openY + out * 12));
    // Between the two lines of the open end there is no ink.
    QVERIFY(!redNear(image, Margin, openX, openY + out * 6));
    QVERIFY(redNear(image, Margin, closedX, closedY + out * 6));
    QVERIFY(!redNear(image, Margin, closedX, closedY));
    QVERIFY(!redNear(image, Margin, closedX, closedY + out * 12));
    // Two lines in every column between the ends, none beyond them.
    const int middle = (g.start.x + g.end.x) / 2;
    QVERIFY(redRows(image, Margin, middle).size() >= 2);
    QVERIFY(redRows(image, Margin, g.end.x + 4).isEmpty());
    QVERIFY(redRows(image, Margin, g.start.x - 4).isEmpty());
}

void tst_NotationRangeDrawing::slurBendsAwayFromTheStaff_data()
{
    QTest::addColumn<bool>("above");
    QTest::newRow("below") << false;
    QTest::newRow("above") << true;
}

void tst_NotationRangeDrawing::slurBendsAwayFromTheStaff()
{
    QFETCH(bool, above);
    TNotationScore score;
    laidOut(score);
    score.phrases.rangesAppend(rangeOf(QStringLiteral("p0 0:0-1:0"), above, RangeType::Phrase));
    RangeGeometry g;
    QVERIFY(score.phrases.rangeGeometry(score.phrases.rangesAt(0), g));
    QTest::ignoreMessage(QtDebugMsg, "Range.draw:  type Phrase");
    const QImage image = drawn(score);

    // Ink near both ends, none beyond them; in the middle it lies beyond both ends on the
    // slur's side.
    const int inside = (g.end.x - g.start.x) / 10;
    QVERIFY(!redRows(image, Margin, g.start.x + inside).isEmpty());
    QVERIFY(!redRows(image, Margin, g.end.x - inside).isEmpty());
    QVERIFY(redRows(image, Margin, g.start.x - 4).isEmpty());
    QVERIFY(redRows(image, Margin, g.end.x + 4).isEmpty());
    const QList<int> rows = redRows(image, Margin, (g.start.x + g.end.x) / 2);
    QVERIFY(!rows.isEmpty());
    if (above)
        QVERIFY(rows.constLast() < std::min(g.start.y, g.end.y));
    else
        QVERIFY(rows.constFirst() > std::max(g.start.y, g.end.y));
}

void tst_NotationRangeDrawing::slurShapeFollowsAdjacency_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("shape");
    QTest::newRow("neighbouring quarters") << "p0 0:2400-0:4800" << 1;
    QTest::newRow("last quarter to the next bar") << "p0 0:7200-1:0" << 1;
    QTest::newRow("over a quarter") << "p0 0:0-0:4800" << 2;
    QTest::newRow("over a bar line and more") << "p0 0:2400-1:0" << 2;
}

void tst_NotationRangeDrawing::slurShapeFollowsAdjacency()
{
    QFETCH(QString, range);
    QFETCH(int, shape);
    TNotationScore score;
    laidOut(score);
    score.phrases.rangesAppend(rangeOf(range, true, RangeType::Phrase));
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);
    QTest::ignoreMessage(QtDebugMsg, "Range.draw:  type Phrase");
    score.phrases.rangesDraw(&canvas);
    QCOMPARE(canvas.slurTypes, QList<int>{shape});
    // Smooth, inside a saved canvas state that is given back.
    QVERIFY(canvas.slurAntialiased);
    QCOMPARE(canvas.saves, 1);
    QCOMPARE(canvas.restores, 1);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
}

void tst_NotationRangeDrawing::unplaceableRangesAreSkipped()
{
    TNotationScore score;
    laidOut(score);
    // Empty, in a bar the score lacks, and one that lands on notes.
    score.phrases.rangesAppend(rangeOf(QStringLiteral("p0 0:2400-0:2400"), false, RangeType::Phrase));
    score.phrases.rangesAppend(rangeOf(QStringLiteral("p0 0:0-4:0"), false, RangeType::Crescendo));
    score.phrases.rangesAppend(rangeOf(QStringLiteral("p0 0:0-0:7200"), false, RangeType::Decrescendo));
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);
    QTest::ignoreMessage(QtDebugMsg, "Range.draw:  type Decrescendo");
    score.phrases.rangesDraw(&canvas);
    QCOMPARE(canvas.saves, 1);
    // Drawing leaves the list alone; the next layout drops what cannot be placed.
    QCOMPARE(score.phrases.rangesCount(), 3);
    score.Relayout();
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 0:0-0:7200"));
}

QTEST_MAIN(tst_NotationRangeDrawing)
#include "tst_notation_range_drawing.moc"
