/*
 * Checks which system, bar, part, event or widget row the score's cursor reports for a given
 * point. Each geometric test builds a laid-out TCursorScore, asks it for a position in score
 * units, sends that through hover or MouseMove, and reads the shared score.cursor afterwards.
 * Positions must be taken after the last layout, since a change of clef, staff lines or rows moves
 * the symbols. The last test needs no layout: it derives the editable and answer voices from part
 * settings and the palette alone.
 */
#include "cursor_score_fixture.h"

#include "content/music/clef_type.h"
#include "content/music/note_name.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/symbols/notation_prompt.h"

#include <QtTest/QtTest>

using namespace TNotationMouseModeNS;

namespace {

// One string is one bar, so the list itself serves as a one-bar score and first() gives the text
// for building longer ones. Each quarter takes 2400 ticks, which puts the four columns at 0, 2400,
// 4800 and 7200.
const QStringList FourQuarters = {QStringLiteral("4=C 4=D 4=E 4=F")};

// Eight bars of four quarters: at 300 pixels they break into several systems.
QStringList eightBars()
{
    QStringList bars;
    for (int b = 0; b < 8; ++b)
        bars.append(FourQuarters.first());
    return bars;
}

} // namespace

// QtTest calls the private slots by name through the meta-object, and a slot ending in _data fills
// the table for the slot it is named after. Each test builds its own score, so none relies on what
// another left behind.
class tst_NotationScoreCursor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void systemHit_data();
    void systemHit();
    void barPartAndEvent();
    void pastTheLastBar();
    void resetEmptiesTheCursor();
    void mouseMoveConvertsPixels_data();
    void mouseMoveConvertsPixels();
    void percussionLineEntersC_data();
    void percussionLineEntersC();
    void barWidgetRows();
    void refreshUsesTheStoredPoint();
    void voiceLists_data();
    void voiceLists();
};

void tst_NotationScoreCursor::initTestCase()
{
    // QtTest runs initTestCase once before the other tests, so the fonts are loaded before the
    // first TCursorScore lays itself out.
    notationFontsLoad();
}

void tst_NotationScoreCursor::systemHit_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("system");

    // The number is the expected system index, with two special values: -1 means that nothing is
    // hit, and -2 means the last system, whose index is known only once the bars are broken into
    // lines.
    QTest::newRow("above the first system") << "above" << 0;
    QTest::newRow("inside the second system") << "second" << 1;
    QTest::newRow("just above the second system") << "gap" << 0;
    QTest::newRow("last unit of the last system") << "lastInside" << -2;
    QTest::newRow("bottom edge of the last system") << "bottom" << -1;
    QTest::newRow("below the last system") << "below" << -1;
}

// A point above every system hits the first one, the gap belongs to the system above it,
// and from the bottom of the last system down nothing is hit.
void tst_NotationScoreCursor::systemHit()
{
    QFETCH(QString, where);
    QFETCH(int, system);

    TCursorScore score(1, eightBars(), 300);
    QVERIFY2(score.SystemCount() >= 3, "the fixture needs several systems");
    const TNotationSystem *first = score.System(0);
    const TNotationSystem *second = score.System(1);
    const TNotationSystem *last = score.System(score.SystemCount() - 1);
    // The bounds are relative to the system's own y. The bottom edge is exclusive: lastBottom - 1
    // still hits the last system, lastBottom itself hits nothing.
    const int lastBottom = last->y + last->bounds.y2;
    const int x = first->x + score.BarAt(0)->x + 5;
    int y = 0;
    if (where == QLatin1String("above"))
        y = first->y + first->bounds.y1 - 30;
    else if (where == QLatin1String("second"))
        y = second->y + (second->bounds.y1 + second->bounds.y2) / 2;
    else if (where == QLatin1String("gap"))
        y = second->y + second->bounds.y1 - 1;
    else if (where == QLatin1String("lastInside"))
        y = lastBottom - 1;
    else if (where == QLatin1String("bottom"))
        y = lastBottom;
    else
        y = lastBottom + 40;

    score.CursorUpdate(x, y);
    // Only -2 is translated here, so a negative value that remains is the -1 of a miss.
    const int expected = system == -2 ? score.SystemCount() - 1 : system;
    if (expected < 0) {
        QCOMPARE(score.cursor.system, nullptr);
        QCOMPARE(score.cursor.bar, nullptr);
        QCOMPARE(score.cursor.measure, nullptr);
    } else {
        QCOMPARE(score.cursor.system, score.System(expected));
        QCOMPARE(score.cursor.systemIndex, expected);
    }
    // The point is stored on a miss as well as on a hit.
    QCOMPARE(score.cursor.x, x);
    QCOMPARE(score.cursor.y, y);
}

