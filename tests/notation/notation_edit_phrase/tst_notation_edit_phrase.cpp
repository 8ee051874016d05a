/*
 * Drives the phrase tool with simulated clicks on a small score and checks the range it stores,
 * the prompt it draws and the palette buttons it leaves enabled. Fixture begins the tool, and
 * clickAt moves the mouse and then releases it. The first click takes the tool from WaitFirst to
 * WaitSecond; an accepted second click adds a range to notation.phrases and clears
 * notation.activeDelegate. A finished tool therefore has to be made the active delegate again
 * before its next Begin. The palette test sets up its own notation because it passes a palette to
 * Begin, and withoutOwner runs a tool that has no notation at all.
 */
#include "../notation_edit_eraser/edit_tool_fixture.h"

#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_phrase.h"
#include "widget/skin/button_image_table.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using Bit = TNotePaletteFlags::Bit;
using Notation::RangeType;

namespace {

// Two bars of four quarters in one editable part (a second part when asked) with the
// phrase tool begun for kind (1 slur above, 2 slur below, 3 crescendo, 4 decrescendo).
struct Fixture
{
    explicit Fixture(int kind, bool twoParts = false)
    {
        const QStringList bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};
        if (twoParts)
            notationFill(notation, {bars, bars});
        else
            notationFill(notation, {bars});
        for (int p = 0; p < notation.PartCount(); ++p)
            notation.Part(p)->editable = true;
        // Note entry is the mode under the tool: while the tool is active its clicks must make
        // phrases, not notes.
        notation.MouseModeSet(TNotationMouseModeNS::EditingNotes, false);
        tool = notation.PhraseToolEnsure();
        notation.activeDelegate = tool;
        // Begin's result is kept rather than checked here, because QVERIFY in a constructor would
        // only leave the constructor and let the test run on.
        began = tool->Begin(kind, nullptr);
    }

    // A click on the head of an event of voice 1.
    void clickAt(int bar, int event, int part = 0)
    {
        // MouseRelease takes no position, so the hover has to come first: it sets the place the
        // release acts on.
        hover(notation, headPoint(notation, part, bar, 0, event));
        notation.MouseRelease();
    }

    TNotation notation;
    TNotationEditPhrase *tool = nullptr;
    bool began = false;
};

// Zero-based position of an event in voice 1: Place{1, 2} is the third quarter of the second bar.
struct Place
{
    int bar;
    int event;
};

} // namespace

// QTest columns carry values as QVariant, so Place must be a known metatype. The macro has to
// stand at global scope, after the type is complete and before addColumn<Place> uses it.
Q_DECLARE_METATYPE(Place)

class tst_NotationEditPhrase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enter_data();
    void enter();
    void sameStartAndDuplicates();
    void sideFlipsWhileWaiting();
    void otherPartIgnored();
    void promptIcon_data();
    void promptIcon();
    void palette_data();
    void palette();
    void withoutOwner();
};

void tst_NotationEditPhrase::enter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Place>("first");
    QTest::addColumn<Place>("second");
    // The expected start and end are in score order, whatever the order of the clicks in first and
    // second.
    QTest::addColumn<Place>("start");
    QTest::addColumn<Place>("end");
    QTest::addColumn<bool>("above");
    QTest::addColumn<RangeType>("type");

    QTest::newRow("slur above, across the bar line")
        << 1 << Place{0, 1} << Place{1, 2} << Place{0, 1} << Place{1, 2} << true << RangeType::Phrase;
    // The click in bar 1 comes first and the one in bar 0 second, so the stored range must have
    // its ends swapped: it starts at bar 0, event 3 and ends at bar 1, event 0.
    QTest::newRow("slur below, end clicked first")
        << 2 << Place{1, 0} << Place{0, 3} << Place{0, 3} << Place{1, 0} << false << RangeType::Phrase;
    // The hairpin kinds expect above to be false, as a slur below does; the range type tells them
    // apart.
    QTest::newRow("crescendo in one bar") << 3 << Place{0, 0} << Place{0, 3} << Place{0, 0} << Place{0, 3} << false
                                          << RangeType::Crescendo;
    QTest::newRow("decrescendo, end clicked first in one bar")
        << 4 << Place{0, 3} << Place{0, 1} << Place{0, 1} << Place{0, 3} << false << RangeType::Decrescendo;
}

