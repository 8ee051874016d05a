/*
 * Declares the text-field answer, whose text is read from the line edit while there is one and
 * from the base class otherwise.
 */
#pragma once

#include "notation/bar/notation_bar_widget.h"
#include "notation/model/notation_enums.h"

#include <QtCore/QPointer>

class TLineEdit;

// The text-field answer of a library question.
class TNotationBarLibraryEdit : public TNotationBarWidget
{
public:
    TNotationBarLibraryEdit();
    ~TNotationBarLibraryEdit() override;

    QString AttributeRead(const QString &name, const QString &value) override;
    void Assign(const TNotationBarWidget &other) override;
    void Clear() override;
    bool IsCurrent() const override;
    void CurrentSet(bool on) override;
    QString Text() const override;
    void TextSet(const QString &value) override;
    void EditorDelete() override;
    void EditorCreate(QWidget *parent, TNotationScore *score) override;
    void EditorUpdate(TNotationScore *score) override;
    QString Read(INotationReader &reader) override;
    void AttributesWrite(INotationWriter &writer) const override;

    // A TNotationAlign.
    qint32 textAlign = TNotationAlignNS::AlignCenter;
    // Null before EditorCreate and after EditorDelete. Being a QPointer, it also turns null when
    // the parent widget deletes the field, and Text then returns the stored text.
    QPointer<TLineEdit> lineEdit;
};
