/*
 * Gives the edit tools null-tolerant access to the owner's palette and prompt, and carries the
 * palette's buttons across a tool's run. PaletteStateSave must come before PaletteStateRestore,
 * since both work on the same three saved sets.
 */
#include "notation/delegates/notation_edit_tool.h"

#include "notation/controls/note_palette.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QVariant>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

void deletableMarkSet(QWidget *editor, bool on)
{
    if (!editor)
        return;
    // An invalid value removes the property, so the style sheet's selector stops matching.
    editor->setProperty("deletable", on ? QVariant(true) : QVariant());
    // Qt does not re-evaluate style sheet selectors when a property changes, so the style is taken
    // off and applied again.
    editor->style()->unpolish(editor);
    editor->style()->polish(editor);
}

TNotationEditTool::TNotationEditTool(QObject *parent)
    : QObject(parent)
{
}

TfrmNotePalette *TNotationEditTool::Palette() const
{
    return owner ? owner->NotePalette() : nullptr;
}

TNotationPrompt *TNotationEditTool::Prompt() const
{
    return owner ? owner->prompt.get() : nullptr;
}

void TNotationEditTool::PaletteStateSave(TfrmNotePalette *palette, quint64 ownButtons)
{
    if (!palette)
        return;
    palette->stateSave(savedVisible, savedEnabled, savedChecked);
    if (ownButtons == 0)
        return;
    // Restoring therefore shows the tool's own button released.
    savedChecked.set(ownButtons, false);
    TNotePaletteFlags only = savedEnabled;
    only.mask = ownButtons;
    palette->setEnabledButtons(only);
}

void TNotationEditTool::PaletteStateRestore(TfrmNotePalette *palette) const
{
    if (palette)
        palette->stateRestore(savedVisible, savedEnabled, savedChecked);
}

void TNotationEditTool::ActiveDelegateRelease()
{
    // A delegate that has taken over in the meantime stays active.
    if (owner && owner->activeDelegate == this)
        owner->activeDelegate = nullptr;
}