void tst_NotationEditPhrase::enter()
{
    QFETCH(int, kind);
    QFETCH(Place, first);
    QFETCH(Place, second);
    QFETCH(Place, start);
    QFETCH(Place, end);
    QFETCH(bool, above);
    QFETCH(RangeType, type);

    Fixture f(kind);
    QVERIFY(f.began);
    QCOMPARE(f.tool->State(), int(TNotationEditPhrase::WaitFirst));
    f.clickAt(first.bar, first.event);
    QCOMPARE(f.tool->State(), int(TNotationEditPhrase::WaitSecond));
    // The first click is remembered by the tool alone. Nothing may reach the score until the
    // second, or an abandoned phrase would leave a mark and a modified flag behind.
    QCOMPARE(f.notation.phrases.rangesCount(), 0);
    QVERIFY(!f.notation.modified);

    f.clickAt(second.bar, second.event);
    QCOMPARE(f.notation.phrases.rangesCount(), 1);
    const Notation::Range &range = f.notation.phrases.rangesAt(0);
    QCOMPARE(range.partIndex, 0);
    QCOMPARE(range.startBar, start.bar);
    // The expected offset is read from the event itself, so the check does not depend on how long
    // a quarter is in offset units.
    QCOMPARE(range.startOffset, eventOf(f.notation, 0, start.bar, 0, start.event)->offset);
    QCOMPARE(range.endBar, end.bar);
    QCOMPARE(range.endOffset, eventOf(f.notation, 0, end.bar, 0, end.event)->offset);
    QCOMPARE(range.above, above);
    QCOMPARE(range.rangeType, type);
    QVERIFY(range.erasable);
    // The tool is done and hands the mouse back.
    QVERIFY(!f.tool->IsActive());
    QVERIFY(!f.notation.activeDelegate);
    QVERIFY(f.notation.modified);
}

void tst_NotationEditPhrase::sameStartAndDuplicates()
{
    Fixture f(1);
    f.clickAt(0, 1);
    // The start again: nothing, still waiting for the end.
    f.clickAt(0, 1);
    QCOMPARE(f.tool->State(), int(TNotationEditPhrase::WaitSecond));
    QCOMPARE(f.notation.phrases.rangesCount(), 0);
    f.clickAt(0, 3);
    QCOMPARE(f.notation.phrases.rangesCount(), 1);

    // The same phrase once more leaves one mark; the other side makes a second.
    for (int kind : {1, 2}) {
        // Finishing the previous phrase cleared the active delegate, so it is set again on each
        // pass; otherwise the clicks would go past the tool.
        f.notation.activeDelegate = f.tool;
        QVERIFY(f.tool->Begin(kind, nullptr));
        // The end is clicked first this time, so a duplicate is recognised only if the ends are
        // put in score order before comparing.
        f.clickAt(0, 3);
        f.clickAt(0, 1);
        QVERIFY(!f.tool->IsActive());
    }
    // One mark from before, none added by kind 1 (same ends, same side) and one by kind 2 (other
    // side) give 2.
    QCOMPARE(f.notation.phrases.rangesCount(), 2);
    QVERIFY(f.notation.phrases.rangesAt(0).above);
    QVERIFY(!f.notation.phrases.rangesAt(1).above);
}

void tst_NotationEditPhrase::sideFlipsWhileWaiting()
{
    Fixture f(1);
    f.clickAt(0, 1);
    // Begin during WaitSecond does not restart the tool: it returns true, keeps the start already
    // clicked and changes only the side.
    QVERIFY(f.tool->Begin(2, nullptr));
    QVERIFY(!f.tool->RangeGet().above);
    QCOMPARE(f.tool->State(), int(TNotationEditPhrase::WaitSecond));
    // Event 1 follows one quarter, and a quarter is 2400 units long here, so its offset is 1 *
    // 2400.
    QCOMPARE(f.tool->RangeGet().startOffset, 2400);
    // A hairpin button while waiting changes nothing; the other slur flips back.
    QVERIFY(f.tool->Begin(3, nullptr));
    QCOMPARE(f.tool->RangeGet().rangeType, RangeType::Phrase);
    QVERIFY(!f.tool->RangeGet().above);
    QVERIFY(f.tool->Begin(1, nullptr));
    QVERIFY(f.tool->RangeGet().above);
    QVERIFY(f.tool->Begin(2, nullptr));

    f.clickAt(1, 0);
    QCOMPARE(f.notation.phrases.rangesCount(), 1);
    QVERIFY(!f.notation.phrases.rangesAt(0).above);
    // The start comes from the click made before all the flips, which shows that none of them lost
    // it.
    QCOMPARE(f.notation.phrases.rangesAt(0).startOffset, 2400);
    QCOMPARE(f.notation.phrases.rangesAt(0).endBar, 1);
}

void tst_NotationEditPhrase::otherPartIgnored()
{
    Fixture f(1, true);
    f.clickAt(0, 0, 0);
    QCOMPARE(f.tool->State(), int(TNotationEditPhrase::WaitSecond));
    // A phrase mark stays within its part.
    f.clickAt(0, 2, 1);
    QCOMPARE(f.notation.phrases.rangesCount(), 0);
    QCOMPARE(f.tool->State(), int(TNotationEditPhrase::WaitSecond));
    // The ignored click must not have cost the tool its start, so a valid end in part 0 still
    // completes the phrase.
    f.clickAt(0, 2, 0);
    QCOMPARE(f.notation.phrases.rangesCount(), 1);
    QCOMPARE(f.notation.phrases.rangesAt(0).partIndex, 0);
}

