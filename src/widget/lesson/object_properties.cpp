/*
 * Copies the attributes of a page's object element onto the Qt properties of the live widget. An
 * attribute has to pass three tests in turn: it is no layout name, it matches a writable property,
 * and the factory's list for the object's type holds that property.
 */
#include "widget/lesson/object_properties.h"

#include "widget/lesson/lesson_log_p.h"
#include "widget/lesson/lesson_object_factory.h"

#include <QtCore/QMetaProperty>
#include <QtWidgets/QWidget>

namespace {

bool isLayoutAttribute(const QString &name)
{
    return name == QLatin1String("type") || name == QLatin1String("width") || name == QLatin1String("height");
}

// The property of the widget named like the attribute, the most derived one first; invalid
// when there is none.
QMetaProperty findProperty(const QMetaObject *meta, const QString &name)
{
    // Qt numbers inherited properties before a class's own, so counting down meets the most
    // derived match first.
    for (int index = meta->propertyCount() - 1; index >= 0; --index) {
        const QMetaProperty property = meta->property(index);
        if (name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return QMetaProperty();
}

} // namespace

void applyObjectProperties(QWidget *widget, const QString &type, const QStringList &names,
                           const QStringList &values)
{
    if (!widget)
        return;
    const QStringList settable = TLessonObjectFactory::settableProperties(type);
    const QMetaObject *meta = widget->metaObject();
    // The shorter list sets the bound, so a name without a value is ignored.
    const qsizetype count = qMin(names.size(), values.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString &name = names.at(i);
        if (isLayoutAttribute(name))
            continue;
        const QMetaProperty property = findProperty(meta, name);
        if (!property.isValid() || !property.isWritable())
            continue;
        const QString propertyName = QLatin1String(property.name());
        // The check uses the property's declared spelling, not the page's: "BLOBNAME" finds
        // "blobname", and "blobname" is what the list must contain.
        if (!settable.contains(propertyName)) {
            qCDebug(lcLessonWidget).noquote() << "object" << type << "may not set" << propertyName;
            continue;
        }
        widget->setProperty(property.name(), QVariant(values.at(i)));
    }
}
