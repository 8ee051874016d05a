/*
 * Exercises the score as a whole: its defaults, zoom and unit arithmetic, key signatures,
 * highlighting, note entry by click, clearing, and copying through Assign and Clone. Helper
 * functions build small scores of two parts and three bars, and a subclass logs the virtual hooks,
 * so a test can check both the resulting state and the order in which the score called its host.
 * Each slot builds its own scores, so no state passes from one test to the next. Where positions
 * matter, a measure has to be laid out by hand first, because the logging subclass replaces the
 * real layout.
 */
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_key_sig.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TNotationEditOptionNS;

namespace {

// A host that records which hooks ran, in order, and stands in for the layout with a
// fixed size so that Relayout's hand-over can be seen.
class TRecordingScore : public TNotationScore
{
public:
    // The two flags steer EntryClick: with chordUnderCursor set the click ends in
    // BarWidgetClicked, with labelUnderCursor set in TextEditStart, and in neither case is a note
    // entered.
    bool BarChordEditable() override { return chordUnderCursor; }
    bool BarLabelClicked() override { return labelUnderCursor; }
    void BarWidgetClicked() override { calls << QStringLiteral("BarWidgetClicked"); }
    void PaletteSync() override { calls << QStringLiteral("PaletteSync"); }
    void TextEditStart() override { calls << QStringLiteral("TextEditStart"); }
    // Logs the call and still runs the base version, so tests can check that the content is really
    // gone. Layout and Update, in contrast, do not reach the base.
    void Clear() override
    {
        calls << QStringLiteral("Clear");
        TNotationScore::Clear();
    }
    void Layout(int &height, int &width) override
    {
        calls << QStringLiteral("Layout");
        height = 7;
        width = 9;
    }
    void Update() override { calls << QStringLiteral("Update"); }

