#pragma once

#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_widget_editors.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enums.h"

#include <QtCore/QPointer>

// What the radio-button and check-box answers of library questions share: a check state
// and a text, both held by the button while there is one. Buttons of one score share the
// score's button group, so they are not exclusive on their own.
template<class TButton>
class TNotationBarLibraryButton : public TNotationBarWidget
{
public:
    explicit TNotationBarLibraryButton(int type)
        : TNotationBarWidget(type)
    {
    }

    void Assign(const TNotationBarWidget &other) override
    {
        TNotationBarWidget::Assign(other);
        if (other.WidgetType() == WidgetType())
            textAlign = static_cast<const TNotationBarLibraryButton &>(other).textAlign;
    }

    void AttributesWrite(INotationWriter &writer) const override
    {
        if (!IsWritten())
            return;
        ElementStartWrite(writer);
        OwnAttributesWrite(writer);
        barWidgetTextWrite(*this, writer);
    }

    bool Checked() const override { return button ? button->isChecked() : checked; }

    void CheckedSet(bool on) override
    {
        checked = on;
        if (button)
            button->setChecked(on);
    }

    void Clear() override { CheckedSet(false); }
    void CurrentSet(bool on) override { editorFocusSet(button, on); }

    void EditorCreate(QWidget *parent, TNotationScore *score) override
    {
        if (button)
            return;
        // Set up before it becomes the button, so that it takes the stored check state.
        auto *created = new TButton(parent);
        libraryButtonSetUp(*this, created, score);
        button = created;
    }

    void EditorDelete() override
    {
        TNotationBarWidget::EditorDelete();
        button = nullptr;
    }

    void EditorUpdate(TNotationScore *) override { TextSet(Text()); }
    bool IsCheckable() const override { return true; }
    bool IsCurrent() const override { return editorHasFocus(button); }
    QString Read(INotationReader &reader) override { return barWidgetTextRead(*this, reader); }
    QString Text() const override { return button ? button->text() : text; }

    void TextSet(const QString &value) override
    {
        TNotationBarWidget::TextSet(value);
        if (button)
            button->setText(value);
    }

    // A TNotationAlign.
    qint32 textAlign = TNotationAlignNS::AlignCenter;
    QPointer<TButton> button;

protected:
    // The kind's attributes after the shared ones.
    virtual void OwnAttributesWrite(INotationWriter &) const {}
};
