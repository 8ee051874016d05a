/*
 * Moves text between the score's labels and one floating editor, which is set up on first use and
 * kept for later labels. Arm or EnterEdit makes the tool active and finds the label rows,
 * MouseMove picks the row and places the prompt, and Click opens the editor on a label. The label
 * being edited is committed when the editor moves to another one, when a click beside the labels
 * closes it, or when the tool stops. That label is held as a plain pointer, so it is looked up in
 * the owner's bars before its members are used after a delay.
 */
#include "notation/delegates/notation_edit_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/controls/note_palette.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "widget/controls/line_edit.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtWidgets/QLayout>

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationPromptKindNS;

namespace {

// Edits reach the score once the user pauses typing for this long.
constexpr int EditDelayMs = 100;

} // namespace

TNotationEditText::TNotationEditText(QObject *parent)
    : TNotationEditTool(parent)
{
}

// The line edit is held by a QPointer, so if its parent widget was destroyed first the pointer is
// null and the delete does nothing.
TNotationEditText::~TNotationEditText()
{
    // The line edit lives on the score's inner widget; the rich-text editor is the host's.
    delete lineEdit.data();
}

TLineEdit *TNotationEditText::LineEdit() const
{
    return lineEdit;
}

HtmlEditor *TNotationEditText::RichEditor() const
{
    return richEditor;
}

void TNotationEditText::Stop()
{
    if (!IsActive())
        return;
    const int previous = state;
    // The state goes idle before the editor and palette are touched, so a Stop reached again
    // through those calls returns at the first test.
    state = Idle;
    EditorCommit();
    EditorsHide();
    // In figured-bass entry the tool ends here: the palette, the active delegate and the current
    // row stay as they are.
    if (!owner || owner->mouseMode == TNotationMouseModeNS::EditingFiguredBass)
        return;
    TfrmNotePalette *palette = Palette();
    // Arm is what saves the palette's buttons, so a tool that was editing or host-started has no
    // state of its own to give back.
    if (palette && previous == Armed)
        PaletteStateRestore(palette);
    ActiveDelegateRelease();
    // Click refuses a negative row, so a leftover row cannot receive a new label.
    owner->currentRow = -1;
    if (palette)
        palette->emitSelectionChanged();
}

void TNotationEditText::MousePress(TNotationCursor &)
{
}

void TNotationEditText::MouseLeave()
{
}

void TNotationEditText::MouseMove(int, int y)
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt || !IsActive() || (rowAbove < 0 && rowBelow < 0))
        return;
    // While a label is being edited no new one can be placed, so the prompt is taken away.
    if (state != Armed && state != HostStarted) {
        prompt->Reset();
        return;
    }
    prompt->offset = 0;
    const TNotationCursor &cursor = owner->cursor;
    if (!cursor.measure) {
        prompt->Reset();
        return;
    }
    // The mouse chooses the side just for an armed tool; a host-started one keeps the row that is
    // already current.
    if (state == Armed) {
        bool above = rowAbove >= 0;
        if (rowsBothFound) {
            const int systemY = cursor.system ? cursor.system->y : 0;
            // The parts' middle is relative to the system and y is not, hence the added system
            // offset. With a middle of 80 in a system at 300, y 380 still picks the row above and
            // 381 the one below.
            above = owner->PartsMiddleY() + systemY >= y;
        }
        owner->CurrentRowSet(above, above ? rowAbove : rowBelow);
    }
    owner->BarWidgetPrompt(rowsBothFound);
}

