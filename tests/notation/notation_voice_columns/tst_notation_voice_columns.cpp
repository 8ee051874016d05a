/*
 * Checks how a voice files its events into columns by offset, flags ties on those columns and
 * draws its beams. Each test builds a voice from a short text, registers it with ColumnsRegister
 * in a column list of its own and reads the result back. The beam test goes on through event
 * layout to BeamsDraw, using a canvas that records the lines it is asked to draw. Fonts are loaded
 * once beforehand, and column positions are set by hand.
 */
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/symbols/notation_event_division.h"
#include "voice_text.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace TNotationBeamStyleNS;

namespace {

struct DrawnLine
{
    int x1, y1, x2, y2, width;
};

// Keeps the geometry of each line and still passes the call to the real canvas, so the painting
// path runs as usual. Colour and pen style are not recorded.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        lines.append({x1, y1, x2, y2, width});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }

    QList<DrawnLine> lines;
};

} // namespace

class tst_NotationVoiceColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registration_data();
    void registration();
    void tieFlag();
    void beams();
};

void tst_NotationVoiceColumns::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationVoiceColumns::registration_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("gapAt");
    QTest::addColumn<QList<int>>("offsets");

    QTest::newRow("crotchets") << QStringLiteral("4=C 4=E 2=G") << -1 << QList<int>{0, 2400, 4800};
    // The third quarter would start at 4800. Pushed to 7200 it leaves a hole of 2400 ticks, and
    // the hole's column at 4800 makes four columns for three events.
    QTest::newRow("a gap before the third") << QStringLiteral("4=C 4=E 4=G") << 2 << QList<int>{0, 2400, 4800, 7200};
}

// Every event lands in the column at its offset and knows it; a gap opens its own column.
void tst_NotationVoiceColumns::registration()
{
    QFETCH(QString, voice);
    QFETCH(int, gapAt);
    QFETCH(QList<int>, offsets);

    TNotationVoice v;
    voiceFromText(v, voice);
    if (gapAt >= 0)
        v.Event(gapAt)->barOffsetMin = 7200;
    TNotationEventDivisionList columns;
    v.ColumnsRegister(columns, 3);
    columns.DivisionsSort();
    QList<int> got;
    for (int i = 0; i < columns.Count(); ++i)
        got.append(columns.Division(i)->offset);
    QCOMPARE(got, offsets);
    for (int i = 0; i < v.Count(); ++i) {
        TNotationEvent *event = v.Event(i);
        QCOMPARE(event->voiceIndex, 3);
        QCOMPARE(event->division, columns.DivisionAt(event->offset));
        QVERIFY(columns.DivisionAt(event->offset)->IndexOf(event) >= 0);
    }
    QCOMPARE(v.voiceIndex, 3);

    // A second voice shares the columns at common offsets.
    TNotationVoice second;
    // Half notes start at 0 and 4800. The first voice already has an event in the column at 0, so
    // that column ends up with two.
    voiceFromText(second, QStringLiteral("2=A 2=B"));
    second.ColumnsRegister(columns, 4);
    QCOMPARE(columns.DivisionAt(0)->Count(), 2);
}

void tst_NotationVoiceColumns::tieFlag()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4=G 4=G 2=G"));
    v.Event(0)->NoteAt(0)->tieState = 1;
    v.Event(2)->NoteAt(0)->tieState = 1;
    TNotationEventDivisionList columns;
    v.ColumnsRegister(columns, 0);
    v.TiesResolve();
    QVERIFY(columns.DivisionAt(0)->hasTie);
    // Event 1 only receives the tie that event 0 starts, and receiving one does not flag a column.
    QVERIFY(!columns.DivisionAt(2400)->hasTie);
    // A tie that runs on past the voice leaves its column as it is.
    QVERIFY(!columns.DivisionAt(4800)->hasTie);
    QVERIFY(v.tiesRunOn);
}

// A beam runs from stem end to stem end; stubs point 9 units right or 8 left; the left
// half of a Full pair draws nothing of its own.
void tst_NotationVoiceColumns::beams()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8=C 16=E"));
    TNotationEvent *first = v.Event(0);
    TNotationEvent *second = v.Event(1);
    // The first argument is the side, 1 for right and 0 for left; the second is the beam level,
    // counted from 0.
    first->BeamSet(1, 0, BeamFull, 0, second);
    second->BeamSet(0, 0, BeamFull, 0, first);
    second->BeamSet(0, 1, BeamBroken, 0, nullptr);
    TNotationEventDivisionList columns;
    v.ColumnsRegister(columns, 0);
    for (int i = 0; i < v.Count(); ++i) {
        v.Event(i)->stemDirectionWanted = TNotationStemDirectionNS::StemUp;
        v.Event(i)->LayoutPrepare(false, false, true, true);
        v.Event(i)->Layout();
    }
    // BeamPoint adds the column's x to the origin and the stem end, so the first beam starts at 10
    // + 30 + stemEnd.x.
    columns.DivisionAt(0)->x = 30;
    columns.DivisionAt(1200)->x = 70;

    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);
    v.BeamsDraw(&canvas, 10, 100);
    QCOMPARE(canvas.lines.size(), 2);
    const QPoint start = first->BeamPoint(0, 10, 100);
    const QPoint end = second->BeamPoint(0, 10, 100);
    QCOMPARE(start.x(), 10 + 30 + first->stemEnd.x);
    QCOMPARE(start.y(), 100 + first->stemEnd.y - 2 + 4);
    const DrawnLine beam = canvas.lines.at(0);
    // QRect keeps the order of the two corners it is given, so this also checks that the line runs
    // from left to right.
    QCOMPARE(QRect(QPoint(beam.x1, beam.y1), QPoint(beam.x2, beam.y2)), QRect(start, end));
    QCOMPARE(beam.width, 5);
    const QPoint stub = second->BeamPoint(1, 10, 100);
    const DrawnLine drawnStub = canvas.lines.at(1);
    QCOMPARE(QRect(QPoint(drawnStub.x1, drawnStub.y1), QPoint(drawnStub.x2, drawnStub.y2)),
             QRect(QPoint(stub.x() - 8, stub.y()), stub));
    // y grows downwards, so on an up stem the second beam lies 7 units nearer the note head.
    QCOMPARE(stub.y(), end.y() + 7);
    painter.end();
}

QTEST_MAIN(tst_NotationVoiceColumns)
#include "tst_notation_voice_columns.moc"
