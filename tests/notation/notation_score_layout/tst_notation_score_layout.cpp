#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

#include "../notation_voice/voice_text.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <memory>

using namespace TBarLineTypeNS;
using namespace TNotationJustifyNS;

namespace {

constexpr int FourFour = 8;
constexpr int ThreeFour = 7;

// A score of the given parts and bars, every measure holding the same play string (none
// when empty), seen through a viewport at zoom 100 and scale 1.
std::unique_ptr<TNotationScore> scoreMake(int partCount, int barCount, const QString &notes = QString())
{
    auto score = std::make_unique<TNotationScore>();
    score->scaleFactor = 1.0;
    score->zoom = 100;
    score->viewportWidth = 4000;
    score->viewportHeight = 4000;
    for (int j = 0; j < partCount; ++j)
        score->PartAdd(-1)->partName = QStringLiteral("P%1").arg(j + 1);
    for (int i = 0; i < barCount; ++i)
        score->BarAdd(-1);
    score->PartsMeasuresEqualize();
    if (!notes.isEmpty()) {
        for (int j = 0; j < partCount; ++j)
            for (int i = 0; i < barCount; ++i)
                score->Part(j)->MeasureAt(i)->VoicePlayStringLoad(notes, 0, 0, 1);
    }
    return score;
}

void layout(TNotationScore &score)
{
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

QList<int> systemBarCounts(const TNotationScore &score)
{
    QList<int> counts;
    for (int i = 0; i < score.SystemCount(); ++i)
        counts.append(score.System(i)->BarCount());
    return counts;
}

TNotationBar *bar(const TNotationScore &score, int n)
{
    return static_cast<TNotationBar *>(score.bars.At(n));
}

// The laid-out width of each bar, as its measures hold it.
QList<int> barWidths(const TNotationScore &score)
{
    QList<int> widths;
    for (int i = 0; i < score.bars.Count(); ++i)
        widths.append(bar(score, i)->Measure(0)->width);
    return widths;
}

int rightEdge(const TNotationBar *b)
{
    return b->x + b->Measure(0)->width;
}

} // namespace

class tst_NotationScoreLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void emptyScore_data();
    void emptyScore();
    void preferredSize_data();
    void preferredSize();
    void barLineTypesAuto_data();
    void barLineTypesAuto();
    void showFlagsFollowChanges();
    void marginsAndSystemLine();
    void anacrusisOffset_data();
    void anacrusisOffset();
    void multiBreaksAndEvensOut_data();
    void multiBreaksAndEvensOut();
    void laterSystemsShowClefAndKey();
    void fixedSpacingBreaksEvenly();
    void fixedSpacingSpreadsOneLine();
    void tupletBracketClearsNotes_data();
    void tupletBracketClearsNotes();
    void singleLineJustification_data();
    void singleLineJustification();
    void overfullBarStillEndsAtTheWidth();
    void extraWidthDistributed();
    void zoomToFitStopsAtItsLimit();
    void zoomToFitKeepsAFittingScore();
    void systemTopAndBottom();
    void settingsApplyAnacrusis();
    void settingsApplyKeysAndClefs();
    void settingsApplyTextRowAlignment();
    void tiesAcrossSystems_data();
    void tiesAcrossSystems();
    void drawnScore();
};

void tst_NotationScoreLayout::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationScoreLayout::emptyScore_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("bars");
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("parts without bars") << 2 << 0;
}

void tst_NotationScoreLayout::emptyScore()
{
    QFETCH(int, parts);
    QFETCH(int, bars);
    auto score = scoreMake(parts, bars);
    int height = -1;
    int width = -1;
    score->Layout(height, width);
    QCOMPARE(score->SystemCount(), 0);
    QCOMPARE(height, 2);
    QCOMPARE(width, 0);
    QCOMPARE(score->SystemTop(0, false), 0);
    QCOMPARE(score->SystemBottom(-1, true), 0);
    QVERIFY(!score->System(0));
}

void tst_NotationScoreLayout::preferredSize_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("justified");
    QTest::addColumn<int>("viewport");
    QTest::addColumn<int>("expected");

    // Margins 10 on both sides, 2 more, and the 600 units of bars at the zoom.
    QTest::newRow("600 units at 100") << 100 << 0 << int(JustifySingleNone) << 0 << 622;
    QTest::newRow("at 50") << 50 << 0 << int(JustifySingleNone) << 0 << 322;
    // 10% of the 560 units of bars (the indent of 40 is not stretched).
    QTest::newRow("minimum stretch") << 100 << 10 << int(JustifySingleNone) << 0 << 678;
    // Lines of music use the viewport (800 px = 800 units) when it is wider.
    QTest::newRow("lines use the viewport") << 100 << 0 << int(JustifyMulti) << 800 << 822;
    QTest::newRow("lines in a narrow viewport") << 100 << 0 << int(JustifyMulti) << 300 << 322;
}

