#pragma once

#include "notation/bar/notation_bar_widget.h"

#include <QtCore/QPointer>

class QAbstractItemModel;
class THtmlCombo;

// The drop-down answer of a library question: the items come from the score's library
// text model, the text is the chosen item.
class TNotationBarLibraryCombo : public TNotationBarWidget
{
public:
    TNotationBarLibraryCombo();
    ~TNotationBarLibraryCombo() override;

    QString AttributeRead(const QString &name, const QString &value) override;
    void Assign(const TNotationBarWidget &other) override;
    void Clear() override;
    bool IsCurrent() const override;
    void CurrentSet(bool on) override;
    QString Text() const override;
    // Selects the item whose text equals value exactly; else the first item when first if
    // empty is on, otherwise none.
    void TextSet(const QString &value) override;
    void EditorDelete() override;
    void EditorCreate(QWidget *parent, TNotationScore *score) override;
    void EditorUpdate(TNotationScore *score) override;
    QString Read(INotationReader &reader) override;
    void AttributesWrite(INotationWriter &writer) const override;

    bool firstIfEmpty = false;
    QPointer<THtmlCombo> combo;
};