    QStringList calls;
    bool chordUnderCursor = false;
    bool labelUnderCursor = false;
};

// The list hands out a more general pointer, and static_cast checks nothing at run time, so n must
// name an existing entry that really is a TNotationBar.
TNotationBar *barAt(const TNotationScore &score, int n)
{
    return static_cast<TNotationBar *>(score.bars.At(n));
}

// Two parts (the second one editable) of three bars; part 0's first measure holds a
// voice of two quarters and a half.
void twoPartsThreeBars(TNotationScore &score)
{
    for (int p = 0; p < 2; ++p) {
        auto *part = new TNotationPart;
        part->partName = QStringLiteral("Part %1").arg(p + 1);
        // Only part 1 is editable, which lets tests tell an answer part from a fixed one and
        // filter parts on copying.
        part->editable = p == 1;
        for (int m = 0; m < 3; ++m)
            part->MeasureAdd(-1);
        score.parts.Append(part);
    }
    for (int b = 0; b < 3; ++b) {
        auto *bar = new TNotationBar;
        // Bars 0 and 1 get code 8 and the last bar 0, so a copy that filled in the default meter
        // of 8 would be noticed at bar 2.
        bar->meterCode = b == 2 ? 0 : 8;
        score.bars.Append(bar);
    }
    // Voice creates the voice when the measure has none, so the other five measures keep a voice
    // count of zero until something asks them for one.
    voiceFromText(*score.parts.Part(0)->MeasureAt(0)->Voice(0), QStringLiteral("4=C 4=E 2=G"));
}

// The fixture with content in every measure of bars 0 and 1, each bar referring to its
// measures, a label widget on bar 0 and a phrase mark in each of parts 0 and 1.
void filledScore(TNotationScore &score)
{
    twoPartsThreeBars(score);
    for (int p = 0; p < 2; ++p) {
        for (int m = 0; m < 3; ++m) {
            TNotationMeasure *measure = score.parts.Part(p)->MeasureAt(m);
            if (m < 2)
                voiceFromText(*measure->Voice(0), QStringLiteral("1=D"));
            // Each bar refers to the measures of both parts at its index. Clearing a bar relies on
            // this link to reach part 1 from a cursor on part 0.
            static_cast<TNotationBar *>(score.bars.At(m))->Append(measure);
        }
    }
    static_cast<TNotationBar *>(score.bars.At(0))->WidgetInsert(barWidgetCreate(TNotationBarWidgetTypeNS::bwtLabel));
    // The mark of part 0 lies in bar 0 and that of part 1 in bar 1, so clearing a measure, a bar
    // or a part at the cursor removes exactly one of them and only clearing everything removes
    // both.
    for (int p = 0; p < 2; ++p) {
        Notation::Range range;
        range.partIndex = p;
        range.startBar = p;
        range.endBar = p;
        // An offset of 4800 is two quarters of 2400 each, so the range is not empty.
        range.endOffset = 4800;
        score.phrases.rangesAppend(range);
    }
}

// Which measures still hold voices, part by part: "11 11" after nothing was cleared.
QString voicesLeft(const TNotationScore &score)
{
    // Builds one group of digits per part, one digit per measure: "01 11" means that part 0 lost
    // its first measure and everything else is still there.
    QStringList parts;
    for (int p = 0; p < score.parts.Count(); ++p) {
        QString text;
        // Bar 2 is left out because the fixture puts no voices there. Each part must have at least
        // two measures.
        for (int m = 0; m < 2; ++m)
            text += score.parts.Part(p)->MeasureAt(m)->VoiceCount() > 0 ? QLatin1Char('1') : QLatin1Char('0');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// Lays out a measure of C major on its own with its columns 30 units apart, as a bar
// would, so that the cursor can be placed by a hit test.
void layOutAlone(TNotationMeasure &measure)
{
    TNotationAccidentalMemory memory;
    // Kind 2 with a count of 0 is the signature without accidentals, the same pair that
    // KeySigSetSigned(0) stores.
    accidentalMemoryInit(memory, 2, 0);
    measure.LayoutPrepare(false, true, true, memory);
    measure.AutoBeam(true);
    measure.VoicesLink(true);
    measure.LayoutFinish(false, nullptr);
    measure.SymbolsCollect(nullptr, measure.LengthTicks());
    // Columns land at 20, 50, 80 and so on; three of them give a width of 20 + 30 x 3 = 110, and a
    // measure without columns is 20 wide.
    for (int i = 0; i < measure.divisions.Count(); ++i)
        measure.divisions.EventDivision(i)->x = 20 + 30 * i;
    measure.width = 20 + 30 * measure.divisions.Count();
    // Comes last, once the columns and the width have their final values.
    measure.BoundsUpdate(true);
}

// Takes its indices in the same order as HighlightToggleAt but checks none of them, so the whole
// path down to the event must exist.
TNotationEvent *eventAt(const TNotationScore &score, int part, int measure, int voice, int event)
{
    return score.parts.Part(part)->MeasureAt(measure)->VoiceAt(voice)->Event(event);
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name and the suffix _data; the other
// slots run once.
class tst_NotationScore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newScoreDefaults();
    void constructorRunsOwnReset();
    void zoomSteps_data();
    void zoomSteps();
    void zoomSet();
    void unitConversions_data();
    void unitConversions();
    void keySigSetSigned_data();
    void keySigSetSigned();
    void keysAndJazzKey();
    void editOptions();
    void barSpacing_data();
    void barSpacing();
    void barSpacingZeroBaseRefused();
    void sizeToContentsReportsChange();
    void relayoutOrder();
    void highlightToggleAt_data();
    void highlightToggleAt();
    void highlightClear();
    void feedbackItems();
    void entryClick_data();
    void entryClick();
    void clearSelection_data();
    void clearSelection();
    void answerPartToggle();
    void clearKeepsSettings();
    void resetRestoresDefaults();
    void resetLeavesForeignBeamEasyPart();
    void assignSettingsOnly();
    void assignEditablePartsOnly();
    void assignCopiesBeamEasyPart();
    void cloneRowsWithoutEditors();
};

void tst_NotationScore::newScoreDefaults()
{
    TNotationScore score;
    QCOMPARE(score.zoom, 100);
    QCOMPARE(score.documentZoom, 100);
    QCOMPARE(score.pageMargin, 10);
    QCOMPARE(score.scaleFactor, 1.0);
    QCOMPARE(score.currentRow, -1);
    QCOMPARE(score.playPosition, -1);
    QCOMPARE(score.selection, TNotationSelection({-1, 0, 0, -1, 0, 0}));
    // 11 is 1 + 2 + 8, the three options that the editOptions test finds switched on in a new
    // score.
    QCOMPARE(score.editOptions, 11);
    // The kinds are 0 for sharps, 1 for flats and 2 for no accidentals, so this goes together with
    // the signed value 0 checked below.
    QCOMPARE(score.keySigKind, 2);
    QCOMPARE(score.keyTonality, 1);
    QCOMPARE(score.defaultMeter, 8);
    QCOMPARE(score.minimumEventSpacing, 1);
    QCOMPARE(score.minimumAboveDefault, 40);
    QCOMPARE(score.minimumBelowDefault, 40);
    QCOMPARE(score.measureMarginTop, 10);
    QCOMPARE(score.systemMarginBottom, 10);
    QCOMPARE(score.systemsVAlign, int(TNotationVAlignNS::VAlignMiddle));
    QCOMPARE(score.textAboveNoteAlign, int(TNotationAlignNS::AlignCenter));
    QCOMPARE(score.legerLinesEnterMax, -1);
    QCOMPARE(score.playMode, 2);
    QCOMPARE(score.playTempo, 90);
    QCOMPARE(score.playPositionFactor, 1);
    QCOMPARE(score.markerColor, QColor(Qt::green));
    QCOMPARE(score.markerArmLength, 8);
    QCOMPARE(score.markerPenWidth, 3);
    QVERIFY(score.clefDraw && score.keySigDraw && score.timeSigDraw && score.barRestsDraw);
    QVERIFY(score.bracesDraw && score.partNamesDraw && score.systemLineDraw && score.systemLineAuto);
    QVERIFY(score.snapToEvents && score.evenOutLastSystem && score.proportionalStretch && score.barLineTypesAuto);
    QVERIFY(score.tempoFromScore && score.showPlayPosition);
    QVERIFY(score.libraryShowZoom && score.libraryAccidentalsAsOneBar);
    // The layout stays invalid until Relayout has run once.
    QVERIFY(!score.layoutValid && !score.modified && !score.zoomToFit && !score.jazzKeyUse);
    QCOMPARE(score.chordLabelOptions.figuredSystem, FiguredSystemNS::FiguredSystem::Unknown);
    QVERIFY(score.chordLabelOptions.figuredBass);
    // The constructor already supplies a prompt; entryClick writes through it without creating
    // one.
    QVERIFY(score.prompt);
    QCOMPARE(score.cursor.noteName, 35);
    QCOMPARE(score.cursor.rowIndex, -1);
    QCOMPARE(score.KeySigSigned(), 0);
    QVERIFY(score.bars.IsEmpty() && score.parts.IsEmpty() && score.systems.IsEmpty());
}

void tst_NotationScore::constructorRunsOwnReset()
{
    // While the base is being built the host's Clear does not exist yet.
    TRecordingScore score;
    // During construction of the base a virtual call resolves to the base's own version, and the
    // calls list is not built yet either, so nothing may have been logged.
    QVERIFY(score.calls.isEmpty());
    score.Reset();
    // Only the first entry is compared, because Reset may run further hooks after Clear.
    QCOMPARE(score.calls.first(), QStringLiteral("Clear"));
}

void tst_NotationScore::zoomSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("100") << 100 << 110 << 88;
    // A zoom that is not a step moves to the nearest step on the requested side: from 105 up to
    // 110 or down to 100.
    QTest::newRow("between steps") << 105 << 110 << 100;
    QTest::newRow("0 counts as 100") << 0 << 110 << 88;
    QTest::newRow("largest step") << 310 << 310 << 250;
    QTest::newRow("250") << 250 << 310 << 200;
    QTest::newRow("above 250") << 260 << 310 << 250;
    // Above the table both directions end at the largest step, so zooming in from 400 lowers the
    // value to 310.
    QTest::newRow("beyond the steps") << 400 << 310 << 310;
    QTest::newRow("smallest step") << 25 << 28 << 25;
    QTest::newRow("26") << 26 << 28 << 25;
    // Below the table both directions end at the smallest step, so zooming out from 10 raises the
    // value to 25.
    QTest::newRow("below the steps") << 10 << 25 << 25;
}

void tst_NotationScore::zoomSteps()
{
    QFETCH(int, zoom);
    QFETCH(int, in);
    QFETCH(int, out);
    TNotationScore score;
    score.zoom = zoom;
    score.ZoomIn();
    QCOMPARE(score.zoom, in);
    // ZoomIn has changed the value, so the starting zoom is set again before the other direction
    // is tried.
    score.zoom = zoom;
    score.ZoomOut();
    QCOMPARE(score.zoom, out);
}

void tst_NotationScore::zoomSet()
{
    TRecordingScore score;
    // ZoomSet turns fitting off even when the zoom itself stays the same and no layout follows.
    score.zoomToFit = true;
    score.ZoomSet(100);
    QVERIFY(!score.zoomToFit);
    QVERIFY2(score.calls.isEmpty(), "the same zoom lays nothing out");

    score.ZoomSet(150);
    QCOMPARE(score.zoom, 150);
    QCOMPARE(score.calls, QStringList({QStringLiteral("Layout"), QStringLiteral("Update")}));

    score.calls.clear();
    // A zoom of 0 is stored as 100. That differs from the 150 set before, so Layout and Update run
    // once more.
    score.ZoomSet(0);
    QCOMPARE(score.zoom, 100);
    QCOMPARE(score.calls.size(), 2);
}

void tst_NotationScore::unitConversions_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("backToUnits");
    // pixels = int(units x zoom x scale / 100); units = int(pixels x 100 / zoom / scale).
    QTest::newRow("zoom 150") << 150 << 1.0 << 100 << 150 << 100;
    // A zoom of 0 is treated as 100 in both directions, which also keeps the way back from
    // dividing by zero.
    QTest::newRow("zoom 0 as 100") << 0 << 1.0 << 37 << 37 << 37;
    QTest::newRow("scale 2, zoom 50") << 50 << 2.0 << 33 << 33 << 33;
    // 25 x 0.77 = 19.25; 19 x 100 / 77 = 24.68
    QTest::newRow("truncated both ways") << 77 << 1.0 << 25 << 19 << 24;
    // 10 x 1.25 x 1.5 = 18.75; 18 x 100 / 125 / 1.5 = 9.6
    QTest::newRow("fractional scale") << 125 << 1.5 << 10 << 18 << 9;
    // Truncation goes towards zero: -19.25 becomes -19 and -24.68 becomes -24, where rounding down
    // would give -20 and -25.
    QTest::newRow("negative towards zero") << 77 << 1.0 << -25 << -19 << -24;
}

void tst_NotationScore::unitConversions()
{
    QFETCH(int, zoom);
    QFETCH(double, scale);
    QFETCH(int, units);
    QFETCH(int, pixels);
    QFETCH(int, backToUnits);
    TNotationScore score;
    score.zoom = zoom;
    score.scaleFactor = scale;
    QCOMPARE(score.UnitsToPixels(units), pixels);
    // The way back starts from the truncated pixels, so it need not return the original units: 25
    // units become 19 pixels and then 24 units.
    QCOMPARE(score.PixelsToUnits(pixels), backToUnits);
}

void tst_NotationScore::keySigSetSigned_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("signedBack");
    // Flats are negative in the signed form and stored as a positive count with kind 1: -3 is
    // split into 3 and 1 and put together again by KeySigSigned.
    QTest::newRow("three flats") << -3 << true << 3 << 1 << -3;
    QTest::newRow("none") << 0 << true << 0 << 2 << 0;
    QTest::newRow("seven sharps") << 7 << true << 7 << 0 << 7;
    QTest::newRow("seven flats") << -7 << true << 7 << 1 << -7;
    // Refused values leave the key of the fixture: two sharps.
    QTest::newRow("8 refused") << 8 << false << 2 << 0 << 2;
    QTest::newRow("-8 refused") << -8 << false << 2 << 0 << 2;
}