void tst_NotationScoreLayout::preferredSize()
{
    QFETCH(int, zoom);
    QFETCH(int, stretch);
    QFETCH(int, justified);
    QFETCH(int, viewport);
    QFETCH(int, expected);

    TNotationScore score;
    score.scaleFactor = 1.0;
    score.pageMargin = 10;
    score.zoom = zoom;
    score.barsWidth = 600;
    score.firstSystemIndent = 40;
    score.minimumStretch = stretch;
    score.justified = justified;
    score.viewportWidth = viewport;
    QCOMPARE(score.PreferredWidth(), expected);
    // No systems: only the margins.
    QCOMPARE(score.PreferredHeight(), 22);
}

void tst_NotationScoreLayout::barLineTypesAuto_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("expected");
    QTest::newRow("double stays") << int(blDouble) << int(blDouble);
    QTest::newRow("single becomes final") << int(blSingle) << int(blDoubleThickRight);
    QTest::newRow("none becomes final") << int(blNone) << int(blDoubleThickRight);
    QTest::newRow("thick left becomes final") << int(blDoubleThickLeft) << int(blDoubleThickRight);
}

void tst_NotationScoreLayout::barLineTypesAuto()
{
    QFETCH(int, last);
    QFETCH(int, expected);
    auto score = scoreMake(1, 3);
    bar(*score, 0)->barLineType = blDouble;
    bar(*score, 2)->barLineType = last;
    score->LayoutPrepare();
    QCOMPARE(bar(*score, 0)->barLineType, int(blSingle));
    QCOMPARE(bar(*score, 1)->barLineType, int(blSingle));
    QCOMPARE(bar(*score, 2)->barLineType, expected);

    // Without the automatic types the bar lines stay as they are.
    bar(*score, 0)->barLineType = blDouble;
    bar(*score, 2)->barLineType = last;
    score->barLineTypesAuto = false;
    score->LayoutPrepare();
    QCOMPARE(bar(*score, 0)->barLineType, int(blDouble));
    QCOMPARE(bar(*score, 2)->barLineType, last);
}