// Over a note of the second staff in bar 2: the bar, the part, the measure and the event
// under the pointer, with the indexes the clicks use.
void tst_NotationScoreCursor::barPartAndEvent()
{
    // Only bar 2 has a G as its third note, so event, note name and octave together identify the
    // target. Two parts are needed to tell the second staff from the first.
    TCursorScore score(2, {FourQuarters.first(), FourQuarters.first(), QStringLiteral("4=C 4=D 4=G 4=F")});
    const TNotationEvent *target = score.measure(2, 1)->VoiceAt(0)->Event(2);
    // The G stands two steps (10 units) below the middle line of a treble staff.
    score.hover(score.columnPoint(2, 2 * 2400, 1, 10));

    QCOMPARE(score.cursor.bar, score.BarAt(2));
    QCOMPARE(score.cursor.barIndex, 2);
    QCOMPARE(score.cursor.barIndexCopy, 2);
    // The ticks count from the start of the bar: 2 * 2400 = 4800 for the third quarter, not 24000
    // from the start of the score.
    QCOMPARE(score.cursor.ticks, 2 * 2400);
    QCOMPARE(score.cursor.measure, score.measure(2, 1));
    QCOMPARE(score.cursor.partIndex, 1);
    QCOMPARE(score.cursor.part, score.Part(1));
    QCOMPARE(score.cursor.event, target);
    QCOMPARE(score.cursor.voiceIndex, 0);
    QCOMPARE(score.cursor.eventIndex, 2);
    QCOMPARE(score.cursor.noteName, int(TNoteNameNS::nnG));
    QCOMPARE(score.cursor.octave, 5);
}

void tst_NotationScoreCursor::pastTheLastBar()
{
    TCursorScore score(1, FourQuarters);
    const TNotationBar *bar = score.BarAt(0);
    // The height is on the staff, so the system is still found; the x lies 20 units past the bar's
    // right edge, so no bar, measure or part is.
    const QPoint point(score.barLeft(0) + bar->bounds.x2 + 20, score.staffMiddle(0, 0));

    score.hover(point);

    QCOMPARE(score.cursor.system, score.System(0));
    QCOMPARE(score.cursor.bar, nullptr);
    QCOMPARE(score.cursor.measure, nullptr);
    QCOMPARE(score.cursor.part, nullptr);
}

// Every field goes back to its empty value; the point, the mode and the one-system flag
// are taken anew.
void tst_NotationScoreCursor::resetEmptiesTheCursor()
{
    TCursorScore score(2, eightBars(), 300);
    score.mouseMode = SelectSticky;
    // Hovering over the second part makes partIndex 1 and fills the pointers, so the zeros and
    // nulls expected after the reset differ from what was there before.
    score.hover(score.columnPoint(0, 0, 1));
    QVERIFY(score.cursor.measure);
    score.cursor.barLineRule = true;
    score.cursor.keySigAccidental = 3;
    score.cursor.staffMargin = 12;

    // The return value tells whether the score has a single system. Eight bars at a width of 300
    // take several, hence false.
    QCOMPARE(score.CursorReset(7, 9), false);

    QCOMPARE(score.cursor.score, &score);
    QCOMPARE(score.cursor.mode, int(SelectSticky));
    QCOMPARE(score.cursor.x, 7);
    QCOMPARE(score.cursor.y, 9);
    QCOMPARE(score.cursor.singleSystem, false);
    QCOMPARE(score.cursor.system, nullptr);
    QCOMPARE(score.cursor.bar, nullptr);
    QCOMPARE(score.cursor.measure, nullptr);
    QCOMPARE(score.cursor.part, nullptr);
    QCOMPARE(score.cursor.event, nullptr);
    QCOMPARE(score.cursor.partIndex, 0);
    // Not every empty value is zero: no row is -1 and no note name is 35, while partIndex goes to
    // 0 and must be read together with a null part.
    QCOMPARE(score.cursor.rowIndex, -1);
    QCOMPARE(score.cursor.noteName, 35);
    QCOMPARE(score.cursor.octave, 0);
    QCOMPARE(score.cursor.barLineRule, false);
    QCOMPARE(score.cursor.keySigAccidental, 0);
    QCOMPARE(score.cursor.staffMargin, 0);

    TCursorScore single(1, FourQuarters);
    QCOMPARE(single.SystemCount(), 1);
    QCOMPARE(single.CursorReset(1, 2), true);
    QCOMPARE(single.cursor.singleSystem, true);
}