void tst_NotationScore::keySigSetSigned()
{
    QFETCH(int, n);
    QFETCH(bool, accepted);
    QFETCH(int, count);
    QFETCH(int, kind);
    QFETCH(int, signedBack);
    TNotationScore score;
    // Starts from two sharps rather than the default of none, so that a refused value can be seen
    // to leave count and kind untouched.
    QVERIFY(score.KeySigSetSigned(2));
    QCOMPARE(score.KeySigSetSigned(n), accepted);
    QCOMPARE(score.keySigCount, count);
    QCOMPARE(score.keySigKind, kind);
    QCOMPARE(score.KeySigSigned(), signedBack);
    // The second argument is true for sharps, so both flats and the empty signature compare with
    // false.
    QCOMPARE(score.KeySigGet(), TKeySignature(count, kind == 0));
}

void tst_NotationScore::keysAndJazzKey()
{
    TNotationScore score;
    score.KeySet(TKey(TTonalityNS::tonHarmonicMinor, 4, true));
    QCOMPARE(score.keyTonality, int(TTonalityNS::tonHarmonicMinor));
    QCOMPARE(score.KeySigSigned(), 4);
    QCOMPARE(score.KeyGet(), TKey(TTonalityNS::tonHarmonicMinor, 4, true));
    // Without jazzKeyUse the jazz key is simply the score's own key.
    QCOMPARE(score.JazzKeyGet(), score.KeyGet());

    // Kind "none" reads back as no accidentals; the flag of an empty signature is sharps.
    score.KeySigSetSigned(0);
    QCOMPARE(score.KeySigGet(), TKeySignature(0, false));
    score.KeySigSet(TKeySignature(3, false));
    QCOMPARE(score.KeySigSigned(), -3);

    score.jazzKeyUse = true;
    score.jazzKeyValue = -2;
    // Once in use, the jazz value replaces just the signature, -2 meaning two flats, while the
    // tonality still comes from the score.
    QCOMPARE(score.JazzKeyGet(), TKey(TTonalityNS::tonHarmonicMinor, 2, false));
    // Changing the score's signature to five sharps must not show through while the jazz key is in
    // use.
    score.KeySigSetSigned(5);
    QCOMPARE(score.JazzKeyGet().keySignature, TKeySignature(2, false));
    score.jazzKeyValue = 0;
    // A jazz value of 0 carries the sharps flag as true, unlike the score's own empty signature
    // above, which reads back with false.
    QCOMPARE(score.JazzKeyGet().keySignature, TKeySignature(0, true));
}

