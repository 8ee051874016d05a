/*
 * Keeps what bar widgets have in common: their place in the bar, text, style and answer flags, and
 * the link to an editor on the screen. Attributes are read into this state one at a time and
 * written back from it, and Clone copies it by way of Assign. Methods that do nothing or return a
 * constant are the plain behaviour for a widget without that feature. An editor is either owned or
 * borrowed, and EditorRelease treats the two differently when the widget lets go of it.
 */
#include "notation/bar/notation_bar_widget.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_logging.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QMetaEnum>

namespace {

// Hides an editor and, unless it is borrowed, deletes it once control returns to the
// event loop (it may be the sender of the signal being handled).
void editorDispose(QWidget *editor, bool borrowed)
{
    if (!editor)
        return;
    editor->hide();
    if (!borrowed)
        editor->deleteLater();
}

} // namespace

TNotationBarWidget::TNotationBarWidget(int type)
    : widgetType(type)
{
}

TNotationBarWidget::~TNotationBarWidget()
{
    // During destruction only this class's version of a method is reached, so a derived class with
    // more to release has to do so in its own destructor.
    EditorRelease();
}

void TNotationBarWidget::Assign(const TNotationBarWidget &other)
{
    // The old editor goes first, since StyleClassSet would otherwise still write the new style
    // into it.
    EditorDelete();
    above = other.above;
    barIndex = other.barIndex;
    offset = other.offset;
    isCorrect = other.isCorrect;
    row = other.row;
    // The predecessor belongs to the other widget's row. Layout sets it anew, along with the
    // column, which is not copied here.
    previousInRow = nullptr;
    EditableSet(other.editable);
    TextSet(other.Text());
    StyleClassSet(other.StyleClass());
    if (IsCheckable())
        CheckedSet(other.Checked());
}

// An empty result means success; otherwise the text describes the error. Numbers are parsed into a
// local, so a bad value leaves the field unchanged.
QString TNotationBarWidget::AttributeRead(const QString &name, const QString &value)
{
    if (name == QLatin1String("bar-offset")) {
        int read = 0;
        if (!attributeIntParse(value, read, 0, 0))
            return QStringLiteral("Unexpected widget bar offset %1").arg(value);
        offset = read;
    } else if (name == QLatin1String("above")) {
        above = attributeYesNo(value);
    } else if (name == QLatin1String("row")) {
        int read = 0;
        if (!attributeIntParse(value, read, 0, 0))
            return QStringLiteral("Unexpected widget row %1").arg(value);
        row = read;
    } else if (name == QLatin1String("editable")) {
        EditableSet(attributeYesNo(value));
    } else if (name == QLatin1String("is-correct")) {
        isCorrect = attributeYesNo(value);
    } else if (name == QLatin1String("checked")) {
        // On a widget that cannot be checked the attribute is only logged, and reading goes on
        // without an error.
        if (IsCheckable()) {
            CheckedSet(attributeYesNo(value));
        } else {
            const QMetaEnum types = QMetaEnum::fromType<TNotationBarWidgetTypeNS::TNotationBarWidgetType>();
            qCWarning(lcNotationBarWidget).noquote()
                << QStringLiteral("Unexpected 'checked' attribute in ") + QString::fromLatin1(types.valueToKey(widgetType));
        }
    } else if (name == QLatin1String("style-class")) {
        StyleClassSet(value);
    } else {
        return QStringLiteral("Unrecognised widget attribute name=%1 value=%2").arg(name, value);
    }
    return QString();
}

