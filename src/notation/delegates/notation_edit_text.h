#pragma once

#include "notation/delegates/notation_edit_tool.h"

#include <QtCore/QPointer>

class HtmlEditor;
class TLineEdit;
class TNotationBarWidget;

// Creates and edits text labels in the label rows above and below the staves (the
// figured-bass row in figured-bass entry) with a line edit, or the host's rich-text
// editor, floating over the score.
class TNotationEditText : public TNotationEditTool
{
public:
    // States: idle, armed from the palette, editing a label the mouse chose, started by
    // the host.
    enum { Idle = 0, Armed = 1, Editing = 2, HostStarted = 3 };

    explicit TNotationEditText(QObject *parent = nullptr);
    ~TNotationEditText() override;

    void Stop() override;
    void MousePress(TNotationCursor &cursor) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void Click() override;

    // The palette's text button: arms an idle tool, stops an armed one, re-arms one that
    // edits a label; a tool the host started is left alone.
    void Arm(TfrmNotePalette *palette);
    // Sets the state directly (the host's start uses HostStarted).
    void StateSet(int value) { state = value; }

    // Opens the editor on a label the score handed over.
    void EnterEdit(TNotationBarWidget *widget);
    // Finds (making them when needed) the label rows the tool writes into.
    void RowsFind();
    // A column prompt over the whole height of the cursor's system.
    void PromptShow();
    void EditorOpen(TNotationBarWidget *widget);
    // Hands the edited text back to the widget; an empty text removes the widget.
    void EditorCommit();

    int RowAbove() const { return rowAbove; }
    int RowBelow() const { return rowBelow; }
    // A side's remembered row is forgotten (its row was deleted).
    void RowForget(bool above);
    bool RowsBothFound() const { return rowsBothFound; }
    TNotationBarWidget *EditedWidget() const { return editedWidget; }
    TLineEdit *LineEdit() const;
    HtmlEditor *RichEditor() const;

private:
    // Whether some bar of the owner still holds the widget; compares pointers only.
    bool WidgetInScore(const TNotationBarWidget *widget) const;
    void EditorsHide();
    void RichTextChanged();
    void LineTextChanged();
    void ChangeApplied();

    qint32 rowAbove = -1;
    qint32 rowBelow = -1;
    bool rowsBothFound = false;
    QPointer<TLineEdit> lineEdit;
    QPointer<HtmlEditor> richEditor;
    qint32 fontValue = 0;
    TNotationBarWidget *editedWidget = nullptr;
};
