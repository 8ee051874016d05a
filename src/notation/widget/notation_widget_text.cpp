#include "notation/widget/notation_widget.h"

#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_eraser.h"
#include "notation/delegates/notation_edit_phrase.h"
#include "notation/delegates/notation_edit_text.h"
#include "widget/html/html_editor.h"

namespace {

template <typename Tool>
Tool *toolEnsure(Tool *&tool, TNotation *owner)
{
    if (!tool) {
        tool = new Tool(owner);
        tool->OwnerSet(owner);
    }
    return tool;
}

} // namespace

TNotationEditEraser *TNotation::EraserEnsure()
{
    return toolEnsure(eraser, this);
}

TNotationEditPhrase *TNotation::PhraseToolEnsure()
{
    return toolEnsure(phraseTool, this);
}

TNotationEditText *TNotation::TextToolEnsure()
{
    return toolEnsure(textTool, this);
}

HtmlEditor *TNotation::LabelEditor() const
{
    return labelEditor;
}

TfrmNotePalette *TNotation::NotePalette() const
{
    return notePalette;
}

void TNotation::LabelEditorSet(HtmlEditor *editor)
{
    labelEditor = editor;
    if (editor)
        editor->hide();
}

void TNotation::EditTextStart()
{
    if (activeDelegate && activeDelegate->IsActive())
        activeDelegate->Stop();
    TNotationEditText *tool = TextToolEnsure();
    // Stopped before it takes the mouse: stopping hands the mouse back.
    if (tool->IsActive())
        tool->Stop();
    activeDelegate = tool;
    tool->StateSet(TNotationEditText::HostStarted);
    tool->RowsFind();
    Relayout();
    tool->PromptShow();
}

void TNotation::TextEditStart()
{
    TNotationEditText *tool = TextToolEnsure();
    if (!activeDelegate || !activeDelegate->IsActive())
        activeDelegate = tool;
    if (activeDelegate == tool && tool->State() != TNotationEditText::Armed)
        tool->EnterEdit(cursor.barWidget);
}
