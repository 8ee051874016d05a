#include "../notation_edit_eraser/edit_tool_fixture.h"
#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/bar/notation_bar_widget.h"
#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_eraser.h"
#include "notation/delegates/notation_edit_text.h"
#include "widget/controls/line_edit.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>

using namespace TNotationBarWidgetTypeNS;
using Bit = TNotePaletteFlags::Bit;

namespace {

// One bar of four quarters with text entry allowed on the sides asked for.
struct Fixture
{
    Fixture(bool above, bool below)
    {
        editableNotationFill(notation, {QStringLiteral("4=C 4=D 4=E 4=F")});
        notation.textEntryAbove = above;
        notation.textEntryBelow = below;
        tool = notation.TextToolEnsure();
    }

    // The tool armed as the palette's text button does it (no palette attached).
    void arm()
    {
        notation.activeDelegate = tool;
        tool->Arm(nullptr);
    }

    // A click in the column of an event of the bar, at the height of its notehead.
    void clickAt(int event)
    {
        hover(notation, headPoint(notation, 0, 0, 0, event));
        notation.MouseRelease();
    }

    // A click right of the last bar, where no label can stand.
    void clickOutside()
    {
        const TNotationBar *bar = notation.BarAt(0);
        hover(notation, QPoint(bar->System()->x + bar->x + bar->bounds.x2 + 40, headPoint(notation, 0, 0, 0, 0).y()));
        notation.MouseRelease();
    }

    TNotationBarWidget *widgetAt(int offset, bool above, int row) const
    {
        return notation.BarAt(0)->WidgetFind(offset, above, row);
    }

    TNotation notation;
    TNotationEditText *tool = nullptr;
};

} // namespace

class tst_NotationEditText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void armedRows_data();
    void armedRows();
    void labelTypedAndCommitted_data();
    void labelTypedAndCommitted();
    void nextClickCommits();
    void richTextEditor();
    void hostStart();
    void labelClickedInNoteEntry();
    void figuredBassLeavesThePalette();
};

void tst_NotationEditText::armedRows_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("below");

    QTest::newRow("above only") << true << false;
    QTest::newRow("below only") << false << true;
    QTest::newRow("both sides") << true << true;
}

void tst_NotationEditText::armedRows()
{
    QFETCH(bool, above);
    QFETCH(bool, below);

    Fixture f(above, below);
    f.arm();
    QCOMPARE(f.tool->State(), int(TNotationEditText::Armed));
    // A label row is made on each allowed side.
    QCOMPARE(f.tool->RowAbove(), above ? 0 : -1);
    QCOMPARE(f.tool->RowBelow(), below ? 0 : -1);
    QCOMPARE(f.tool->RowsBothFound(), above && below);
    QCOMPARE(f.notation.RowCount(true), above ? 1 : 0);
    QCOMPARE(f.notation.RowCount(false), below ? 1 : 0);
    if (above)
        QCOMPARE(f.notation.Row(true, 0).widgetType, int(bwtLabel));
    if (below)
        QCOMPARE(f.notation.Row(false, 0).widgetType, int(bwtLabel));
    // The prompt is a column over the system's height.
    QCOMPARE(f.notation.prompt->duration, -8);
    QCOMPARE(f.notation.prompt->lineBottom - f.notation.prompt->lineTop,
             f.notation.SystemBottom(0, false) - f.notation.SystemTop(0, false));

    // With both rows the mouse picks the side by the middle of the staves.
    const QPoint head = headPoint(f.notation, 0, 0, 0, 1);
    // The middle of the staves is measured at the bar under the cursor.
    hover(f.notation, head);
    const int middle = f.notation.BarAt(0)->System()->y + f.notation.PartsMiddleY();
    for (const bool upper : {true, false}) {
        hover(f.notation, QPoint(head.x(), middle + (upper ? -10 : 10)));
        QCOMPARE(f.notation.currentRow, 0);
        QCOMPARE(f.notation.currentRowAbove, above && below ? upper : above);
        QVERIFY(f.notation.prompt->placed);
    }
}

void tst_NotationEditText::labelTypedAndCommitted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");

    QTest::newRow("text") << "dolce" << true;
    QTest::newRow("only spaces") << "   " << false;
}

