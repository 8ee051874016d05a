#include "core/json/json_value.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtGui/QColor>

#include <cstring>

namespace {

// Whether a value the framework made of a plain member is one the target may hold: for an
// enumeration the framework takes any number, so only the number of an enumerator counts.
// An enumeration whose names the type system does not know is taken as it is.
bool plainValueAccepted(const QVariant &value, QMetaType target)
{
    if (!target.flags().testFlag(QMetaType::IsEnumeration) || target.sizeOf() != qsizetype(sizeof(int)))
        return true;
    const QMetaObject *enclosing = target.metaObject();
    if (!enclosing)
        return true;
    QByteArrayView name(target.name());
    if (const qsizetype scope = name.lastIndexOf("::"); scope >= 0)
        name = name.sliced(scope + 2);
    const int index = enclosing->indexOfEnumerator(name.toByteArray().constData());
    if (index < 0)
        return true;
    int number = 0;
    std::memcpy(&number, value.constData(), sizeof number);
    return enclosing->enumerator(index).valueToKey(number) != nullptr;
}

// The plain form of the member first (the framework converts numbers, texts, key names of
// enumerations, dates ...), then the member itself, which reaches a registered converter.
bool convertMember(const QJsonValueConstRef &member, QMetaType target, QVariant *result)
{
    // Whether the plain form converts depends on its type alone: an object or array is made
    // into a plain map or list only when the target can take one, since for a nested
    // record that would copy the whole subtree just to drop it.
    const QJsonValue::Type type = member.type();
    const bool nested = type == QJsonValue::Object || type == QJsonValue::Array;
    const QMetaType plainType =
        type == QJsonValue::Object ? QMetaType::fromType<QVariantMap>() : QMetaType::fromType<QVariantList>();
    if (!nested || QMetaType::canConvert(plainType, target)) {
        QVariant plain = member.toVariant();
        if (plain.canConvert(target) && plain.convert(target) && plainValueAccepted(plain, target)) {
            *result = std::move(plain);
            return true;
        }
    }
    QVariant reference = QVariant::fromValue(member);
    if (reference.canConvert(target) && reference.convert(target)) {
        *result = std::move(reference);
        return true;
    }
    return false;
}

// The index of the property a member of a record names, -1 for none: as indexOfProperty
// finds it, but without making Latin-1 text of every member's name and comparing it with each
// property name in turn. A record's properties never change, so each meta-object's names go
// into a table once (per thread, so that no lock is needed). Counting up, a name a derived
// record declares again ends at its own property, which indexOfProperty finds first.
int recordPropertyIndex(const QMetaObject &metaObject, const QString &name)
{
    thread_local QHash<const QMetaObject *, QHash<QString, int>> tables;
    auto table = tables.constFind(&metaObject);
    if (table == tables.constEnd()) {
        QHash<QString, int> names;
        for (int i = 0; i < metaObject.propertyCount(); ++i)
            names.insert(QString::fromLatin1(metaObject.property(i).name()), i);
        table = tables.insert(&metaObject, names);
    }
    return table->value(name, -1);
}

// Writes the readable, not excluded properties whose values have a JSON form.
template<class ReadProperty>
QJsonValue propertiesToJson(const QMetaObject &metaObject, const QStringList &excluded, ReadProperty read)
{
    QJsonObject object;
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (!property.isReadable())
            continue;
        const QString name = QString::fromLatin1(property.name());
        if (excluded.contains(name))
            continue;
        const QJsonValue value = variantToJson(read(property));
        if (!value.isNull())
            object.insert(name, value);
    }
    return object;
}

} // namespace

bool gadgetFromJson(const QJsonValue &value, void *gadget, const QMetaObject &metaObject)
{
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const int index = recordPropertyIndex(metaObject, it.key());
        if (index < 0)
            continue;
        const QMetaProperty property = metaObject.property(index);
        if (!property.isWritable())
            continue;
        QVariant converted;
        if (!convertMember(it.value(), property.metaType(), &converted)) {
            qDebug() << property.name() << QJsonValue(it.value());
            return false;
        }
        if (!property.writeOnGadget(gadget, converted))
            return false;
    }
    return true;
}

QJsonValue gadgetToJson(const void *gadget, const QMetaObject &metaObject, const QStringList &excluded)
{
    if (!gadget)
        return QJsonValue();
    return propertiesToJson(metaObject, excluded,
                            [gadget](const QMetaProperty &property) { return property.readOnGadget(gadget); });
}

const QStringList &jsonExcludedNames()
{
    static const QStringList names{QStringLiteral("objectName")};
    return names;
}

bool qobjectFromJson(const QJsonValue &value, QObject *object)
{
    if (!object)
        return false;
    const QMetaObject &metaObject = *object->metaObject();
    const QJsonObject members = value.toObject();
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const int index = metaObject.indexOfProperty(it.key().toLatin1().constData());
        if (index < 0)
            continue;
        const QMetaProperty property = metaObject.property(index);
        if (!property.isWritable())
            continue;
        QVariant converted;
        if (!convertMember(it.value(), property.metaType(), &converted))
            return false;
        if (!property.write(object, converted))
            return false;
    }
    return true;
}

QJsonValue qobjectToJson(const QObject *object, const QStringList &excluded)
{
    if (!object)
        return QJsonValue();
    return propertiesToJson(*object->metaObject(), excluded,
                            [object](const QMetaProperty &property) { return object->property(property.name()); });
}

QJsonValue variantToJson(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
    case QMetaType::QUuid:
        return QJsonValue::fromVariant(value);
    case QMetaType::QJsonObject:
        return value.toJsonObject();
    case QMetaType::QJsonArray:
        return value.toJsonArray();
    case QMetaType::QColor:
        return value.value<QColor>().name();
    default: {
        QVariant converted = value;
        if (converted.convert(QMetaType::fromType<QJsonValue>()))
            return converted.value<QJsonValue>();
        return QJsonValue();
    }
    }
}
