#include "notation/bar/notation_bar_widget.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_logging.h"

#include <QtCore/QMetaEnum>

TNotationBarWidget::TNotationBarWidget(int type)
    : widgetType(type)
{
}

TNotationBarWidget::~TNotationBarWidget() = default;

void TNotationBarWidget::Assign(const TNotationBarWidget &other)
{
    above = other.above;
    barIndex = other.barIndex;
    offset = other.offset;
    isCorrect = other.isCorrect;
    row = other.row;
    previousInRow = nullptr;
    EditableSet(other.editable);
    TextSet(other.Text());
    StyleClassSet(other.StyleClass());
    if (IsCheckable())
        CheckedSet(other.Checked());
}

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
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void TNotationBarWidget::AttributesWrite(INotationWriter &) const
{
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
    if (copy)
        copy->Assign(*this);
    return copy;
}

void TNotationBarWidget::EditableSet(bool on)
{
    editable = on;
}

int TNotationBarWidget::EditorWidth(double zoom) const
{
    if (!editor || zoom <= 0)
        return 0;
    return int(editor->width() / zoom);
}

void TNotationBarWidget::ElementStartWrite(INotationWriter &writer) const
{
    writer.ElementStart(barWidgetElementName(widgetType));
    writer.AttributeInt(QStringLiteral("bar-offset"), offset, 0);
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

bool TNotationBarWidget::IsCheckable() const
{
    return false;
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
    return styleClass;
}

void TNotationBarWidget::StyleClassSet(const QString &value)
{
    styleClass = value;
}

QString TNotationBarWidget::Text() const
{
    return text;
}

void TNotationBarWidget::TextSet(const QString &value)
{
    text = value;
}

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
        return bwtUnknown;
    }
}

TNotationBarWidget *barWidgetCreate(int)
{
    // The widget kinds (chord symbols, labels, library controls) arrive with their own
    // classes; until then no kind can be made.
    return nullptr;
}
