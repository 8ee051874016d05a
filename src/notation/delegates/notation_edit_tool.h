#pragma once

#include "notation/delegates/notation_delegate.h"
#include "notation/palette/note_palette_flags.h"

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

class QWidget;
class TNotation;
class TNotationPrompt;
class TfrmNotePalette;

// Marks a bar widget's editor as about to be deleted (the "deletable" property the style
// sheet reacts to) or removes the mark; a null editor is ignored.
void deletableMarkSet(QWidget *editor, bool on);

// What the widget's edit tools share: the owning widget, the tool state (0 idle) and the
// palette state taken when the tool was armed from the note palette, which stopping the
// tool gives back.
class TNotationEditTool : public QObject, public INotationDelegate
{
public:
    explicit TNotationEditTool(QObject *parent = nullptr);

    bool IsActive() const override { return state != 0; }

    TNotation *Owner() const { return owner; }
    void OwnerSet(TNotation *value) { owner = value; }
    int State() const { return state; }

    // The owner's note palette; null without owner or palette.
    TfrmNotePalette *Palette() const;
    // The owner's prompt; null without owner or prompt.
    TNotationPrompt *Prompt() const;

protected:
    // Takes the palette's visible, enabled and checked buttons, drops the tool's own
    // buttons from the checked set and leaves only them enabled; without own buttons the
    // palette stays as it is.
    void PaletteStateSave(TfrmNotePalette *palette, quint64 ownButtons);
    // Gives the palette the buttons saved by PaletteStateSave.
    void PaletteStateRestore(TfrmNotePalette *palette) const;
    // The owner no longer has an active delegate when it was this tool.
    void ActiveDelegateRelease();

    TNotation *owner = nullptr;
    qint32 state = 0;
    TNotePaletteFlags savedVisible;
    TNotePaletteFlags savedEnabled;
    TNotePaletteFlags savedChecked;
};