void tst_NotationScore::editOptions()
{
    TNotationScore score;
    QVERIFY(score.EditOption(CheckBarLength));
    QVERIFY(score.EditOption(FillEmptyWithRests));
    QVERIFY(score.EditOption(AllowTupletsMixed));
    QVERIFY(!score.EditOption(AllowTupletsDotted));
    QVERIFY(!score.EditOption(AllowInsert));
    score.EditOptionSet(AllowInsert, true);
    score.EditOptionSet(CheckBarLength, false);
    // Starting from 11, clearing CheckBarLength takes away 1 and setting AllowInsert adds 256,
    // which gives 266.
    QCOMPARE(score.editOptions, 2 + 8 + 256);
    // Options are bits, so setting one that is already on must not add its value a second time.
    score.EditOptionSet(AllowInsert, true);
    QCOMPARE(score.editOptions, 2 + 8 + 256);
}

void tst_NotationScore::barSpacing_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("spacing");
    // 24 b / a, truncated.
    QTest::newRow("quarter on eighth") << 4.0f << 8.0f << 48;
    // Worked through, 24 x 4 / 8 = 12. In the rows below, 24 / 16 = 1.5 becomes 1 and 24 / 5 = 4.8
    // becomes 4.
    QTest::newRow("eighth on quarter") << 8.0f << 4.0f << 12;
    QTest::newRow("sixteenth base") << 16.0f << 1.0f << 1;
    QTest::newRow("truncated") << 5.0f << 1.0f << 4;
    // A zero b is accepted and gives a spacing of 0; only the divisor a can cause a refusal.
    QTest::newRow("b zero") << 4.0f << 0.0f << 0;
}

void tst_NotationScore::barSpacing()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(int, spacing);
    TNotationScore score;
    // The odd starting value shows that the result was written, even in the row where the result
    // is 0.
    score.barSpacing = -5;
    QVERIFY(score.BarSpacingSet(a, b));
    QCOMPARE(score.barSpacing, spacing);
}

void tst_NotationScore::barSpacingZeroBaseRefused()
{
    TNotationScore score;
    QVERIFY(score.BarSpacingSet(2, 3));
    // 24 x 3 / 2 = 36. The refused calls below must leave this value standing.
    QCOMPARE(score.barSpacing, 36);
    QVERIFY(!score.BarSpacingSet(0, 3));
    // In floating point 0 / 0 is not a number and 3 / 0 is infinite; neither can be converted to
    // an int, so the base is rejected before the value is used.
    QVERIFY(!score.BarSpacingSet(0, 0));
    // Negative zero compares equal to zero and has to be refused with it.
    QVERIFY(!score.BarSpacingSet(-0.0f, 1));
    // A base so small that the spacing leaves the int range is refused as well.
    QVERIFY(!score.BarSpacingSet(1e-30f, 1));
    QCOMPARE(score.barSpacing, 36);
}

void tst_NotationScore::sizeToContentsReportsChange()
{
    TNotationScore score;
    // The return value tells whether the setting changed, not whether the call succeeded; setting
    // the value it already has returns false.
    QVERIFY(!score.SizeToContentsSet(false));
    QVERIFY(score.SizeToContentsSet(true));
    QVERIFY(score.SizeToContents());
    QVERIFY(!score.SizeToContentsSet(true));
}

void tst_NotationScore::relayoutOrder()
{
    TRecordingScore score;
    score.Relayout();
    // The logging Layout does not touch this flag, so it is Relayout itself that marks the layout
    // as valid.
    QVERIFY(score.layoutValid);
    QCOMPARE(score.calls, QStringList({QStringLiteral("Layout"), QStringLiteral("Update")}));
}

void tst_NotationScore::highlightToggleAt_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("hits");
    // The voice holds three events, so index 2 is the last valid one and 3 in a later row is just
    // past the end.
    QTest::newRow("last event") << 0 << 0 << 0 << 2 << true;
    QTest::newRow("part past the end") << 2 << 0 << 0 << 0 << false;
    QTest::newRow("negative part") << -1 << 0 << 0 << 0 << false;
    QTest::newRow("measure past the end") << 0 << 3 << 0 << 0 << false;
    QTest::newRow("voice the measure lacks") << 0 << 0 << 1 << 0 << false;
    // The test gives this measure a voice without events, so the lookup passes the voice and fails
    // at the event index.
    QTest::newRow("empty measure") << 0 << 1 << 0 << 0 << false;
    QTest::newRow("event past the end") << 0 << 0 << 0 << 3 << false;
    QTest::newRow("negative event") << 0 << 0 << 0 << -1 << false;
}