void tst_NotationEditPhrase::promptIcon_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icon");

    QTest::newRow("slur above") << 1 << "btnSlurAbove";
    QTest::newRow("slur below") << 2 << "btnSlurBelow";
    QTest::newRow("crescendo") << 3 << "btnPinCres";
    QTest::newRow("decrescendo") << 4 << "btnPinDecres";
}

void tst_NotationEditPhrase::promptIcon()
{
    QFETCH(int, kind);
    QFETCH(QString, icon);

    // The expected pixels come from the same button image in its Normal and Active modes, so a
    // null icon would make the comparison meaningless.
    const QIcon source = TButtonImageTable::instance()->buttonIcon(icon);
    QVERIFY(!source.isNull());
    const QImage normal = source.pixmap(QSize(24, 24), QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage active = source.pixmap(QSize(24, 24), QIcon::Active).toImage().convertToFormat(QImage::Format_ARGB32);

    // Before the first click the left half is lit, after it the right half.
    Fixture f(kind);
    // lit is the left edge of the lit half in a 24 pixel wide picture: 0 covers x 0 to 11, 12
    // covers x 12 to 23. The click at the end of the body moves the tool on between the two
    // passes.
    for (const int lit : {0, 12}) {
        const TNotationPrompt &prompt = *f.notation.prompt;
        QCOMPARE(prompt.duration, -9);
        // Minus half of the 24 pixel side, in both directions.
        QCOMPARE(prompt.pictureOffset.x, -12);
        QCOMPARE(prompt.pictureOffset.y, -12);
        const QImage shown = prompt.picture.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), normal.size());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // x counts device pixels while lit is in logical ones. At a ratio of 2, x = 30
                // becomes 15 and belongs to the right half.
                const bool inLit = x / shown.devicePixelRatio() >= lit && x / shown.devicePixelRatio() < lit + 12;
                if (!inLit) {
                    QCOMPARE(shown.pixel(x, y), normal.pixel(x, y));
                } else if (qAlpha(active.pixel(x, y)) == 255) {
                    // Only fully opaque pixels of the active image are compared; partly
                    // transparent ones in the lit half go unchecked.
                    QCOMPARE(shown.pixel(x, y), active.pixel(x, y));
                }
            }
        }
        // After the second pass this click falls on the start again, which the tool ignores, and
        // the loop ends.
        f.clickAt(0, 0);
    }
}

void tst_NotationEditPhrase::palette_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("enabled");

    // A slur leaves both slur buttons enabled, since the side can still be flipped while waiting;
    // a hairpin leaves just its own.
    QTest::newRow("slur above") << 1 << quint64(Bit::SlurAbove | Bit::SlurBelow);
    QTest::newRow("slur below") << 2 << quint64(Bit::SlurAbove | Bit::SlurBelow);
    QTest::newRow("crescendo") << 3 << quint64(Bit::Crescendo);
    QTest::newRow("decrescendo") << 4 << quint64(Bit::Decrescendo);
}

void tst_NotationEditPhrase::palette()
{
    QFETCH(int, kind);
    QFETCH(quint64, enabled);

    TNotation notation;
    editableNotationFill(notation, {QStringLiteral("4=C 4=D 4=E 4=F")});
    TfrmNotePalette palette;
    const quint64 offered = Bit::Note4 | Bit::Note8 | Bit::SlurAbove | Bit::SlurBelow | Bit::Crescendo
                            | Bit::Decrescendo | Bit::Eraser;
    palette.setButtons(TNotePaletteFlags(offered));
    palette.setEnabledButtons(TNotePaletteFlags(offered));
    palette.show();
    notation.NotePaletteSet(&palette);
    // The tool's buttons are checked next to a note value, so that Stop has something to uncheck
    // and something to keep.
    palette.setCheckedButtons(TNotePaletteFlags(Bit::Note8 | enabled));
    // The spy starts after the palette is set up, so it counts only what Begin and Stop emit.
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);

    TNotationEditPhrase *tool = notation.PhraseToolEnsure();
    notation.activeDelegate = tool;
    QVERIFY(tool->Begin(kind, &palette));
    QCOMPARE(palette.enabledButtons().mask, enabled);

    tool->Stop();
    QVERIFY(!notation.activeDelegate);
    QCOMPARE(palette.enabledButtons().mask, offered);
    QCOMPARE(palette.checkedButtons().mask, quint64(Bit::Note8));
    // Begin and Stop together may report the selection change once, not once for each button
    // restored.
    QCOMPARE(spy.size(), 1);
}

void tst_NotationEditPhrase::withoutOwner()
{
    // A tool nobody owns refuses to begin and ignores the mouse.
    TNotationEditPhrase tool;
    QVERIFY(!tool.Begin(1, nullptr));
    QVERIFY(!tool.IsActive());
    // These calls have no result to compare; the test is that they return and leave the tool
    // inactive.
    tool.MouseMove(10, 10);
    tool.Click();
    tool.Stop();
    QVERIFY(!tool.IsActive());
}

// QTEST_MAIN creates the application object that the pixmaps and the palette widget need. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_NotationEditPhrase)
#include "tst_notation_edit_phrase.moc"