void TNotationEditText::Click()
{
    if (!Prompt() || !IsActive())
        return;
    // The row may be unset or may have been deleted since the last mouse move.
    if (owner->currentRow < 0 || owner->currentRow >= owner->RowCount(owner->currentRowAbove))
        return;
    TNotationBarWidget *hit = owner->cursor.barWidget;
    // An editable text label opens directly. A figured-bass label does so just for a host-started
    // tool; otherwise the click goes on to the lookup at the cursor.
    if (hit && hit->editable
        && (hit->WidgetType() == bwtLabel || (state == HostStarted && hit->WidgetType() == bwtLabelFiguredBass))) {
        EditorOpen(hit);
        return;
    }
    if (TNotationBarWidget *widget = owner->BarWidgetAtCursor()) {
        // The mark lets a later click on this widget pass the test above.
        widget->EditableSet(true);
        EditorOpen(widget);
        return;
    }
    // A click that yields no widget ends an editing tool, while an armed one closes its editor and
    // stays armed for the next label. A host-started tool ignores it.
    if (state == Editing) {
        Stop();
    } else if (state == Armed) {
        EditorCommit();
        EditorsHide();
    }
}

void TNotationEditText::Arm(TfrmNotePalette *palette)
{
    if (!Prompt())
        return;
    switch (state) {
    case Armed:
        Stop();
        return;
    case HostStarted:
        return;
    case Editing:
        Stop();
        // Stopping reports the palette's selection, which may have armed the tool already.
        if (state != Idle)
            return;
        // Stop released the active delegate, so the tool has to register again before it is armed.
        owner->activeDelegate = this;
        break;
    default:
        break;
    }
    state = Armed;
    PaletteStateSave(palette, TNotePaletteFlags::Text);
    // Finding the rows can add some, so it comes before the layout, and the prompt comes last
    // because it measures the laid-out system.
    RowsFind();
    owner->Relayout();
    PromptShow();
}

void TNotationEditText::EnterEdit(TNotationBarWidget *widget)
{
    if (!owner || !widget || state == Armed)
        return;
    // A host-started tool keeps its state and rows, and just the label changes.
    if (state == Idle) {
        state = Editing;
        RowsFind();
    }
    owner->CurrentRowSet(widget->above, widget->row);
    EditorOpen(widget);
}

void TNotationEditText::RowsFind()
{
    if (!owner)
        return;
    if (owner->mouseMode == TNotationMouseModeNS::EditingFiguredBass) {
        // Figured bass has a single row below the staves, so it becomes current at once instead of
        // waiting for the mouse to choose a side.
        rowAbove = -1;
        rowBelow = owner->FiguredBassRowEnsure();
        owner->CurrentRowSet(false, rowBelow);
    } else {
        rowAbove = owner->textEntryAbove ? owner->LabelRowEnsure(true, owner->textAboveNoteAlign) : -1;
        rowBelow = owner->textEntryBelow ? owner->LabelRowEnsure(false, owner->textBelowNoteAlign) : -1;
    }
    rowsBothFound = rowAbove >= 0 && rowBelow >= 0;
}

// With one side gone, MouseMove uses the remaining row whatever the mouse height; with both gone
// it does nothing.
void TNotationEditText::RowForget(bool above)
{
    (above ? rowAbove : rowBelow) = -1;
    rowsBothFound = false;
}

void TNotationEditText::PromptShow()
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt)
        return;
    const int system = owner->cursor.systemIndex;
    const int top = owner->SystemTop(system, false);
    prompt->duration = PromptColumn;
    prompt->offset = 0;
    prompt->lineTop = 0;
    // The line's ends are relative to the prompt's own position: a system from 120 to 300 gives 0
    // and 180, placed at 120.
    prompt->lineBottom = owner->SystemBottom(system, false) - top;
    prompt->Place(owner->cursor.x, top);
    owner->CursorRefresh();
}

