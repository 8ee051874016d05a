#pragma once

#include "notation/model/notation_bar_widget_type.h"
#include "notation/symbols/notation_symbol.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class INotationReader;
class INotationWriter;
class TNotationDivision;
class TNotationScore;

// A control attached to a bar at a bar offset, on one side of the staves and in a row
// counted from the staves outward. The base keeps what every kind stores and reads and
// writes the attributes they share; each kind adds its own element content. Widgets draw
// nothing on the canvas: their editors are Qt widgets placed over the drawing.
class TNotationBarWidget : public TNotationSymbol
{
public:
    explicit TNotationBarWidget(int type);
    ~TNotationBarWidget() override;

    // Handles one attribute of the widget's element; kinds with attributes of their own
    // handle those first. Returns the problem text, empty when accepted.
    virtual QString AttributeRead(const QString &name, const QString &value);
    // Copies the settings every kind shares; kinds copy their own fields when other is
    // of the same kind.
    virtual void Assign(const TNotationBarWidget &other);
    virtual bool IsCheckable() const;
    virtual bool Checked() const;
    virtual void CheckedSet(bool on);
    // Empties the answer the widget holds.
    virtual void Clear();
    virtual void EditableSet(bool on);
    virtual QString StyleClass() const;
    virtual void StyleClassSet(const QString &value);
    // Lends the widget an editor owned elsewhere for editing in place (labels take it);
    // null gives the borrowed editor back.
    virtual void EditorAttach(QWidget *borrowed);
    // The editor's enabled state; false without editor.
    virtual bool IsEnabled() const;
    virtual void EnabledSet(bool on);
    // Whether the student is to give this widget an answer.
    virtual bool HasAnswer() const;
    // Whether the widget is the one being answered (selected or focused).
    virtual bool IsCurrent() const;
    virtual void CurrentSet(bool on);
    virtual QString Text() const;
    virtual void TextSet(const QString &value);
    // Shows a text the editor of someone else is producing; the base stores it.
    virtual void TextShow(const QString &value);
    // How far the editor's baseline lies above its top, in score units; 0 for most kinds.
    virtual int BaselineOffset(double zoom) const;
    // Frame of an editor that can be selected (0 none, 1 box); only chords have one.
    virtual void FrameShapeSet(int shape);
    // Hides the editor and deletes it later; a borrowed editor is only hidden and
    // forgotten.
    virtual void EditorDelete();
    // Makes the editor on parent for the score's row settings; nothing when there is one.
    virtual void EditorCreate(QWidget *parent, TNotationScore *score);
    // Shows the current value in the editor again.
    virtual void EditorUpdate(TNotationScore *score);
    // Reads the element the widget was created for; the base has nothing to read.
    virtual QString Read(INotationReader &reader);
    virtual bool FigureIsAnswer() const;
    virtual bool FigureKeyHasSettings() const;
    virtual bool FigureEntryOpen() const;
    virtual bool IsWritten() const;
    // Writes the whole element; the base writes nothing.
    virtual void AttributesWrite(INotationWriter &writer) const;

    // Every attribute of the current element through AttributeRead, stopping at the first
    // problem, which is returned.
    QString AttributesRead(INotationReader &reader);
    // A new widget of the same kind that has taken Assign from this one; null when the
    // kind cannot be created.
    TNotationBarWidget *Clone() const;
    // Starts the element named for the kind and writes the shared attributes.
    void ElementStartWrite(INotationWriter &writer) const;
    // The widget that is moved and measured for the editor: a borrowed rich-text
    // editor's text area, else the editor; null without editor.
    QWidget *EditorWidget() const;
    // The editor's frame geometry in pixels; empty without editor.
    QRect EditorGeometry() const;
    void EditorMove(int x, int y);
    void EditorMinimumWidthSet(int width);
    // The editor's width in score units (truncated); 0 without editor.
    int EditorWidth(double zoom) const;
    int WidgetType() const { return widgetType; }

    // The bar offset is the inherited offset.
    bool checked = false;
    bool editable = false;
    QString styleClass;
    QString text;
    bool above = false;
    // The spacing column holding the widget after layout.
    TNotationDivision *division = nullptr;
    qint32 barIndex = 0;
    // The Qt widget currently standing for the widget, while the score is shown.
    QPointer<QWidget> editor;
    // An editor owned elsewhere (a label's rich-text editor); never deleted here.
    QPointer<QObject> borrowedEditor;
    bool isCorrect = true;
    // Added for the notation widget: a chord symbol a drill still waits to be answered
    // stays open to the student while not editable.
    bool answerPending = false;
    // The widget before this one in the same side and row of the bar, set by layout.
    TNotationBarWidget *previousInRow = nullptr;
    qint32 row = 0;

protected:
    // Hides the editor and deletes it later unless it is borrowed; forgets both.
    void EditorRelease();

private:
    int widgetType;
};

// A new widget of the kind with its defaults; null for a kind that has no class.
TNotationBarWidget *barWidgetCreate(int type);

// The widget type edited in a library-editing mouse mode (a TNotationMouseMode); 0 for
// any other mode.
int libraryWidgetTypeOfMouseMode(int mode);

// The order of a bar's widget list: bar offset, then row, then below before above.
// Negative, zero or positive.
int barWidgetCompare(const TNotationBarWidget *a, const TNotationBarWidget *b);