void tst_NotationEditText::labelTypedAndCommitted()
{
    QFETCH(QString, typed);
    QFETCH(bool, kept);

    Fixture f(false, true);
    f.arm();
    f.clickAt(1);
    TNotationBarWidget *label = f.widgetAt(2400, false, 0);
    QVERIFY(label);
    QCOMPARE(label->WidgetType(), int(bwtLabel));
    QVERIFY(label->editable);
    QCOMPARE(f.tool->EditedWidget(), label);
    TLineEdit *edit = f.tool->LineEdit();
    QVERIFY(edit);
    QCOMPARE(label->editor.data(), static_cast<QWidget *>(edit));
    QCOMPARE(edit->parentWidget(), f.notation.InnerWidget());
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->property("barLabelEditor"), QVariant(true));
    QCOMPARE(edit->delayInterval(), 100);

    // Typing reaches the score once the user pauses.
    QSignalSpy modified(&f.notation, &TNotation::ModifiedChanged);
    QTest::keyClicks(edit, typed);
    Q_EMIT edit->textEditedDelayed();
    QCOMPARE(modified.size(), 1);
    QVERIFY(f.notation.modified);

    f.tool->Stop();
    QVERIFY(!f.tool->IsActive());
    QVERIFY(!f.notation.activeDelegate);
    QCOMPARE(f.notation.currentRow, -1);
    QVERIFY(!edit->isVisible());
    QCOMPARE(f.tool->EditedWidget(), nullptr);
    if (kept) {
        QCOMPARE(f.widgetAt(2400, false, 0), label);
        QCOMPARE(label->Text(), typed);
        QVERIFY(label->editor.data() != static_cast<QWidget *>(edit));
    } else {
        QCOMPARE(f.notation.BarAt(0)->WidgetCount(), 0);
    }
}

void tst_NotationEditText::nextClickCommits()
{
    Fixture f(false, true);
    f.arm();
    f.clickAt(1);
    QTest::keyClicks(f.tool->LineEdit(), QStringLiteral("a tempo"));
    // The next label takes the editor; the first keeps its text.
    f.clickAt(3);
    TNotationBarWidget *first = f.widgetAt(2400, false, 0);
    TNotationBarWidget *second = f.widgetAt(7200, false, 0);
    QVERIFY(first && second);
    QCOMPARE(first->Text(), QStringLiteral("a tempo"));
    QCOMPARE(f.tool->EditedWidget(), second);
    QCOMPARE(f.tool->LineEdit()->text(), QString());

    // A click where no label can stand commits and hides the editor; the tool stays
    // armed. The second label, left empty, goes.
    f.clickOutside();
    QCOMPARE(f.tool->State(), int(TNotationEditText::Armed));
    QCOMPARE(f.tool->EditedWidget(), nullptr);
    QVERIFY(!f.tool->LineEdit()->isVisible());
    QCOMPARE(f.notation.BarAt(0)->WidgetCount(), 1);
    QCOMPARE(f.widgetAt(2400, false, 0), first);

    // A click on the first label opens it again.
    f.clickAt(1);
    QCOMPARE(f.tool->EditedWidget(), first);
    QCOMPARE(f.tool->LineEdit()->text(), QStringLiteral("a tempo"));
}

void tst_NotationEditText::richTextEditor()
{
    // The host's editor sits in a form of its own.
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *editor = new HtmlEditor;
    layout->addWidget(editor);
    form.show();

    Fixture f(true, false);
    f.notation.LabelEditorSet(editor);
    QCOMPARE(f.notation.LabelEditor(), editor);
    QVERIFY(editor->isHidden());

    f.arm();
    f.clickAt(0);
    TNotationBarWidget *label = f.widgetAt(0, true, 0);
    QVERIFY(label);
    QCOMPARE(f.tool->RichEditor(), editor);
    QCOMPARE(f.tool->LineEdit(), nullptr);
    // Its text area moves onto the score and edits the label in place.
    HtmlTextEdit *text = editor->textEdit();
    QCOMPARE(text->parentWidget(), f.notation.InnerWidget());
    QVERIFY(text->isVisible());
    QCOMPARE(label->borrowedEditor.data(), static_cast<QObject *>(editor));
    QVERIFY(editor->isSingleLine());
    QVERIFY(editor->isDelayedTextChangedSignal());

    QSignalSpy modified(&f.notation, &TNotation::ModifiedChanged);
    editor->setHtml(QStringLiteral("<b>forte</b>"), QString());
    Q_EMIT editor->textChangedDelayed();
    QCOMPARE(modified.size(), 1);

    f.tool->Stop();
    QVERIFY(!text->isVisible());
    QVERIFY(!label->borrowedEditor);
    QVERIFY(label->Text().contains(QStringLiteral("forte")));
    QVERIFY(label->Text().contains(QStringLiteral("<b>")) || label->Text().contains(QStringLiteral("font-weight")));
}