void tst_NotationScoreCursor::mouseMoveConvertsPixels_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("units");

    // Units are pixels * 100 / (zoom * scale) with the fraction dropped: 301 at 200% is 150.5 and
    // gives 150, 99 at scale 2.5 is 39.6 and gives 39, and 100 at 150% and scale 2 is 33.3 and
    // gives 33.
    QTest::newRow("100%") << 100 << 1.0 << 37 << 37;
    QTest::newRow("zoom 0 counts as 100") << 0 << 1.0 << 33 << 33;
    QTest::newRow("200% truncates") << 200 << 1.0 << 301 << 150;
    QTest::newRow("50%") << 50 << 1.0 << 7 << 14;
    QTest::newRow("scale 2.5 truncates") << 100 << 2.5 << 99 << 39;
    QTest::newRow("zoom and scale") << 150 << 2.0 << 100 << 33;
}

void tst_NotationScoreCursor::mouseMoveConvertsPixels()
{
    QFETCH(int, zoom);
    QFETCH(double, scale);
    QFETCH(int, pixels);
    QFETCH(int, units);

    TCursorScore score(1, FourQuarters);
    score.zoom = zoom;
    score.scaleFactor = scale;
    score.MouseMove(pixels, 2 * pixels);

    QCOMPARE(score.cursor.x, units);
    // The x is held against the table's literal number; the y only has to agree with the score's
    // own PixelsToUnits.
    QCOMPARE(score.cursor.y, score.PixelsToUnits(2 * pixels));
}

void tst_NotationScoreCursor::percussionLineEntersC_data()
{
    QTest::addColumn<int>("dy");

    QTest::newRow("on the line") << 0;
    QTest::newRow("high above") << -35;
    QTest::newRow("below") << 25;
}

// A one-line percussion staff has one pitch, C in octave 5, wherever the pointer is.
void tst_NotationScoreCursor::percussionLineEntersC()
{
    QFETCH(int, dy);

    TCursorScore score(1, FourQuarters);
    score.Part(0)->ClefSet(TClefTypeNS::ctPercussion);
    score.Part(0)->StaffLinesSet(1);
    // The fixture laid the score out with its first clef and staff, so both changes need a second
    // layout before columnPoint is read.
    laidOut(score);
    QVERIFY(score.Part(0)->StaffIsSingleLine());

    score.hover(score.columnPoint(0, 2400, 0, dy));

    QVERIFY(score.cursor.measure);
    QCOMPARE(score.cursor.octave, 5);
    QCOMPARE(score.cursor.noteName, int(TNoteNameNS::nnC));
}

// A point in the band of a bar-widget row stands on the visible widget whose editor
// covers it (editors are placed in pixels); the widget names its bar.
void tst_NotationScoreCursor::barWidgetRows()
{
    TCursorScore score(1, {FourQuarters.first(), FourQuarters.first()});
    score.RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    // At 200% one unit is two pixels, so a mix-up between units and the editor's pixels would miss
    // the widget.
    score.zoom = 200;
    TNotationBarWidget *widget = widgetAdd(score, 1, 2400, true, 0, TNotationBarWidgetTypeNS::bwtLabel);
    laidOut(score);
    const TNotationSystem *system = score.System(0);
    // The only row above fills the 20 units under the system's top.
    const QPoint inRow(score.columnPoint(1, 2400, 0).x(), system->Top() + 10);
    auto *editor = new QWidget(&score.host);
    // The editor is centred on the point and reaches 15 pixels, or 7.5 units, to each side. The
    // later step of 40 units, 80 pixels, therefore lands well beside it.
    editor->setGeometry(score.UnitsToPixels(inRow.x()) - 15, score.UnitsToPixels(inRow.y()) - 8, 30, 16);
    widget->editor = editor;

    score.hover(inRow);
    QCOMPARE(score.cursor.rowAbove, true);
    QCOMPARE(score.cursor.rowIndex, 0);
    QCOMPARE(score.cursor.barWidget, widget);
    QCOMPARE(score.cursor.bar, score.BarAt(1));
    QCOMPARE(score.cursor.barIndex, 1);

    // Beside the editor: the row, but no widget.
    score.hover(inRow + QPoint(40, 0));
    QCOMPARE(score.cursor.rowIndex, 0);
    QCOMPARE(score.cursor.barWidget, nullptr);

    // A hidden editor is not hit.
    editor->hide();
    score.hover(inRow);
    QCOMPARE(score.cursor.barWidget, nullptr);

    // The band of the row below ends at the system's bottom.
    score.hover({inRow.x(), system->Bottom() - 5});
    QCOMPARE(score.cursor.rowAbove, false);
    QCOMPARE(score.cursor.rowIndex, 0);

    // On the staff no row is hit.
    score.hover(score.columnPoint(1, 2400, 0));
    // The value -1 is what tells the staff from a row, because 0 is a valid row index on either
    // side.
    QCOMPARE(score.cursor.rowIndex, -1);
}