void tst_NotationScoreLayout::showFlagsFollowChanges()
{
    auto score = scoreMake(2, 5);
    // Bar 1 changes to 3/4 and bar 2 follows it; part 2 changes to the bass clef in bar 2
    // and keeps it; part 1 changes key in bar 3.
    bar(*score, 0)->irregularBarLength = 2400;
    bar(*score, 1)->timeSigCopyPrev = false;
    bar(*score, 1)->meterCode = ThreeFour;
    bar(*score, 1)->beatGrouping = QStringLiteral("1,1,1");
    TNotationMeasure *bass = score->Part(1)->MeasureAt(2);
    bass->clefCopyPrev = false;
    bass->clefType = TClefTypeNS::ctBass;
    TNotationMeasure *key = score->Part(0)->MeasureAt(3);
    key->keySigCopyPrev = false;
    key->keySigCount = 2;
    key->keySigFlats = 0;
    score->LayoutPrepare();

    struct Shown
    {
        bool clef, key, time;
    };
    const QList<Shown> expected{
        {true, true, true}, {false, false, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (int i = 0; i < 5; ++i) {
        const TNotationBar *b = bar(*score, i);
        QVERIFY2(b->clefShown == expected.at(i).clef, qPrintable(QString::number(i)));
        QVERIFY2(b->keyShown == expected.at(i).key, qPrintable(QString::number(i)));
        QVERIFY2(b->timeShown == expected.at(i).time, qPrintable(QString::number(i)));
        QCOMPARE(b->clefShownSaved, b->clefShown);
        QCOMPARE(b->keyShownSaved, b->keyShown);
        QCOMPARE(b->timeShownSaved, b->timeShown);
    }
    // What the measures inherit: the bar's meter with its groupings and partial length.
    QCOMPARE(bar(*score, 2)->meterCode, ThreeFour);
    QCOMPARE(score->Part(0)->MeasureAt(2)->meterCode, ThreeFour);
    QCOMPARE(score->Part(1)->MeasureAt(0)->irregularBarLength, 2400);
    QCOMPARE(score->Part(1)->MeasureAt(1)->beatGrouping, QStringLiteral("1,1,1"));
    QCOMPARE(score->Part(1)->MeasureAt(4)->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(score->Part(0)->MeasureAt(4)->keySigCount, 2);
    QCOMPARE(score->Part(1)->MeasureAt(4)->keySigCount, 0);

    // Signs switched off for the score are not shown on a change either.
    score->clefDraw = false;
    score->timeSigDraw = false;
    score->LayoutPrepare();
    QVERIFY(!bar(*score, 0)->clefShown);
    QVERIFY(!bar(*score, 0)->timeShown);
    // A clef of its own shows as the score draws clefs.
    QVERIFY(!bar(*score, 2)->clefShown);
}

void tst_NotationScoreLayout::marginsAndSystemLine()
{
    auto score = scoreMake(3, 2);
    score->systemMarginTop = 33;
    score->systemMarginBottom = 44;
    score->measureMarginTop = 5;
    score->measureMarginBottom = 6;
    score->minimumAboveDefault = 17;
    score->systemLineDraw = false;
    TNotationMeasure *own = score->Part(1)->MeasureAt(1);
    own->spacingCopy = false;
    own->spaceAboveExtra = 99;
    score->LayoutPrepare();

    const TNotationMeasure *top = score->Part(0)->MeasureAt(0);
    const TNotationMeasure *middle = score->Part(1)->MeasureAt(0);
    const TNotationMeasure *bottom = score->Part(2)->MeasureAt(0);
    QCOMPARE(top->spaceAboveExtra, 33);
    QCOMPARE(top->spaceBelowExtra, 6);
    QCOMPARE(middle->spaceAboveExtra, 5);
    QCOMPARE(middle->spaceBelowExtra, 6);
    QCOMPARE(bottom->spaceAboveExtra, 5);
    QCOMPARE(bottom->spaceBelowExtra, 44);
    QCOMPARE(middle->minimumAbove, 17);
    // A measure with margins of its own keeps them.
    QCOMPARE(own->spaceAboveExtra, 99);
    // Two or more parts are joined by the system line.
    QVERIFY(score->systemLineDraw);
    auto single = scoreMake(1, 1);
    single->LayoutPrepare();
    QVERIFY(!single->systemLineDraw);
}

void tst_NotationScoreLayout::anacrusisOffset_data()
{
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    QTest::newRow("one beat of 4/4") << 2400 << FourFour << 0 << 7200;
    QTest::newRow("no anacrusis") << 0 << FourFour << 0 << 0;
    QTest::newRow("later bars") << 2400 << FourFour << 1 << 0;
    QTest::newRow("no time signature counts as 4/4") << 4800 << 42 << 0 << 4800;
    QTest::newRow("longer than the bar") << 12000 << FourFour << 0 << 0;
}

void tst_NotationScoreLayout::anacrusisOffset()
{
    QFETCH(int, anacrusis);
    QFETCH(int, meter);
    QFETCH(int, index);
    QFETCH(int, expected);
    auto score = scoreMake(1, 2);
    score->anacrusisLength = anacrusis;
    bar(*score, 0)->meterCode = meter;
    QCOMPARE(score->BarAnacrusisOffset(index), expected);
}

void tst_NotationScoreLayout::multiBreaksAndEvensOut_data()
{
    QTest::addColumn<bool>("evenOut");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("as broken") << false << QList<int>{5, 3};
    QTest::newRow("evened out") << true << QList<int>{4, 4};
}

void tst_NotationScoreLayout::multiBreaksAndEvensOut()
{
    QFETCH(bool, evenOut);
    QFETCH(QList<int>, expected);

    // Eight equal bars: without clefs, keys, time signatures and a final bar line every
    // bar is as wide as the next. The width is measured first on one long line.
    auto score = scoreMake(1, 8, QStringLiteral("L4 C D E F"));
    score->barLineTypesAuto = false;
    score->clefDraw = false;
    score->keySigDraw = false;
    score->timeSigDraw = false;
    score->justified = JustifyMulti;
    score->evenOutLastSystem = evenOut;
    score->viewportWidth = 100000;
    layout(*score);
    QCOMPARE(score->SystemCount(), 1);
    const int w = bar(*score, 0)->barEndX;
    QVERIFY(w > 0);
    for (int i = 1; i < 8; ++i)
        QCOMPARE(bar(*score, i)->barEndX, w);

    // Room for five and a half bars.
    const int available = score->firstSystemIndent + 5 * w + w / 2;
    score->viewportWidth = available;
    layout(*score);
    QCOMPARE(systemBarCounts(*score), expected);
    // Both lines are stretched to the available width, and the systems stack without gaps.
    for (int i = 0; i < score->SystemCount(); ++i)
        QCOMPARE(rightEdge(score->System(i)->LastBar()), available);
    QCOMPARE(score->System(1)->y, score->System(0)->y + score->System(0)->bounds.y2 - score->System(1)->bounds.y1);
    QCOMPARE(score->System(1)->BarAt(0), bar(*score, expected.at(0)));
}

void tst_NotationScoreLayout::laterSystemsShowClefAndKey()
{
    auto score = scoreMake(1, 6, QStringLiteral("L2 C E"));
    score->justified = JustifyMulti;
    score->viewportWidth = 100000;
    layout(*score);
    const int first = bar(*score, 0)->barEndX;
    const int plain = bar(*score, 1)->barEndX;
    // Bar 0 carries clef, key and time signature.
    QVERIFY(first > plain);
    score->viewportWidth = score->firstSystemIndent + first + 2 * plain + plain / 2;
    layout(*score);
    QCOMPARE(systemBarCounts(*score), (QList<int>{3, 3}));
    const TNotationBar *start = score->System(1)->BarAt(0);
    QVERIFY(start->clefShown);
    QVERIFY(!start->timeShown);
    // Its saved choice is still its own (no clef in mid-line), and it is wider for the clef.
    QVERIFY(!start->clefShownSaved);
    QVERIFY(start->barEndX > plain);
    QVERIFY(!bar(*score, 4)->clefShown);
}

void tst_NotationScoreLayout::fixedSpacingBreaksEvenly()
{
    // With a bar spacing every line takes as many bars as the first; the first bar of each
    // later line gets a header as wide as bar 0's (which also holds the time signature).
    auto score = scoreMake(1, 7, QStringLiteral("L4 C D E F"));
    score->justified = JustifyMulti;
    score->barSpacing = 120;
    // The widths at the plain spacing (a width of 0 leaves no room to spread into).
    layout(*score);
    score->BarsLayout(0);
    int total = score->firstSystemIndent;
    for (int i = 0; i < 3; ++i)
        total += bar(*score, i)->barEndX;
    score->viewportWidth = total + bar(*score, 3)->barEndX / 2;
    layout(*score);
    QCOMPARE(systemBarCounts(*score), (QList<int>{3, 3, 1}));
    const int header = bar(*score, 0)->eventsStartX;
    QVERIFY(header > 0);
    QCOMPARE(score->System(1)->BarAt(0)->eventsStartX, header);
    QCOMPARE(score->System(2)->BarAt(0)->eventsStartX, header);
    // Bars inside a line keep their own header.
    QVERIFY(score->System(1)->BarAt(1)->eventsStartX < header);
    // With a bar spacing every line takes the first line's indent.
    QCOMPARE(score->systemIndent, score->firstSystemIndent);
}

void tst_NotationScoreLayout::fixedSpacingSpreadsOneLine()
{
    // Bars of a fixed spacing that all fit on the line grow to fill it.
    auto score = scoreMake(1, 3, QStringLiteral("L4 C D E F"));
    score->barSpacing = 100;
    score->viewportWidth = 100000;
    score->BarsLayout(0);
    QCOMPARE(score->currentBarSpacing, 100);
    int natural = 0;
    for (int i = 0; i < 3; ++i)
        natural += bar(*score, i)->barEndX;

    score->viewportWidth = 1200;
    layout(*score);
    QVERIFY(score->currentBarSpacing > 100);
    int spread = 0;
    for (int i = 0; i < 3; ++i)
        spread += bar(*score, i)->barEndX;
    QVERIFY(spread > natural);
    // The line ends within a bar line's width and the rounding of the share of the width.
    QVERIFY(qAbs(rightEdge(bar(*score, 2)) - 1200) <= 8);
}

void tst_NotationScoreLayout::tupletBracketClearsNotes_data()
{
    QTest::addColumn<QString>("voice");
    // Quarters take no beam: the bracket stands beyond the heads and stems on its side.
    QTest::newRow("three notes") << QStringLiteral("4/3:2S=A 4/3:2M=B 4/3:2E=A 4=C");
    QTest::newRow("a rest inside") << QStringLiteral("4/3:2S=C 4r/3:2M 4/3:2E=D 4=C");
}

// From the first layout of a score on, the bracket of a triplet is placed from what its events
// reach, and a layout again puts it in the same place.
void tst_NotationScoreLayout::tupletBracketClearsNotes()
{
    QFETCH(QString, voice);
    auto score = scoreMake(1, 1);
    TNotationVoice *events = score->Part(0)->MeasureAt(0)->Voice(0);
    voiceFromText(*events, voice);
    layout(*score);
    const TNotationEvent *first = events->Event(0);
    QCOMPARE(first->tupletDisplay, 3);
    const bool below = first->tupletBracketAlign == 5;
    for (int i = 0; i < 3; ++i) {
        const TNotationEvent *event = events->Event(i);
        const QList<int> reach = event->rest ? QList<int>{below ? event->restGlyph.rect.y2 : event->restGlyph.rect.y1}
                                             : QList<int>{below ? event->NoteAt(0)->head.rect.y2 : event->NoteAt(0)->head.rect.y1,
                                                          event->stemEnd.y};
        for (const int y : reach) {
            if (below)
                QVERIFY2(first->tupletBracketY >= event->y + y, qPrintable(QString::number(first->tupletBracketY)));
            else
                QVERIFY2(first->tupletBracketY <= event->y + y, qPrintable(QString::number(first->tupletBracketY)));
        }
    }
    const int placed = first->tupletBracketY;
    score->Part(0)->MeasureAt(0)->layoutKey = 0;
    layout(*score);
    QCOMPARE(first->tupletBracketY, placed);
}

void tst_NotationScoreLayout::singleLineJustification_data()
{
    QTest::addColumn<int>("justified");
    QTest::newRow("left") << int(JustifySingleLeft);
    QTest::newRow("middle") << int(JustifySingleMiddle);
    QTest::newRow("full") << int(JustifySingle);
}

void tst_NotationScoreLayout::singleLineJustification()
{
    QFETCH(int, justified);
    auto score = scoreMake(1, 3, QStringLiteral("L4 C D E F"));
    score->justified = JustifySingleNone;
    score->viewportWidth = 2000;
    layout(*score);
    const QList<int> natural = barWidths(*score);
    const int spare = 2000 - score->barsWidth;
    QVERIFY(spare > 0);
    // Without justification the bars keep their own widths, end to end after the indent.
    QCOMPARE(rightEdge(bar(*score, 2)), score->barsWidth);

    score->justified = justified;
    layout(*score);
    const QList<int> widths = barWidths(*score);
    int added = 0;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(widths.at(i) >= natural.at(i));
        added += widths.at(i) - natural.at(i);
    }
    // The line ends at the available width.
    QCOMPARE(added, spare);
    QCOMPARE(rightEdge(bar(*score, 2)), 2000);
    if (justified == JustifySingleLeft) {
        QCOMPARE(widths.at(0), natural.at(0));
        QCOMPARE(widths.at(1), natural.at(1));
    } else {
        QVERIFY(widths.at(0) > natural.at(0));
        QVERIFY(widths.at(1) > natural.at(1));
    }

    // A minimum stretch widens by its share of the bars even with room to spare.
    score->justified = JustifySingleLeft;
    score->minimumStretch = 10;
    layout(*score);
    QCOMPARE(barWidths(*score).at(2) - natural.at(2), 10 * (score->barsWidth - score->firstSystemIndent) / 100);
}

void tst_NotationScoreLayout::overfullBarStillEndsAtTheWidth()
{
    // The second bar holds two bars' worth of quarters: the spare width is shared by the
    // laid-out length, so the line still ends at the width and not beyond it.
    auto score = scoreMake(1, 3, QStringLiteral("L4 C D E F"));
    score->Part(0)->MeasureAt(1)->VoicePlayStringLoad(QStringLiteral("L4 C D E F G A B > C"), 0, 0, 1);
    score->justified = JustifySingle;
    score->proportionalStretch = true;
    score->viewportWidth = 1500;
    layout(*score);
    QVERIFY(bar(*score, 1)->NoteColumnCount() > bar(*score, 0)->NoteColumnCount());
    QCOMPARE(rightEdge(bar(*score, 2)), 1500);
}

void tst_NotationScoreLayout::extraWidthDistributed()
{
    // Three, no and two event columns: 10 units go 6, 1 and 3 (the unit the division
    // leaves to the first bar).
    auto score = scoreMake(1, 3);
    score->Part(0)->MeasureAt(0)->VoicePlayStringLoad(QStringLiteral("L2 C L4 D E"), 0, 0, 1);
    score->Part(0)->MeasureAt(2)->VoicePlayStringLoad(QStringLiteral("L2 C D"), 0, 0, 1);
    layout(*score);
    TNotationSystem *system = score->System(0);
    QCOMPARE(bar(*score, 0)->NoteColumnCount(), 3);
    QCOMPARE(bar(*score, 1)->NoteColumnCount(), 0);
    QCOMPARE(bar(*score, 2)->NoteColumnCount(), 2);
    const QList<int> before = barWidths(*score);
    score->ExtraWidthDistribute(system, 10);
    for (int i = 0; i < 3; ++i)
        bar(*score, i)->WidthFinish(true);
    const QList<int> after = barWidths(*score);
    QCOMPARE(after.at(0) - before.at(0), 6);
    QCOMPARE(after.at(1) - before.at(1), 1);
    QCOMPARE(after.at(2) - before.at(2), 3);
}

void tst_NotationScoreLayout::zoomToFitStopsAtItsLimit()
{
    auto score = scoreMake(2, 40, QStringLiteral("L4 C D E F"));
    score->justified = JustifyMulti;
    score->viewportWidth = 600;
    score->viewportHeight = 60;
    score->zoom = 70;
    score->zoomToFit = true;
    int height = 0;
    int width = 0;
    score->Layout(height, width);
    // From 100 down in steps of 5; at 40 it stops although the score is still too tall.
    QCOMPARE(score->zoom, 40);
    QVERIFY(height > score->viewportHeight);
    QVERIFY(score->zoomToFit);
    // The size is reported at the zoom reached: the systems' height at 40%.
    QCOMPARE(height, 2 + int(score->systems.bounds.Height() * 40 / 100));

    score->ZoomSet(80);
    QVERIFY(!score->zoomToFit);
    QCOMPARE(score->zoom, 80);
}

void tst_NotationScoreLayout::zoomToFitKeepsAFittingScore()
{
    auto score = scoreMake(1, 2, QStringLiteral("L1 C"));
    score->justified = JustifyMulti;
    score->viewportWidth = 2000;
    score->viewportHeight = 2000;
    score->zoomToFit = true;
    int height = 0;
    int width = 0;
    score->Layout(height, width);
    QCOMPARE(score->zoom, 100);
    QVERIFY(height <= 2000);
    // The width reported is the right edge of the systems at the zoom.
    QCOMPARE(width, score->systems.bounds.x2);

    // A score that needs a little less room than the viewport keeps shrinking only while
    // it does not fit: the zoom where it first fits stands.
    score->viewportHeight = height * 90 / 100;
    score->Layout(height, width);
    QVERIFY(score->zoom < 100);
    QVERIFY(score->zoom >= 85);
    QVERIFY(height <= score->viewportHeight);
}

void tst_NotationScoreLayout::systemTopAndBottom()
{
    auto score = scoreMake(2, 12, QStringLiteral("L4 C D E F"));
    score->justified = JustifyMulti;
    score->viewportWidth = 700;
    layout(*score);
    QVERIFY(score->SystemCount() >= 2);
    QCOMPARE(score->SystemTop(0, false), 0);
    QCOMPARE(score->SystemTop(1, false), score->System(1)->y);
    QCOMPARE(score->SystemTop(-1, false), score->System(score->SystemCount() - 1)->y);
    QCOMPARE(score->SystemBottom(0, false), score->System(0)->Bottom());
    QVERIFY(score->SystemBottom(0, false) <= score->SystemTop(1, false));
    score->zoom = 50;
    QCOMPARE(score->SystemTop(1, true), score->System(1)->y / 2);
    QCOMPARE(score->SystemTop(99, true), 0);
}

void tst_NotationScoreLayout::settingsApplyAnacrusis()
{
    auto score = scoreMake(2, 4, QStringLiteral("L4 C D E F"));
    // An anacrusis of one beat: a new bar 0 in front of four full bars, and with
    // compensation a last bar of three beats.
    score->anacrusisLength = 2400;
    score->anacrusisCompensating = true;
    score->SettingsApply(4, 0, false, false, false);
    QCOMPARE(score->BarCount(), 5);
    QCOMPARE(bar(*score, 0)->irregularBarLength, 2400);
    QVERIFY(!bar(*score, 0)->timeSigCopyPrev);
    QCOMPARE(bar(*score, 4)->irregularBarLength, 7200);
    QVERIFY(!bar(*score, 4)->timeSigCopyPrev);
    QVERIFY(bar(*score, 2)->timeSigCopyPrev);
    QCOMPARE(score->Part(1)->MeasureCount(), 5);
    // The old first bar moved up one, its notes with it.
    QVERIFY(score->Part(0)->MeasureAt(1)->VoiceCount() > 0);

    // A different length empties bar 0 in every part.
    score->Part(0)->MeasureAt(0)->VoicePlayStringLoad(QStringLiteral("L4 G"), 0, 0, 1);
    score->Part(1)->MeasureAt(0)->VoicePlayStringLoad(QStringLiteral("L4 G"), 0, 0, 1);
    score->anacrusisLength = 4800;
    score->SettingsApply(4, 2400, false, false, false);
    QCOMPARE(score->BarCount(), 5);
    QCOMPARE(score->Part(0)->MeasureAt(0)->VoiceCount(), 0);
    QCOMPARE(score->Part(1)->MeasureAt(0)->VoiceCount(), 0);
    QCOMPARE(bar(*score, 4)->irregularBarLength, 4800);

    // No anacrusis: bar 0 goes, and the last bar is a full bar again.
    score->anacrusisLength = 0;
    score->SettingsApply(3, 4800, false, false, false);
    QCOMPARE(score->BarCount(), 3);
    QCOMPARE(bar(*score, 0)->irregularBarLength, 0);
    QCOMPARE(bar(*score, 2)->irregularBarLength, 0);
    QVERIFY(bar(*score, 2)->timeSigCopyPrev);

    // Keeping the bars leaves count and lengths alone.
    score->anacrusisLength = 2400;
    score->SettingsApply(7, 0, false, false, true);
    QCOMPARE(score->BarCount(), 3);
    QCOMPARE(bar(*score, 0)->irregularBarLength, 0);
}

void tst_NotationScoreLayout::settingsApplyKeysAndClefs()
{
    auto score = scoreMake(2, 3);
    score->Part(1)->ClefSet(TClefTypeNS::ctPercussion);
    TNotationMeasure *change = score->Part(0)->MeasureAt(2);
    change->keySigCopyPrev = false;
    change->keySigCount = 4;
    change->keySigFlats = 1;
    change->clefCopyPrev = false;
    change->clefType = TClefTypeNS::ctAlto;
    score->Part(0)->StemDirSet(0, TNotationStemDirectionNS::StemUp);
    QVERIFY(score->KeySigSetSigned(-3));

    // Keeping keys and clefs: the changes inside the part stay.
    score->SettingsApply(3, 0, true, true, true);
    QCOMPARE(change->keySigCount, 4);
    QCOMPARE(change->clefType, int(TClefTypeNS::ctAlto));

    score->SettingsApply(3, 0, false, false, true);
    for (int k = 0; k < 3; ++k) {
        const TNotationMeasure *measure = score->Part(0)->MeasureAt(k);
        QCOMPARE(measure->keySigCount, 3);
        QCOMPARE(measure->keySigFlats, 1);
        QCOMPARE(measure->keySigCopyPrev, k != 0);
        QCOMPARE(measure->clefType, score->Part(0)->clefType);
        QCOMPARE(measure->clefCopyPrev, k != 0);
        QCOMPARE(measure->stemDirs[0], int(TNotationStemDirectionNS::StemUp));
    }
    // A percussion part takes no key.
    QCOMPARE(score->Part(1)->keySigCount, 0);
    QCOMPARE(score->Part(1)->MeasureAt(1)->keySigCount, 0);
    QCOMPARE(score->Part(1)->MeasureAt(1)->staffLines, 1);
}

void tst_NotationScoreLayout::settingsApplyTextRowAlignment()
{
    using namespace TNotationBarWidgetTypeNS;
    auto score = scoreMake(1, 2);
    const auto row = [](TNotationBarWidgetType type) {
        TNotationWidgetRow record;
        record.widgetType = type;
        record.noteAlign = TNotationAlignNS::AlignCenter;
        return record;
    };
    score->rowsAbove = {row(bwtChordSymbol), row(bwtLabel), row(bwtLabel)};
    score->rowsBelow = {row(bwtLabel)};
    score->textAboveNoteAlign = TNotationAlignNS::AlignLeft;
    score->textBelowNoteAlign = TNotationAlignNS::AlignRight;
    score->SettingsApply(2, 0, true, true, true);
    // Only the first text row of each side follows the settings.
    QCOMPARE(score->rowsAbove.at(0).noteAlign, int(TNotationAlignNS::AlignCenter));
    QCOMPARE(score->rowsAbove.at(1).noteAlign, int(TNotationAlignNS::AlignLeft));
    QCOMPARE(score->rowsAbove.at(2).noteAlign, int(TNotationAlignNS::AlignCenter));
    QCOMPARE(score->rowsBelow.at(0).noteAlign, int(TNotationAlignNS::AlignRight));
}

void tst_NotationScoreLayout::tiesAcrossSystems_data()
{
    QTest::addColumn<int>("viewport");
    QTest::addColumn<int>("systems");
    QTest::newRow("one line") << 4000 << 1;
    QTest::newRow("the tie leaves the line") << 10 << 2;
}

void tst_NotationScoreLayout::tiesAcrossSystems()
{
    QFETCH(int, viewport);
    QFETCH(int, systems);
    auto score = scoreMake(1, 2);
    score->Part(0)->MeasureAt(0)->VoicePlayStringLoad(QStringLiteral("L2 E G_"), 0, 0, 1);
    score->Part(0)->MeasureAt(1)->VoicePlayStringLoad(QStringLiteral("L2 G E"), 0, 0, 1);
    score->justified = JustifyMulti;
    score->viewportWidth = viewport;
    layout(*score);
    QCOMPARE(score->SystemCount(), systems);

    TNotationEvent *tied = score->Part(0)->MeasureAt(0)->VoiceAt(0)->Event(1);
    TNotationEvent *next = score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(0);
    QVERIFY(bar(*score, 0)->tiesIntoNext);
    QCOMPARE(tied->tiePartner, next);
    TNotationNote *note = tied->notes.Item(0);
    QCOMPARE(note->tiePartner, next->notes.Item(0));
    if (systems == 1) {
        // Within a line the tie reaches the next note itself.
        QCOMPARE(note->tieState, 1);
        QVERIFY(!next->notes.Item(0)->tieIncoming);
    } else {
        // At the end of a line the tie stops short of the bar's end, and the next line's
        // first note shows that a tie comes in.
        QCOMPARE(note->tieState, 2);
        QVERIFY(next->notes.Item(0)->tieIncoming);
        // It runs forwards from the tied note and stops before the bar line.
        const TNotationBar *first = bar(*score, 0);
        QVERIFY(tied->tieSpan > first->FinalColumn(10000000)->x + note->head.rect.x2);
        QVERIFY(tied->tieSpan < first->BarLineX());
    }
}

void tst_NotationScoreLayout::drawnScore()
{
    // Two parts of eight bars broken into lines and drawn offscreen.
    auto score = scoreMake(2, 8);
    score->Part(0)->hasBrace = true;
    for (int i = 0; i < 8; ++i) {
        score->Part(0)->MeasureAt(i)->VoicePlayStringLoad(QStringLiteral("L4 E G > C E"), 0, 0, 1);
        score->Part(1)->MeasureAt(i)->VoicePlayStringLoad(QStringLiteral("O4 L2 C G"), 0, 0, 1);
    }
    score->Part(1)->ClefSet(TClefTypeNS::ctBass);
    score->justified = JustifyMulti;
    score->viewportWidth = 600;
    int height = 0;
    int width = 0;
    score->Layout(height, width);
    QVERIFY(score->SystemCount() >= 2);

    QImage image(score->PreferredWidth(), score->PreferredHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(score->pageMargin, score->pageMargin);
        TCanvasQt canvas(&painter);
        for (int i = 0; i < score->SystemCount(); ++i)
            score->System(i)->DrawVisible(&canvas, 0, 0, 0, width);
    }
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("score_layout.png"));
    QVERIFY(image.save(path));

    auto dark = [&image](int x, int y) { return image.valid(x, y) && qGray(image.pixel(x, y)) < 128; };
    auto darkInRow = [&](int y, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += dark(x, y) ? 1 : 0;
        return count;
    };
    const int m = score->pageMargin;
    for (int s = 0; s < score->SystemCount(); ++s) {
        const TNotationSystem *system = score->System(s);
        for (int j = 0; j < system->StaffCount(); ++j) {
            // The five lines of every staff run across the line of music: the middle line
            // is dark over most of the bars' width.
            const int middle = m + system->y + system->Staff(j)->MeasureAt(0)->y;
            const int from = m + system->BarAt(0)->x;
            const int to = m + system->LastBar()->x + system->LastBar()->Measure(j)->width;
            int best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                best = std::max(best, darkInRow(middle + dy, from, to));
            QVERIFY2(best > (to - from) * 3 / 4, qPrintable(QStringLiteral("system %1 staff %2").arg(s).arg(j)));
        }
    }
    // Noteheads: the treble staff of the first bar has ink between its lines beyond the
    // lines themselves (more dark pixels in a band than five lines make alone).
    const TNotationSystem *first = score->System(0);
    const TNotationBar *firstBar = first->BarAt(0);
    const int top = m + first->y + first->Staff(0)->MeasureAt(0)->y - 30;
    int ink = 0;
    for (int y = top; y < top + 60; ++y)
        ink += darkInRow(y, m + firstBar->x + firstBar->eventsStartX, m + firstBar->x + firstBar->barEndX);
    QVERIFY(ink > 5 * (firstBar->barEndX - firstBar->eventsStartX) + 150);
    // Below the last system the page is empty.
    const int below = m + score->SystemBottom(-1, false) + 5;
    for (int y = below; y < image.height(); ++y)
        QCOMPARE(darkInRow(y, 0, image.width()), 0);
}

QTEST_MAIN(tst_NotationScoreLayout)
#include "tst_notation_score_layout.moc"