void tst_NotationEditText::hostStart()
{
    Fixture f(true, false);
    // A tool in use is stopped first.
    TNotationEditEraser *eraser = f.notation.EraserEnsure();
    f.notation.activeDelegate = eraser;
    eraser->Arm(nullptr);

    f.notation.EditTextStart();
    QVERIFY(!eraser->IsActive());
    QCOMPARE(f.notation.activeDelegate, static_cast<INotationDelegate *>(f.tool));
    QCOMPARE(f.tool->State(), int(TNotationEditText::HostStarted));
    QCOMPARE(f.tool->RowAbove(), 0);
    QCOMPARE(f.notation.currentRow, 0);
    QVERIFY(f.notation.currentRowAbove);
    QCOMPARE(f.notation.prompt->duration, -8);

    f.clickAt(2);
    TNotationBarWidget *label = f.widgetAt(4800, true, 0);
    QVERIFY(label);
    QCOMPARE(f.tool->EditedWidget(), label);
    QTest::keyClicks(f.tool->LineEdit(), QStringLiteral("cresc."));
    // Started by the host, the tool stays on when a click makes nothing.
    f.clickOutside();
    QCOMPARE(f.tool->State(), int(TNotationEditText::HostStarted));
    QCOMPARE(f.notation.activeDelegate, static_cast<INotationDelegate *>(f.tool));

    // Starting again while editing commits the open label.
    f.notation.EditTextStart();
    QCOMPARE(label->Text(), QStringLiteral("cresc."));
    QCOMPARE(f.notation.activeDelegate, static_cast<INotationDelegate *>(f.tool));
    QCOMPARE(f.tool->State(), int(TNotationEditText::HostStarted));
}

void tst_NotationEditText::labelClickedInNoteEntry()
{
    Fixture f(false, false);
    f.notation.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    TNotationBarWidget *label = widgetAdd(f.notation, 0, 2400, false, 0, bwtLabel);
    label->TextSet(QStringLiteral("pizz."));
    label->EditableSet(true);
    label->EditorCreate(f.notation.InnerWidget(), &f.notation);
    f.notation.CurrentRowSet(false, 0);
    f.notation.Relayout();

    // In note entry a click on an editable label hands it to the text tool.
    const QPoint centre = label->editor->geometry().center();
    hover(f.notation, QPoint(f.notation.PixelsToUnits(centre.x()), f.notation.PixelsToUnits(centre.y())));
    f.notation.MouseRelease();
    QCOMPARE(f.notation.activeDelegate, static_cast<INotationDelegate *>(f.tool));
    QCOMPARE(f.tool->State(), int(TNotationEditText::Editing));
    QCOMPARE(f.tool->EditedWidget(), label);
    QCOMPARE(f.tool->LineEdit()->text(), QStringLiteral("pizz."));
    QCOMPARE(voiceSummary(*f.notation.BarAt(0)->Measure(0)->VoiceAt(0)), QStringLiteral("4C 4D 4E 4F"));

    QTest::keyClicks(f.tool->LineEdit(), QStringLiteral(" sempre"));
    // A click that makes no label ends the edit and gives the mouse back to note entry.
    f.clickOutside();
    QVERIFY(!f.tool->IsActive());
    QVERIFY(!f.notation.activeDelegate);
    QCOMPARE(label->Text(), QStringLiteral("pizz. sempre"));
}

void tst_NotationEditText::figuredBassLeavesThePalette()
{
    Fixture f(true, true);
    f.notation.MouseModeSet(TNotationMouseModeNS::EditingFiguredBass, false);
    TfrmNotePalette palette;
    const TNotePaletteFlags offered(Bit::Note4 | Bit::Note8 | Bit::Text | Bit::Eraser);
    palette.setButtons(offered);
    palette.setEnabledButtons(offered);
    palette.show();
    f.notation.NotePaletteSet(&palette);
    const TNotePaletteFlags checked = palette.checkedButtons();

    f.notation.EditTextStart();
    // Only the figured-bass row below is used.
    QCOMPARE(f.tool->RowAbove(), -1);
    QCOMPARE(f.tool->RowBelow(), 0);
    QCOMPARE(f.notation.RowCount(true), 0);
    QCOMPARE(f.notation.Row(false, 0).widgetType, int(bwtLabelFiguredBass));
    QCOMPARE(f.notation.currentRow, 0);
    QVERIFY(!f.notation.currentRowAbove);

    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    f.tool->Stop();
    QVERIFY(!f.tool->IsActive());
    QCOMPARE(spy.size(), 0);
    QCOMPARE(palette.enabledButtons().mask, offered.mask);
    QCOMPARE(palette.checkedButtons(), checked);
    QCOMPARE(f.notation.currentRow, 0);
}

QTEST_MAIN(tst_NotationEditText)
#include "tst_notation_edit_text.moc"