// Refresh repeats the hit test where the mouse last was, and only while it is over the
// score.
void tst_NotationScoreCursor::refreshUsesTheStoredPoint()
{
    TCursorScore score(1, {FourQuarters.first(), FourQuarters.first()});
    const QPoint point = score.columnPoint(1, 2400, 0);
    score.hover(point);
    // Clearing the bar by hand shows that the refresh really repeats the hit test from the stored
    // x and y.
    score.cursor.bar = nullptr;
    score.CursorRefresh();
    QCOMPARE(score.cursor.bar, score.BarAt(1));

    score.MouseLeave();
    score.cursor.bar = score.BarAt(0);
    const int updates = score.updates;
    score.CursorRefresh();
    // After MouseLeave the x is -1, so the refresh keeps the bar set by hand, yet it still counts
    // as one update.
    QCOMPARE(score.cursor.bar, score.BarAt(0));
    QCOMPARE(score.cursor.x, -1);
    QCOMPARE(score.updates, updates + 1);
}

void tst_NotationScoreCursor::voiceLists_data()
{
    // Per part: editable, max voices to edit, voice 1 marked, voice 2 marked.
    QTest::addColumn<QList<QList<int>>>("partSettings");
    QTest::addColumn<quint64>("palette");
    QTest::addColumn<QString>("editable");
    QTest::addColumn<QString>("answer");

    const QList<int> plain = {1, 1, 0, 0};
    const QList<int> locked = {0, 2, 0, 0};
    // Lists read part:voice, both from 0. Marked voices count even in a part that is not editable
    // and has a limit of 0, as the second part shows, and the answer list then equals the editable
    // one.
    QTest::newRow("marked voices win") << QList<QList<int>>{{1, 2, 0, 1}, {0, 0, 1, 1}} << quint64(0) << "0:1 1:0 1:1"
                                       << "0:1 1:0 1:1";
    QTest::newRow("no palette: editable parts, voice 1") << QList<QList<int>>{plain, locked} << quint64(0) << ""
                                                         << "0:0";
    QTest::newRow("two voices to edit") << QList<QList<int>>{{1, 2, 0, 0}, plain} << quint64(0) << ""
                                        << "0:0 0:1 1:0";
    QTest::newRow("no voice to edit") << QList<QList<int>>{{1, 0, 0, 0}} << quint64(0) << "" << "";
    // The voice-2 button reaches both parts, past the limit of one voice in the first and the lock
    // on the second. With both buttons, voice 1 still leaves the locked part out.
    QTest::newRow("voice-2 button alone") << QList<QList<int>>{plain, locked} << quint64(TNotePaletteFlags::Voice2)
                                          << "" << "0:1 1:1";
    QTest::newRow("both voice buttons")
        << QList<QList<int>>{plain, locked} << quint64(TNotePaletteFlags::Voice1 | TNotePaletteFlags::Voice2) << ""
        << "0:0 0:1 1:1";
}

void tst_NotationScoreCursor::voiceLists()
{
    QFETCH(QList<QList<int>>, partSettings);
    QFETCH(quint64, palette);
    QFETCH(QString, editable);
    QFETCH(QString, answer);

    TNotationScore score;
    for (const QList<int> &settings : partSettings) {
        TNotationPart *part = score.PartAdd(-1);
        part->editable = settings.at(0) != 0;
        part->maxVoicesToEdit = settings.at(1);
        part->VoiceOptions(0).editable = settings.at(2) != 0;
        part->VoiceOptions(1).editable = settings.at(3) != 0;
    }
    // The palette travels through the table as a plain quint64 and becomes flags again here.
    score.libraryPalette = TNotePaletteFlags(palette);
    const auto text = [](const QList<TNotationScore::PartVoice> &list) {
        QStringList items;
        for (const auto &[part, voice] : list)
            items.append(QStringLiteral("%1:%2").arg(part).arg(voice));
        return items.join(QLatin1Char(' '));
    };

    QCOMPARE(text(score.EditableVoices()), editable);
    QCOMPARE(text(score.AnswerVoices()), answer);
}

// QTEST_MAIN supplies the application object; the row test creates a QWidget, which cannot exist
// without a QApplication.
QTEST_MAIN(tst_NotationScoreCursor)
#include "tst_notation_score_cursor.moc"
