#pragma once

#include "notation/bar/notation_bar_widget.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>

class TLabelWidget;
class TLineEdit;

// A text label in a bar-widget row. Its own label shows the text (rich text drawn
// without access to files); while the text is edited in place the label hides and
// borrows the editor the score lends it (a rich-text editor or a line edit).
class TNotationBarLabel : public TNotationBarWidget
{
public:
    TNotationBarLabel();
    ~TNotationBarLabel() override;

    void Clear() override;
    void EditorAttach(QWidget *borrowed) override;
    void EditableSet(bool on) override;
    bool IsCurrent() const override;
    void CurrentSet(bool on) override;
    QString Text() const override;
    void TextSet(const QString &value) override;
    void TextShow(const QString &value) override;
    void EditorDelete() override;
    void EditorCreate(QWidget *parent, TNotationScore *score) override;
    void EditorUpdate(TNotationScore *score) override;
    QString Read(INotationReader &reader) override;
    void AttributesWrite(INotationWriter &writer) const override;

    QPointer<TLabelWidget> ownLabel;
    QPointer<TLineEdit> borrowedLineEdit;

protected:
    explicit TNotationBarLabel(int type);
};