void tst_NotationScore::highlightToggleAt()
{
    QFETCH(int, part);
    QFETCH(int, measure);
    QFETCH(int, voice);
    QFETCH(int, event);
    QFETCH(bool, hits);
    TNotationScore score;
    twoPartsThreeBars(score);
    score.highlightColor = QColor(Qt::red);
    // Called for its side effect: it creates the empty voice that the "empty measure" row needs.
    score.parts.Part(0)->MeasureAt(1)->Voice(0);
    score.HighlightToggleAt(part, measure, voice, event);
    QCOMPARE(score.highlightedSymbols.Count(), hits ? 1 : 0);
    if (!hits)
        return;
    // Reached only for a hit. With the indices of the other rows eventAt would follow a path that
    // does not exist.
    TNotationEvent *hit = eventAt(score, part, measure, voice, event);
    QCOMPARE(score.highlightedSymbols.At(0), hit);
    QVERIFY(hit->highlighted);
    // Foreground: drawn in the highlight colour, nothing behind.
    QCOMPARE(hit->color, QColor(Qt::red));
    QCOMPARE(hit->backgroundColor, QColor(Qt::transparent));
    // The same call a second time removes the event from the list again, so the list never holds
    // it twice.
    score.HighlightToggleAt(part, measure, voice, event);
    QVERIFY(!hit->highlighted);
    QVERIFY(score.highlightedSymbols.IsEmpty());
}

void tst_NotationScore::highlightClear()
{
    TRecordingScore score;
    twoPartsThreeBars(score);
    score.highlightColor = QColor(Qt::blue);
    TNotationEvent *first = eventAt(score, 0, 0, 0, 0);
    TNotationEvent *last = eventAt(score, 0, 0, 0, 2);
    // The flag chooses how the highlight shows: false paints the colour behind the event, true
    // draws the event itself in it.
    score.HighlightToggle(first, false);
    score.HighlightToggle(last, true);
    // A null event is ignored: the count stays at two and no third Update is logged.
    score.HighlightToggle(nullptr, true);
    QCOMPARE(score.highlightedSymbols.Count(), 2);
    QCOMPARE(first->backgroundColor, QColor(Qt::blue));
    QCOMPARE(score.calls.count(QStringLiteral("Update")), 2);

    score.calls.clear();
    score.HighlightClear();
    QVERIFY(score.highlightedSymbols.IsEmpty());
    QVERIFY(!first->highlighted && !last->highlighted);
    QCOMPARE(first->backgroundColor, QColor(Qt::transparent));
    // A foreground highlight is undone by going back to the event's normal colour, a background
    // one by making the background transparent.
    QCOMPARE(last->color, last->normalColor);
    // Clearing both highlights repaints once, not once per event.
    QCOMPARE(score.calls, QStringList(QStringLiteral("Update")));
}

void tst_NotationScore::feedbackItems()
{
    TNotationScore score;
    TNotationFeedbackItem line;
    line.id = QStringLiteral("a");
    TNotationFeedbackItem dot;
    dot.id = QStringLiteral("b");
    dot.itemType = TNotationFeedbackKindNS::KindFilledCircleAbove;
    score.FeedbackItemsSet({line});
    // Add appends in the order given and accepts an id that is already present, so 1 + 2 = 3
    // items. Set replaces the whole list.
    score.FeedbackItemsAdd({dot, line});
    QCOMPARE(score.FeedbackItemsCount(), 3);
    QCOMPARE(score.FeedbackItemsGet().at(1).id, QStringLiteral("b"));
    score.FeedbackItemsSet({dot});
    QCOMPARE(score.FeedbackItemsCount(), 1);
    score.FeedbackItemsSet({});
    QCOMPARE(score.FeedbackItemsCount(), 0);
}

void tst_NotationScore::entryClick_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("promptVoice");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("entered");
    // A successful entry syncs the palette first and then lays out and repaints. Clicks that are
    // refused log nothing at all.
    const QStringList entry = {QStringLiteral("PaletteSync"), QStringLiteral("Layout"), QStringLiteral("Update")};
    QTest::newRow("note entered") << "" << 0 << entry << true;
    QTest::newRow("label to the host") << "label" << 0 << QStringList(QStringLiteral("TextEditStart")) << false;
    QTest::newRow("chord to the host") << "chord" << 0 << QStringList(QStringLiteral("BarWidgetClicked")) << false;
    QTest::newRow("no measure") << "no measure" << 0 << QStringList() << false;
    QTest::newRow("prompt inactive") << "inactive" << 0 << QStringList() << false;
    QTest::newRow("bar-line prompt") << "bar line" << 0 << QStringList() << false;
    QTest::newRow("part not editable") << "fixed part" << 0 << QStringList() << false;
    // With voice editing the part's own flag does not count, the voice's does.
    QTest::newRow("editable voice of a fixed part") << "voices fixed part" << 0 << entry << true;
    // Voice indices count from zero, so index 1 is the second voice, the one the test marks as not
    // editable.
    QTest::newRow("voice 2 not editable") << "voices" << 1 << QStringList() << false;
    QTest::newRow("no third voice") << "voices" << 2 << QStringList() << false;
}

