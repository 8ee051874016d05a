#include "../notation_edit_eraser/edit_tool_fixture.h"

#include "content/music/note_name.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_eraser.h"
#include "notation/delegates/notation_edit_phrase.h"
#include "notation/delegates/notation_edit_text.h"
#include "notation/model/notation_staff_position.h"
#include "widget/controls/line_edit.h"
#include "widget/skin/skinning.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

// The notation widget driven as a user drives it: palette buttons are clicked, and the
// mouse moves over and clicks on the widget's inner widget at the places of the laid-out
// symbols. Each test checks what the score holds afterwards.

using namespace TNoteNameNS;
using namespace TNotationMouseModeNS;
using Bit = TNotePaletteFlags::Bit;

namespace {

// A shown widget with one editable treble part and a shown palette attached to it.
struct Desk
{
    explicit Desk(const QStringList &bars, int mode)
    {
        editableNotationFill(notation, bars);
        const TNotePaletteFlags offered(TNotePaletteFlags::ContentDefault | Bit::Rest4 | Bit::Rest8 | Bit::SlurAbove
                                        | Bit::Text);
        palette.setButtons(offered);
        palette.setEnabledButtons(offered);
        palette.show();
        notation.NotePaletteSet(&palette);
        // The host attaches the palette first, then chooses the mode.
        notation.MouseModeSet(mode, false);
        notation.activateWindow();
    }

    QWidget *inner() const { return notation.InnerWidget(); }

    // Score units to the inner widget's pixels.
    QPoint pixels(const QPoint &units) const
    {
        return {notation.UnitsToPixels(units.x()), notation.UnitsToPixels(units.y())};
    }

    // Qt sends no move for a pointer that stays where it was: come from a pixel away.
    void moveTo(const QPoint &units)
    {
        QTest::mouseMove(inner(), pixels(units) + QPoint(1, 1));
        QTest::mouseMove(inner(), pixels(units));
    }

    // The pointer goes there, then presses and lets go.
    void clickAt(const QPoint &units)
    {
        moveTo(units);
        QTest::mouseClick(inner(), Qt::LeftButton, Qt::NoModifier, pixels(units));
    }

    void paletteClick(quint64 bit)
    {
        QToolButton *button = palette.button(bit);
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The note column at offset of bar n, at the staff place of a pitch (treble clef).
    QPoint columnAt(int n, int offset, int noteName, int octave) const
    {
        const TNotationBar *bar = notation.BarAt(n);
        int index = 0;
        const TNotationDivision *column = bar->EventDivisionAt(offset, index);
        const QPoint origin = measureOrigin(notation, 0, n);
        return {bar->System()->x + bar->x + (column ? column->x : 0),
                origin.y() + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0)};
    }

    const TNotationVoice &voice(int n) const { return *notation.BarAt(n)->Measure(0)->VoiceAt(0); }

    TNotation notation;
    TfrmNotePalette palette;
};

} // namespace

class tst_NotationWidgetMouse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void notesAndRests_data();
    void notesAndRests();
    void disabledWidgetTakesNoClicks();
    void beamsByHand();
    void eraser();
    void phraseMarks();
    void barLabelTexts();
    void paletteKeys();
    void barLines();
    void keySignatureAccidentals_data();
    void keySignatureAccidentals();
};

void tst_NotationWidgetMouse::initTestCase()
{
    TSkinning::buildColorTable(2);
}

void tst_NotationWidgetMouse::notesAndRests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("button");
    QTest::addColumn<QString>("expected");
    // A click on the third quarter (E) at the place of G.
    QTest::newRow("note") << int(EditingNotes) << quint64(Bit::Note4) << "4C 4D 4G 4F";
    QTest::newRow("rest") << int(EditingNotes) << quint64(Bit::Rest4) << "4C 4D 4r 4F";
    QTest::newRow("eighth") << int(EditingNotes) << quint64(Bit::Note8) << "4C 4D 8G 8r 4F";
    QTest::newRow("chord note") << int(EditingChords) << quint64(Bit::Note4) << "4C 4D 4EG 4F";
}

void tst_NotationWidgetMouse::notesAndRests()
{
    QFETCH(int, mode);
    QFETCH(quint64, button);
    QFETCH(QString, expected);
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F")}, mode);
    QSignalSpy moved(&desk.notation, &TNotation::MouseMoved);
    QSignalSpy clicked(&desk.notation, &TNotation::Clicked);

    desk.paletteClick(button);
    QVERIFY(desk.notation.prompt->active);
    const QPoint target = desk.columnAt(0, 4800, nnG, 5);
    desk.moveTo(target);
    QVERIFY(moved.count() >= 1);
    QCOMPARE(moved.last().at(0).value<TNotation *>(), &desk.notation);
    QVERIFY(desk.notation.prompt->placed);
    QCOMPARE(voiceSummary(desk.voice(0)), QStringLiteral("4C 4D 4E 4F"));

    desk.clickAt(target);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(voiceSummary(desk.voice(0)), expected);
    QVERIFY(desk.notation.modified);

    // Leaving the widget takes the prompt away.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(desk.inner(), &leave);
    QVERIFY(!desk.notation.prompt->placed);
}