QString TNotationBarWidget::AttributesRead(INotationReader &reader)
{
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        const QString error = AttributeRead(name, value);
        // Stops at the first error. The attributes read before it stay applied.
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void TNotationBarWidget::AttributesWrite(INotationWriter &) const
{
}

int TNotationBarWidget::BaselineOffset(double) const
{
    return 0;
}

bool TNotationBarWidget::Checked() const
{
    return checked;
}

void TNotationBarWidget::CheckedSet(bool on)
{
    checked = on;
}

void TNotationBarWidget::Clear()
{
}

TNotationBarWidget *TNotationBarWidget::Clone() const
{
    TNotationBarWidget *copy = barWidgetCreate(widgetType);
    // The result is null if barWidgetCreate makes nothing for this type, so callers have to test
    // it.
    if (copy)
        copy->Assign(*this);
    return copy;
}

void TNotationBarWidget::CurrentSet(bool)
{
}

void TNotationBarWidget::EditableSet(bool on)
{
    editable = on;
}

void TNotationBarWidget::EditorAttach(QWidget *)
{
}

void TNotationBarWidget::EditorCreate(QWidget *, TNotationScore *)
{
}

void TNotationBarWidget::EditorDelete()
{
    EditorRelease();
}

void TNotationBarWidget::EditorRelease()
{
    // Of a borrowed rich-text editor only the text area stands in the score.
    const bool borrowed = editor && editor == borrowedEditor;
    editorDispose(borrowed ? EditorWidget() : editor.data(), borrowed);
    editor = nullptr;
    borrowedEditor = nullptr;
}

QRect TNotationBarWidget::EditorGeometry() const
{
    QWidget *widget = EditorWidget();
    return widget ? widget->frameGeometry() : QRect();
}

void TNotationBarWidget::EditorMinimumWidthSet(int width)
{
    if (QWidget *widget = EditorWidget())
        widget->setMinimumWidth(width);
}

void TNotationBarWidget::EditorMove(int x, int y)
{
    if (QWidget *widget = EditorWidget())
        widget->move(x, y);
}

void TNotationBarWidget::EditorUpdate(TNotationScore *)
{
}

QWidget *TNotationBarWidget::EditorWidget() const
{
    // For a borrowed HtmlEditor, moving, measuring and hiding apply to its text area and not to
    // the whole editor.
    if (auto *html = qobject_cast<HtmlEditor *>(borrowedEditor.data()))
        return html->textEdit();
    return editor;
}

int TNotationBarWidget::EditorWidth(double zoom) const
{
    QWidget *widget = EditorWidget();
    if (!widget || zoom <= 0)
        return 0;
    // Converts screen pixels to score units: 120 pixels at a zoom of 1.5 are 80 units, and
    // fractions are cut off. Without an editor, or with a zoom that is not positive, the width is
    // 0.
    return int(widget->width() / zoom);
}

void TNotationBarWidget::EnabledSet(bool on)
{
    if (editor)
        editor->setEnabled(on);
}

// Opens the element and writes the common attributes under the names that AttributeRead
// understands. It does not end the element, so the caller can add more and must close it.
void TNotationBarWidget::ElementStartWrite(INotationWriter &writer) const
{
    writer.ElementStart(barWidgetElementName(widgetType));
    writer.AttributeInt(QStringLiteral("bar-offset"), offset, 0);
    // A chord's side is its jazz flag, which the chord writes as "is-jazz".
    if (widgetType != TNotationBarWidgetTypeNS::bwtChordSymbol)
        writer.AttributeBool(QStringLiteral("above"), above, false);
    writer.AttributeInt(QStringLiteral("row"), row, 0);
    writer.AttributeBool(QStringLiteral("editable"), editable, false);
    writer.AttributeBool(QStringLiteral("is-correct"), isCorrect, true);
    if (IsCheckable())
        writer.AttributeBool(QStringLiteral("checked"), Checked(), false);
    const QString style = StyleClass();
    if (!style.isEmpty())
        writer.Attribute(QStringLiteral("style-class"), style);
}

bool TNotationBarWidget::FigureEntryOpen() const
{
    return false;
}

bool TNotationBarWidget::FigureIsAnswer() const
{
    return false;
}

bool TNotationBarWidget::FigureKeyHasSettings() const
{
    return false;
}

void TNotationBarWidget::FrameShapeSet(int)
{
}

bool TNotationBarWidget::HasAnswer() const
{
    return false;
}

bool TNotationBarWidget::IsCheckable() const
{
    return false;
}

bool TNotationBarWidget::IsCurrent() const
{
    return false;
}

bool TNotationBarWidget::IsEnabled() const
{
    // A widget without an editor counts as disabled, whatever EnabledSet was last given, because
    // the state lives only in the editor.
    return editor && editor->isEnabled();
}

bool TNotationBarWidget::IsWritten() const
{
    return true;
}

QString TNotationBarWidget::Read(INotationReader &)
{
    return QString();
}

QString TNotationBarWidget::StyleClass() const
{
    // The editor's property wins over the stored value, so a style changed directly on the editor
    // is also the one that gets written and copied.
    if (editor) {
        const QVariant style = editor->property("style");
        if (style.isValid())
            return style.toString();
    }
    return styleClass;
}

void TNotationBarWidget::StyleClassSet(const QString &value)
{
    // Stored here as well as on the editor, so the style is still known once the editor has been
    // released.
    styleClass = value;
    if (editor)
        editor->setProperty("style", value);
}

QString TNotationBarWidget::Text() const
{
    return text;
}

void TNotationBarWidget::TextSet(const QString &value)
{
    text = value;
}

void TNotationBarWidget::TextShow(const QString &value)
{
    TextSet(value);
}

// Orders by offset, then by row, and at the same place puts the widget below the staff before the
// one above. Two widgets with the same offset, row and side compare as 0 even if their type or
// text differs.
int barWidgetCompare(const TNotationBarWidget *a, const TNotationBarWidget *b)
{
    if (a->offset != b->offset)
        return a->offset < b->offset ? -1 : 1;
    if (a->row != b->row)
        return a->row < b->row ? -1 : 1;
    if (a->above != b->above)
        return a->above ? 1 : -1;
    return 0;
}

int libraryWidgetTypeOfMouseMode(int mode)
{
    using namespace TNotationMouseModeNS;
    using namespace TNotationBarWidgetTypeNS;
    switch (mode) {
    case EditingLibraryEdits:
        return bwtLibraryEdit;
    case EditingLibraryCombos:
        return bwtLibraryCombo;
    case EditingLibraryRadios:
        return bwtLibraryRadio;
    case EditingLibraryCheckboxes:
        return bwtLibraryCheckBox;
    default:
        // Also the answer for modes that have nothing to do with library widgets. CursorLocate
        // tests the result against 0 to tell the modes apart, so this value has to be zero and the
        // four above must not be.
        return bwtUnknown;
    }
}
