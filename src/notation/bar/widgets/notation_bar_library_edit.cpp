/*
 * Holds a text answer and, while there is one, the line edit it is typed into. With a field, Text
 * reads it directly; without one, the stored text counts. EditorCreate takes text, alignment and
 * row width over into a new field and connects its delayed edits to the score, which is then
 * marked modified and laid out again.
 */
#include "notation/bar/widgets/notation_bar_library_edit.h"

#include "notation/bar/widgets/notation_bar_widget_editors.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"
#include "widget/controls/line_edit.h"

TNotationBarLibraryEdit::TNotationBarLibraryEdit()
    : TNotationBarWidget(TNotationBarWidgetTypeNS::bwtLibraryEdit)
{
}

TNotationBarLibraryEdit::~TNotationBarLibraryEdit() = default;

void TNotationBarLibraryEdit::Assign(const TNotationBarWidget &other)
{
    TNotationBarWidget::Assign(other);
    if (const auto *same = dynamic_cast<const TNotationBarLibraryEdit *>(&other))
        textAlign = same->textAlign;
}

QString TNotationBarLibraryEdit::AttributeRead(const QString &name, const QString &value)
{
    if (name == QLatin1String("text-halign"))
        return textHAlignRead(value, textAlign);
    return TNotationBarWidget::AttributeRead(name, value);
}

void TNotationBarLibraryEdit::AttributesWrite(INotationWriter &writer) const
{
    if (!IsWritten())
        return;
    // The element is opened here and closed by barWidgetTextWrite, so attributes have to go
    // between the two.
    ElementStartWrite(writer);
    writer.Attribute(QStringLiteral("text-halign"), alignName(textAlign));
    barWidgetTextWrite(*this, writer);
}

void TNotationBarLibraryEdit::Clear()
{
    TextSet(QString());
}

void TNotationBarLibraryEdit::CurrentSet(bool on)
{
    editorFocusSet(lineEdit, on);
}

void TNotationBarLibraryEdit::EditorCreate(QWidget *parent, TNotationScore *score)
{
    if (lineEdit)
        return;
    const TBarWidgetRowSettings row = barWidgetRowSettings(*this, score);
    auto *edit = new TLineEdit(parent);
    // lineEdit is still null here, so Text returns the stored text.
    edit->setText(Text());
    edit->setAlignment(alignQtFlags(TNotationAlignNS::TNotationAlign(textAlign), Qt::AlignVCenter));
    // While the teacher places the fields, their texts are not typed in.
    edit->setReadOnly(score && score->mouseMode == TNotationMouseModeNS::EditingLibraryEdits);
    // The row's minimum width is scaled by the zoom: 25 at zoom 1.5 gives 37 pixels, the fraction
    // being cut off. A width of 0 sets no minimum.
    if (row.minWidth > 0)
        edit->setMinimumWidth(int(row.minWidth * row.zoom));
    edit->setResizeToContents(true);
    edit->setDelayedEditedSignal(true);
    if (score) {
        // The field is the connection's context, so the connection ends with it. The score is
        // captured as a plain pointer and has to outlive the field.
        QObject::connect(edit, &TLineEdit::textEditedDelayed, edit, [score] {
            score->modified = true;
            score->Relayout();
        });
    }
    lineEdit = edit;
    editor = edit;
    StyleClassSet(styleClass);
    edit->show();
}

void TNotationBarLibraryEdit::EditorDelete()
{
    TNotationBarWidget::EditorDelete();
    lineEdit = nullptr;
}

void TNotationBarLibraryEdit::EditorUpdate(TNotationScore *)
{
    // Sends the typed text back through TextSet, so that the base class receives it too.
    TextSet(Text());
}

bool TNotationBarLibraryEdit::IsCurrent() const
{
    return editorHasFocus(lineEdit);
}

QString TNotationBarLibraryEdit::Read(INotationReader &reader)
{
    return barWidgetTextRead(*this, reader);
}

QString TNotationBarLibraryEdit::Text() const
{
    return lineEdit ? lineEdit->text() : text;
}

void TNotationBarLibraryEdit::TextSet(const QString &value)
{
    TNotationBarWidget::TextSet(value);
    if (lineEdit)
        lineEdit->setText(value);
}