void tst_NotationWidgetMouse::disabledWidgetTakesNoClicks()
{
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F")}, EditingNotes);
    desk.paletteClick(Bit::Note4);
    QSignalSpy moved(&desk.notation, &TNotation::MouseMoved);
    QSignalSpy clicked(&desk.notation, &TNotation::Clicked);
    desk.notation.setEnabled(false);
    // Disabled widgets get no input events from Qt; the score's hand-over refuses too.
    desk.notation.MouseMove(desk.notation.UnitsToPixels(desk.columnAt(0, 4800, nnG, 5).x()), 0);
    desk.notation.MouseRelease();
    QCOMPARE(moved.count(), 0);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(voiceSummary(desk.voice(0)), QStringLiteral("4C 4D 4E 4F"));
}

void tst_NotationWidgetMouse::beamsByHand()
{
    Desk desk({QStringLiteral("8=C 8=D 4=E 4=F 4=G")}, EditingBeamingHard);
    desk.notation.Part(0)->beamAuto = false;
    desk.notation.Relayout();
    TNotationEvent *left = eventOf(desk.notation, 0, 0, 0, 0);
    TNotationEvent *right = eventOf(desk.notation, 0, 0, 0, 1);
    const auto between = [&] {
        const QPoint origin = measureOrigin(desk.notation, 0, 0);
        const auto stemEnd = [&](const TNotationEvent *e) {
            return origin + QPoint(e->division->x + e->x + e->stemEnd.x, e->division->y + e->y + e->stemEnd.y);
        };
        const QPoint a = stemEnd(left);
        const QPoint b = stemEnd(right);
        return QPoint((a.x() + b.x()) / 2, a.y() + 2);
    };
    // A click between the two stems joins the eighths by a beam, or parts them.
    const bool joined = left->beams[1][0].style == int(TNotationBeamStyleNS::BeamFull);
    desk.clickAt(between());
    QCOMPARE(left->beams[1][0].style == int(TNotationBeamStyleNS::BeamFull), !joined);
    QCOMPARE(right->beams[0][0].style == int(TNotationBeamStyleNS::BeamFull), !joined);
    if (!joined)
        QCOMPARE(left->beams[1][0].partner, right);
    QVERIFY(desk.notation.modified);

    // The same place again undoes it.
    desk.clickAt(between());
    QCOMPARE(left->beams[1][0].style == int(TNotationBeamStyleNS::BeamFull), joined);
}

void tst_NotationWidgetMouse::eraser()
{
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F")}, EditingNotes);
    desk.notation.EditOptionSet(TNotationEditOptionNS::AllowDelete, false);
    desk.paletteClick(Bit::Note4);
    desk.paletteClick(Bit::Eraser);
    QCOMPARE(desk.notation.activeDelegate, static_cast<INotationDelegate *>(desk.notation.Eraser()));
    QCOMPARE(desk.palette.enabledButtons().mask, quint64(Bit::Eraser));

    desk.clickAt(headPoint(desk.notation, 0, 0, 0, 1));
    QCOMPARE(voiceSummary(desk.voice(0)), QStringLiteral("4C 4r 4E 4F"));
    QVERIFY(desk.notation.modified);

    // The eraser button again: the palette is as before and notes go in again.
    desk.paletteClick(Bit::Eraser);
    QVERIFY(!desk.notation.Eraser()->IsActive());
    QVERIFY(desk.palette.button(Bit::Note4)->isEnabled());
    desk.clickAt(desk.columnAt(0, 2400, nnA, 5));
    QCOMPARE(voiceSummary(desk.voice(0)), QStringLiteral("4C 4A 4E 4F"));
}

void tst_NotationWidgetMouse::phraseMarks()
{
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")}, EditingNotes);
    desk.paletteClick(Bit::Note4);
    desk.paletteClick(Bit::SlurAbove);
    QCOMPARE(desk.notation.activeDelegate, static_cast<INotationDelegate *>(desk.notation.PhraseTool()));
    QCOMPARE(desk.notation.phrases.rangesCount(), 0);

    // From the second note of bar 1 to the first of bar 2.
    desk.clickAt(headPoint(desk.notation, 0, 0, 0, 1));
    desk.moveTo(headPoint(desk.notation, 0, 1, 0, 0));
    desk.clickAt(headPoint(desk.notation, 0, 1, 0, 0));
    QCOMPARE(desk.notation.phrases.rangesCount(), 1);
    QVERIFY(desk.notation.modified);
    // The notes themselves are untouched.
    QCOMPARE(voiceSummary(desk.voice(0)), QStringLiteral("4C 4D 4E 4F"));
    QCOMPARE(voiceSummary(desk.voice(1)), QStringLiteral("4G 4A 4B 4C"));
}