void TNotationEditText::EditorOpen(TNotationBarWidget *widget)
{
    if (!owner || !widget)
        return;
    // The kind of editor is settled once; later calls reuse it and do not connect the signal
    // again.
    if (!lineEdit && !richEditor) {
        QWidget *parent = owner->EditorParent();
        if (HtmlEditor *editor = owner->LabelEditor()) {
            richEditor = editor;
            HtmlTextEdit *text = editor->textEdit();
            if (text->parentWidget() != parent) {
                // The host's text edit is taken out of its layout before it changes parent, so
                // that it can float over the score.
                if (QLayout *layout = text->parentWidget() ? text->parentWidget()->layout() : nullptr)
                    layout->removeWidget(text);
                text->setParent(parent);
            }
            editor->setSingleLine(true);
            editor->setFitToContents(true);
            editor->setDelayInterval(EditDelayMs);
            editor->setDelayedTextChangedSignal(true);
            connect(editor, &HtmlEditor::textChangedDelayed, this, &TNotationEditText::RichTextChanged);
        } else {
            lineEdit = new TLineEdit(parent);
            lineEdit->setResizeToContents(true);
            lineEdit->setDelayInterval(EditDelayMs);
            lineEdit->setDelayedEditedSignal(true);
            lineEdit->setProperty("barLabelEditor", true);
            connect(lineEdit, &TLineEdit::textEditedDelayed, this, &TNotationEditText::LineTextChanged);
        }
    }
    const bool changed = widget != editedWidget;
    if (changed) {
        // The commit must come before the new assignment, because it works on the old label and
        // clears the pointer.
        EditorCommit();
        editedWidget = widget;
    }
    QWidget *shown = nullptr;
    if (richEditor) {
        if (changed) {
            widget->EditorAttach(richEditor);
            // An empty label has no font of its own to show, so it starts with the alternate font
            // for figured bass, or else with the font last used in a committed label.
            if (widget->Text().isEmpty()) {
                if (widget->WidgetType() == bwtLabelFiguredBass)
                    richEditor->setAlternateFont(true);
                else
                    richEditor->setFontValue(fontValue);
            }
        }
        shown = richEditor->textEdit();
    } else if (lineEdit) {
        widget->EditorAttach(lineEdit);
        shown = lineEdit;
    }
    owner->Relayout();
    if (shown) {
        shown->show();
        shown->raise();
        shown->setFocus();
    }
}

void TNotationEditText::EditorCommit()
{
    TNotationBarWidget *widget = editedWidget;
    // Cleared before the widget is detached or removed, so a nested commit finds nothing left to
    // do.
    editedWidget = nullptr;
    // A widget deleted meanwhile (with its row, its bar or by the eraser) is not touched.
    if (!widget || !WidgetInScore(widget))
        return;
    QString text;
    if (richEditor) {
        text = richEditor->plainText();
        fontValue = richEditor->currentFontValue();
    } else if (lineEdit) {
        text = lineEdit->text();
    }
    widget->EditorAttach(nullptr);
    // Blanks count as empty: a label holding two spaces is removed just like one without text.
    if (text.trimmed().isEmpty())
        owner->BarWidgetRemove(widget);
}

// Scans the bars one after another, so the cost grows with the score. Without an owner the answer
// is false and the callers leave the widget alone.
bool TNotationEditText::WidgetInScore(const TNotationBarWidget *widget) const
{
    if (!owner)
        return false;
    for (int b = 0; b < owner->BarCount(); ++b) {
        if (owner->BarAt(b)->WidgetIndex(widget) >= 0)
            return true;
    }
    return false;
}

void TNotationEditText::EditorsHide()
{
    if (richEditor)
        richEditor->textEdit()->hide();
    if (lineEdit)
        lineEdit->hide();
}

void TNotationEditText::RichTextChanged()
{
    // The signal arrives after the typing delay, when the label may already be committed, deleted
    // or attached to something else, so these conditions are checked anew.
    if (editedWidget && richEditor && WidgetInScore(editedWidget) && editedWidget->borrowedEditor == richEditor)
        editedWidget->TextShow(richEditor->bodyHtml());
    ChangeApplied();
}

void TNotationEditText::LineTextChanged()
{
    ChangeApplied();
}

void TNotationEditText::ChangeApplied()
{
    if (!owner)
        return;
    owner->ModifiedSet(true);
    owner->Relayout();
}