void tst_NotationScore::entryClick()
{
    QFETCH(QString, situation);
    QFETCH(int, promptVoice);
    QFETCH(QStringList, calls);
    QFETCH(bool, entered);
    TRecordingScore score;
    auto *part = new TNotationPart;
    // The test on part of the text catches both "fixed part" and "voices fixed part", so the
    // latter combines a locked part with voice editing.
    part->editable = !situation.contains(QStringLiteral("fixed part"));
    part->VoiceOptions(0).editable = true;
    part->VoiceOptions(1).editable = false;
    TNotationMeasure *measure = part->MeasureAdd(-1);
    measure->showClef = false;
    measure->showKeySig = false;
    score.parts.Append(part);
    // Has to run before the hit test below, which needs the columns; the logging score's Layout
    // would not place them.
    layOutAlone(*measure);
    score.useVoiceEditable = situation.contains(QStringLiteral("voices"));
    score.labelUnderCursor = situation == QStringLiteral("label");
    score.chordUnderCursor = situation == QStringLiteral("chord");
    // The value -5 turns the prompt into a bar line, which EntryClick does not enter as a note.
    score.prompt->duration = situation == QStringLiteral("bar line") ? -5 : 4;
    score.prompt->active = situation != QStringLiteral("inactive");
    score.prompt->voiceIndex = promptVoice;
    score.prompt->bounds = TNotationRect(-5, -4, 5, 4);
    score.cursor.score = &score;
    score.cursor.mode = TNotationMouseModeNS::EditingNotes;
    // The A above middle C, in the empty measure; the bar's hit test would have found
    // the part and the measure.
    measure->CursorHitTest(40, 5, score.cursor);
    // Part and measure are filled in by hand. The "no measure" row skips the measure, and
    // EntryClick then has no place to enter the note.
    score.cursor.part = part;
    if (situation != QStringLiteral("no measure"))
        score.cursor.measure = measure;

    score.EntryClick();
    QCOMPARE(score.calls, calls);
    // The score counts as modified exactly when a note went in; clicks handed on to the host leave
    // the flag alone.
    QCOMPARE(score.modified, entered);
    QCOMPARE(measure->VoiceCount() > 0, entered);
    // Looks at the note only after an entry, since otherwise the measure has no voice to ask.
    if (entered)
        QCOMPARE(measure->VoiceAt(0)->Event(0)->NoteAt(0)->noteName, int(TNoteNameNS::nnA));
}

void tst_NotationScore::clearSelection_data()
{
    // The scope is a set of bits: 8 for the measure, 4 for the bar, 2 for the part and 1 for the
    // whole score.
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QString>("voices");
    QTest::addColumn<int>("phrases");
    QTest::addColumn<int>("widgets");
    QTest::addColumn<bool>("modified");
    // The cursor stands on part 0 in bar 0 (measure, bar and part as the hit says).
    QTest::newRow("measure") << 8 << "measure bar part" << "01 11" << 1 << 1 << true;
    // With both bits set the smallest hit wins: a measure under the cursor is cleared alone, and
    // the bar is cleared only when there is no measure.
    QTest::newRow("measure before bar") << (8 | 4) << "measure bar part" << "01 11" << 1 << 1 << true;
    // Clearing the bar empties measure 0 of both parts and removes the label. The phrase of part 1
    // lies in bar 1 and stays.
    QTest::newRow("bar") << 4 << "measure bar part" << "01 01" << 1 << 0 << true;
    QTest::newRow("bar without a measure") << (8 | 4) << "bar part" << "01 01" << 1 << 0 << true;
    // Both measures of part 0 and its phrase go, but the label belongs to the bar and stays.
    QTest::newRow("part") << 2 << "measure bar part" << "00 11" << 1 << 1 << true;
    QTest::newRow("whole score") << 1 << "bar" << "00 00" << 0 << 0 << true;
    // Even the whole score is cleared only when the cursor is over something; without a hit
    // nothing changes.
    QTest::newRow("whole score without a hit") << 1 << "" << "11 11" << 2 << 1 << false;
    QTest::newRow("measure scope, no measure") << 8 << "bar part" << "11 11" << 2 << 1 << false;
    QTest::newRow("no scope") << 0 << "measure bar part" << "11 11" << 2 << 1 << false;
}

void tst_NotationScore::clearSelection()
{
    QFETCH(int, scope);
    QFETCH(QString, hit);
    QFETCH(QString, voices);
    QFETCH(int, phrases);
    QFETCH(int, widgets);
    QFETCH(bool, modified);
    TRecordingScore score;
    filledScore(score);
    score.selectionScope = scope;
    // The words measure, bar and part do not contain one another, so each test on the text sets
    // just its own pointer.
    if (hit.contains(QStringLiteral("measure")))
        score.cursor.measure = score.parts.Part(0)->MeasureAt(0);
    if (hit.contains(QStringLiteral("bar")))
        score.cursor.bar = barAt(score, 0);
    if (hit.contains(QStringLiteral("part")))
        score.cursor.part = score.parts.Part(0);

    score.ClearSelection();
    QCOMPARE(voicesLeft(score), voices);
    QCOMPARE(score.phrases.rangesCount(), phrases);
    QCOMPARE(barAt(score, 0)->WidgetCount(), widgets);
    QCOMPARE(score.modified, modified);
    // Only the last two entries are compared, as other hooks may come before them. They are
    // expected in every row, even where nothing was cleared.
    QCOMPARE(score.calls.mid(score.calls.size() - 2), QStringList({QStringLiteral("Layout"), QStringLiteral("Update")}));
}

void tst_NotationScore::answerPartToggle()
{
    TRecordingScore score;
    twoPartsThreeBars(score);
    score.highlightColor = QColor(Qt::yellow);
    TNotationPart *fixed = score.parts.Part(0);
    TNotationPart *answer = score.parts.Part(1);
    TNotationEvent *event = eventAt(score, 0, 0, 0, 0);
    score.HighlightToggle(event, true);

    // A part the student may not answer with is not selectable.
    score.cursor.part = fixed;
    score.AnswerPartToggle();
    QVERIFY(!fixed->highlighted);
    QVERIFY(event->highlighted);
    // Highlighting the event has already logged an Update, so the missing Layout is what shows
    // that the refused toggle did no work.
    QVERIFY(!score.calls.contains(QStringLiteral("Layout")));

    score.cursor.part = answer;
    score.AnswerPartToggle();
    QVERIFY(answer->highlighted);
    QVERIFY(!event->highlighted);
    QCOMPARE(answer->backgroundColor, QColor(Qt::yellow));
    // Selecting an answer part first drops the other highlights, so the part is the only entry
    // left in the list.
    QCOMPARE(score.highlightedSymbols.Count(), 1);
    QVERIFY(score.calls.contains(QStringLiteral("Layout")));

    score.AnswerPartToggle();
    QVERIFY(!answer->highlighted);
    QVERIFY(score.highlightedSymbols.IsEmpty());

    score.cursor.part = nullptr;
    // With no part under the cursor the toggle does nothing, rather than following a null pointer.
    score.AnswerPartToggle();
    QVERIFY(score.highlightedSymbols.IsEmpty());
}