void tst_NotationWidgetMouse::barLabelTexts()
{
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F")}, EditingNotes);
    desk.notation.textEntryBelow = true;
    desk.palette.setButtons(TNotePaletteFlags(Bit::Note4 | Bit::Text | Bit::Eraser));
    desk.palette.setEnabledButtons(TNotePaletteFlags(Bit::Note4 | Bit::Text | Bit::Eraser));
    desk.paletteClick(Bit::Text);
    TNotationEditText *tool = desk.notation.TextTool();
    QVERIFY(tool);
    QCOMPARE(tool->State(), int(TNotationEditText::Armed));

    // A click in the column of the second quarter opens a label there for typing.
    desk.clickAt(headPoint(desk.notation, 0, 0, 0, 1));
    TLineEdit *edit = tool->LineEdit();
    QVERIFY(edit);
    QVERIFY(edit->isVisible());
    QTest::keyClicks(edit, QStringLiteral("dolce"));
    Q_EMIT edit->textEditedDelayed();

    // A click elsewhere in the score ends the typing; the label keeps the text.
    desk.clickAt(headPoint(desk.notation, 0, 0, 0, 3));
    const TNotationBarWidget *label = desk.notation.BarAt(0)->WidgetFind(2400, false, 0);
    QVERIFY(label);
    QCOMPARE(label->WidgetType(), int(TNotationBarWidgetTypeNS::bwtLabel));
    QCOMPARE(label->Text(), QStringLiteral("dolce"));
    QVERIFY(desk.notation.modified);
}

void tst_NotationWidgetMouse::paletteKeys()
{
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F")}, EditingNotes);
    desk.paletteClick(Bit::Note4);
    QCOMPARE(desk.notation.prompt->duration, 4);
    // Keys typed over the score go to the palette: "3" of the keypad picks the eighth.
    QTest::keyClick(desk.inner(), Qt::Key_3, Qt::KeypadModifier);
    QVERIFY(desk.palette.button(Bit::Note8)->isChecked());
    QCOMPARE(desk.notation.prompt->duration, 8);

    // A hidden palette takes no keys.
    desk.palette.hide();
    QTest::keyClick(desk.inner(), Qt::Key_4, Qt::KeypadModifier);
    QVERIFY(desk.palette.button(Bit::Note8)->isChecked());
}

void tst_NotationWidgetMouse::barLines()
{
    Desk desk({QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")}, EditingBarLines);
    QCOMPARE(desk.notation.BarCount(), 2);
    // A bar line before the third quarter of the first bar splits it there.
    desk.clickAt(desk.columnAt(0, 4800, nnB, 5));
    QCOMPARE(desk.notation.BarCount(), 3);
    QCOMPARE(voiceSummary(desk.voice(0)), QStringLiteral("4C 4D"));
    QCOMPARE(voiceSummary(desk.voice(1)), QStringLiteral("4E 4F"));
    QVERIFY(desk.notation.modified);
}

void tst_NotationWidgetMouse::keySignatureAccidentals_data()
{
    QTest::addColumn<quint64>("button");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("accidental");
    QTest::newRow("sharp on the top line") << quint64(Bit::Sharp) << int(nnF) << int(TNotationAccidentalTypeNS::accSharp);
    QTest::newRow("flat on the middle line") << quint64(Bit::Flat) << int(nnB) << int(TNotationAccidentalTypeNS::accFlat);
}

void tst_NotationWidgetMouse::keySignatureAccidentals()
{
    QFETCH(quint64, button);
    QFETCH(int, noteName);
    QFETCH(int, accidental);
    const int octave = noteName == int(nnF) ? 6 : 5;
    Desk desk({QStringLiteral("1=C")}, EditingNotes);
    TNotationKeySig &keySig = desk.notation.BarAt(0)->Measure(0)->keySig;
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    keySig.gap = 10;
    desk.notation.Relayout();
    desk.palette.setButtons(TNotePaletteFlags(Bit::Sharp | Bit::Flat));
    desk.palette.setEnabledButtons(TNotePaletteFlags(Bit::Sharp | Bit::Flat));
    desk.notation.MouseModeSet(EditingKeySig, false);
    desk.paletteClick(button);
    QVERIFY(desk.notation.prompt->active);

    // Into the empty key signature at the staff place of the pitch; the same place again
    // takes the accidental out.
    const QPoint origin = measureOrigin(desk.notation, 0, 0);
    const QPoint target(origin.x() + keySig.x + 2,
                        origin.y() + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0));
    desk.clickAt(target);
    QCOMPARE(keySig.Count(), 1);
    QCOMPARE(keySig.Item(0)->noteName, noteName);
    QCOMPARE(keySig.Item(0)->octave, octave);
    QCOMPARE(keySig.Item(0)->accidentalType, accidental);
    QVERIFY(desk.notation.modified);

    const QPoint placed(origin.x() + keySig.x + keySig.Item(0)->x, target.y());
    desk.clickAt(placed);
    QCOMPARE(keySig.Count(), 0);
}

QTEST_MAIN(tst_NotationWidgetMouse)
#include "tst_notation_widget_mouse.moc"
