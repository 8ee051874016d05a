/*
 * Reads and writes the text alignment of a check-box answer and leaves the other attributes to the
 * shared button.
 */
#include "notation/bar/widgets/notation_bar_library_check_box.h"

#include "notation/model/notation_enum_names.h"

TNotationBarLibraryCheckBox::TNotationBarLibraryCheckBox()
    : TNotationBarLibraryButton(TNotationBarWidgetTypeNS::bwtLibraryCheckBox)
{
}

QString TNotationBarLibraryCheckBox::AttributeRead(const QString &name, const QString &value)
{
    if (name == QLatin1String("text-halign"))
        return textHAlignRead(value, textAlign);
    return TNotationBarLibraryButton::AttributeRead(name, value);
}

// AttributesWrite calls this between the element start and the text, where attributes still fit.
void TNotationBarLibraryCheckBox::OwnAttributesWrite(INotationWriter &writer) const
{
    writer.Attribute(QStringLiteral("text-halign"), alignName(textAlign));
}