void tst_NotationScore::clearKeepsSettings()
{
    TRecordingScore score;
    twoPartsThreeBars(score);
    score.zoom = 150;
    score.KeySigSetSigned(-2);
    score.rowsBelow.append(TNotationWidgetRow());
    score.extractStartOffset = 4800;
    score.librarySelectedMeasures = QStringLiteral("0,1");
    score.selection = TNotationSelection({0, 1, 0, 1, 2, -1});
    score.FeedbackItemsSet({TNotationFeedbackItem()});
    Notation::Range range;
    score.phrases.rangesAppend(range);
    TNotationEvent *event = eventAt(score, 0, 0, 0, 1);
    score.HighlightToggle(event, true);
    score.cursor.barIndex = 2;

    score.Clear();
    QVERIFY(score.parts.IsEmpty());
    QVERIFY(score.bars.IsEmpty());
    // The list holds pointers to events, so it has to be emptied along with the parts that
    // contained them.
    QVERIFY(score.highlightedSymbols.IsEmpty());
    QCOMPARE(score.phrases.rangesCount(), 0);
    QCOMPARE(score.extractStartOffset, 0);
    QVERIFY(score.librarySelectedMeasures.isEmpty());
    QCOMPARE(score.selection, TNotationSelection());
    QCOMPARE(score.cursor.barIndex, 0);
    // Clearing resets the cursor's fields, yet it must keep pointing at its score.
    QCOMPARE(score.cursor.score, &score);
    // Settings, rows and feedback marks stay.
    QCOMPARE(score.zoom, 150);
    QCOMPARE(score.KeySigSigned(), -2);
    // RowCount takes true for the rows above and false for those below, so this is the row added
    // to rowsBelow.
    QCOMPARE(score.RowCount(false), 1);
    QCOMPARE(score.FeedbackItemsCount(), 1);
}

void tst_NotationScore::resetRestoresDefaults()
{
    TRecordingScore score;
    twoPartsThreeBars(score);
    auto model = QSharedPointer<QStringListModel>::create();
    score.zoom = 150;
    score.documentZoom = 80;
    score.barSpacing = 30;
    score.modified = true;
    score.mouseMode = TNotationMouseModeNS::EditingNotes;
    score.KeySigSetSigned(4);
    score.keyTonality = 3;
    score.editOptions = 0;
    score.playTempo = 120;
    score.justified = TNotationJustifyNS::JustifyMulti;
    score.anacrusisLength = 2400;
    score.currentRow = 1;
    score.deleteMode = true;
    score.rowsAboveOrigin = 12;
    score.rowsBelowOrigin = 40;
    score.rowsAbove.append(TNotationWidgetRow());
    score.rowsBelow.append(TNotationWidgetRow());
    // Kept: library settings, tag, scale, page margin, feedback.
    score.tag = 3;
    score.scaleFactor = 2.0;
    score.pageMargin = 4;
    score.libraryTextModel = model;
    score.useVoiceEditable = true;
    score.chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::V64;
    score.FeedbackItemsSet({TNotationFeedbackItem()});

    score.Reset();
    // Reset clears the content through the virtual Clear, so a host's own version runs as well.
    QCOMPARE(score.calls.first(), QStringLiteral("Clear"));
    QVERIFY(score.parts.IsEmpty() && score.bars.IsEmpty());
    QCOMPARE(score.zoom, 100);
    QCOMPARE(score.documentZoom, 100);
    QCOMPARE(score.barSpacing, 0);
    QVERIFY(!score.modified);
    QCOMPARE(score.mouseMode, int(TNotationMouseModeNS::Nothing));
    QCOMPARE(score.KeySigSigned(), 0);
    QCOMPARE(score.keySigKind, 2);
    QCOMPARE(score.keyTonality, 1);
    QCOMPARE(score.editOptions, 11);
    QCOMPARE(score.playTempo, 90);
    QCOMPARE(score.justified, 0);
    QCOMPARE(score.anacrusisLength, 0);
    QCOMPARE(score.currentRow, -1);
    QVERIFY(!score.deleteMode);
    QCOMPARE(score.RowCount(true), 0);
    QCOMPARE(score.RowCount(false), 0);
    QCOMPARE(score.rowsAboveOrigin, 0);
    QCOMPARE(score.rowsBelowOrigin, 0);

    QCOMPARE(score.tag, 3);
    QCOMPARE(score.scaleFactor, 2.0);
    QCOMPARE(score.pageMargin, 4);
    QCOMPARE(score.libraryTextModel, model);
    QVERIFY(score.useVoiceEditable);
    QCOMPARE(score.chordLabelOptions.figuredSystem, FiguredSystemNS::FiguredSystem::V64);
    QCOMPARE(score.FeedbackItemsCount(), 1);
}

void tst_NotationScore::resetLeavesForeignBeamEasyPart()
{
    // Lives on the stack and outside the inner block, so it outlasts the score; a delete by the
    // score would be an error.
    TNotationPart foreign;
    foreign.partName = QStringLiteral("beams");
    {
        TNotationScore score;
        score.beamEasyPart = &foreign;
        score.Reset();
        QCOMPARE(score.beamEasyPart, nullptr);
        // Reset has dropped the pointer, so it is set again to put the destructor at the end of
        // the block to the same test.
        score.beamEasyPart = &foreign;
    }
    // Neither Reset nor the destructor deleted what the score did not own.
    QCOMPARE(foreign.partName, QStringLiteral("beams"));
}

void tst_NotationScore::assignSettingsOnly()
{
    TRecordingScore source;
    twoPartsThreeBars(source);
    source.zoom = 130;
    source.KeySigSetSigned(-4);
    source.playTempo = 140;
    source.barSpacing = 24;
    source.tag = 9;
    source.description = QStringLiteral("not copied");
    source.extractStartOffset = 9600;
    source.pageMargin = 3;
    source.jazzSymbolMap.insert(5, QStringLiteral("m7"));
    // What the feedback of an assessed answer sets on its scores.
    source.playMode = 47;
    source.defaultInstruments = true;
    source.wrongAnswer = true;
    source.questionKeySigMissing = true;

    TRecordingScore copy;
    // The first flag keeps the parts' editable flags, the second restricts the copy to editable
    // parts, and the third brings the content along. With the third false only settings are taken
    // over.
    copy.Assign(source, true, false, false);
    QCOMPARE(copy.playMode, 47);
    QVERIFY(copy.defaultInstruments);
    QVERIFY(copy.wrongAnswer);
    QVERIFY(copy.questionKeySigMissing);
    QCOMPARE(copy.zoom, 130);
    QCOMPARE(copy.KeySigSigned(), -4);
    QCOMPARE(copy.playTempo, 140);
    QCOMPARE(copy.barSpacing, 24);
    QCOMPARE(copy.tag, 9);
    QCOMPARE(copy.jazzSymbolMap.value(5), QStringLiteral("m7"));
    QVERIFY(copy.description.isEmpty());
    QCOMPARE(copy.extractStartOffset, 0);
    // The page margin is not among the copied settings: the source has 3, the copy keeps its
    // default of 10.
    QCOMPARE(copy.pageMargin, 10);
    QVERIFY(copy.parts.IsEmpty() && copy.bars.IsEmpty());
    QVERIFY(!copy.calls.contains(QStringLiteral("Layout")));
}

void tst_NotationScore::assignEditablePartsOnly()
{
    TNotationScore source;
    twoPartsThreeBars(source);
    Notation::Range range;
    range.partIndex = 1;
    range.endBar = 2;
    source.phrases.rangesAppend(range);

    TRecordingScore copy;
    copy.Assign(source, true, true, true);
    // Of the two parts only the second is editable, so it becomes part 0 of the copy. The bars are
    // not filtered, and all three arrive as new objects.
    QCOMPARE(copy.parts.Count(), 1);
    QCOMPARE(copy.parts.Part(0)->partName, QStringLiteral("Part 2"));
    QVERIFY(copy.parts.Part(0)->editable);
    QCOMPARE(copy.bars.Count(), 3);
    QCOMPARE(barAt(copy, 2)->meterCode, 0);
    QVERIFY(copy.bars.At(0) != source.bars.At(0));
    QCOMPARE(copy.phrases.rangesCount(), 1);
    QCOMPARE(copy.phrases.rangesAt(0).partIndex, 1);
    // The copied phrase list must belong to the new score, not point back to the source.
    QCOMPARE(copy.phrases.rangesOwner(), &copy);
    QCOMPARE(copy.calls.mid(copy.calls.size() - 2), QStringList({QStringLiteral("Layout"), QStringLiteral("Update")}));

    // Without keeping the flags the copied parts are not editable.
    TNotationScore plain;
    plain.Assign(source, false, false, true);
    QCOMPARE(plain.parts.Count(), 2);
    QVERIFY(!plain.parts.Part(1)->editable);

    // A score made a copy of itself keeps its content.
    source.Assign(source, true, true, true);
    QCOMPARE(source.parts.Count(), 2);
    QCOMPARE(source.bars.Count(), 3);
}

void tst_NotationScore::assignCopiesBeamEasyPart()
{
    TNotationPart beams;
    beams.partName = QStringLiteral("beams");
    beams.editable = true;
    beams.MeasureAdd(-1);
    TNotationScore source;
    source.beamEasyPart = &beams;

    TNotationScore copy;
    copy.Assign(source, true, false, true);
    QVERIFY(copy.beamEasyPart);
    QVERIFY(copy.beamEasyPart != &beams);
    // The copy made its own part and therefore has to free it, unlike the source, which merely
    // borrows the one on the stack.
    QVERIFY(copy.beamEasyPartOwned);
    QCOMPARE(copy.beamEasyPart->partName, QStringLiteral("beams"));
    QCOMPARE(copy.beamEasyPart->MeasureCount(), 1);
    // The beaming part loses its editable flag even though the call asks for the flags to be kept.
    QVERIFY(!copy.beamEasyPart->editable);

    // Settings alone bring no part along.
    TNotationScore settingsOnly;
    settingsOnly.Assign(source, true, false, false);
    QCOMPARE(settingsOnly.beamEasyPart, nullptr);
    source.beamEasyPart = nullptr;
}

void tst_NotationScore::cloneRowsWithoutEditors()
{
    TNotationScore source;
    auto *editor = new QWidget;
    // The guard turns null as soon as the widget is deleted, so it shows who destroyed the editor
    // and when.
    QPointer<QWidget> guard(editor);
    TNotationWidgetRow row;
    row.widgetType = TNotationBarWidgetTypeNS::bwtChordSymbol;
    row.height = 28;
    row.rowEditor = editor;
    source.rowsBelow.append(row);
    source.currentRow = 0;

    // Clone returns a plain pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<TNotationScore> clone(source.Clone(false, false, true));
    QCOMPARE(clone->RowCount(false), 1);
    QCOMPARE(clone->Row(false, 0).height, 28);
    QCOMPARE(clone->Row(false, 0).widgetType, TNotationBarWidgetTypeNS::bwtChordSymbol);
    // A row is copied with its type and height but without its editor, since two scores sharing
    // one widget would both try to delete it.
    QCOMPARE(clone->Row(false, 0).rowEditor, nullptr);
    QCOMPARE(clone->currentRow, 0);
    QCOMPARE(clone->hostWidget, nullptr);
    clone.reset();
    // Deferred deletions wait for the event loop, which does not run here. Flushing them makes
    // sure that a deletion requested by the clone would show in the guard.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);

    // The source's own rows take their editors with them.
    source.RowsClear();
    // The editor is released through a deferred deletion, so the guard turns null only after this
    // flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

// The test creates a QWidget, which needs a running application object, so the variant without an
// application would not do.
QTEST_MAIN(tst_NotationScore)
#include "tst_notation_score.moc"
