#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QMetaType>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class QObject;
struct QMetaObject;

// Writing and reading the registered value types as JSON. A record is a gadget (or a
// QObject) whose readable properties are its JSON members; each property value goes
// through the type system's converters, so nested records, containers and enumerations
// need no code of their own once their converters are registered (json_registry.h).
//
// Nothing here keeps state between calls: the helpers run on any thread once the
// converters are registered at start-up.

// The names every writer leaves out: "objectName".
const QStringList &jsonExcludedNames();

// A null gadget gives JSON null; otherwise an object with one member per readable
// property that is not excluded and whose value does not convert to null.
QJsonValue gadgetToJson(const void *gadget, const QMetaObject &metaObject, const QStringList &excluded);

// Reads the members of an object into the writable properties of the gadget, in the
// object's key order. Unknown members are skipped. Returns false at the first member
// that neither its plain form nor its registered converter turns into the property's
// type; the members read before it stay read. For an enumeration the plain form counts
// only when it gives the number of an enumerator (a key name, or that number itself).
bool gadgetFromJson(const QJsonValue &value, void *gadget, const QMetaObject &metaObject);

// As the gadget forms, over the object's own meta-object (subclass properties included).
QJsonValue qobjectToJson(const QObject *object, const QStringList &excluded);
bool qobjectFromJson(const QJsonValue &value, QObject *object);

// One value as JSON: the framework's own mapping for plain values, the colour's name for
// a QColor, and the registered converter (or the framework's conversion) for the rest;
// null when nothing converts.
QJsonValue variantToJson(const QVariant &value);

// The registered converter from QJsonValue is tried first, then the framework's
// conversion of the value's plain variant form; when neither converts, *ok is cleared
// and a default-constructed T is returned.
template<class T>
T jsonToValue(const QJsonValue &value, bool *ok = nullptr)
{
    if (ok)
        *ok = true;
    const QMetaType target = QMetaType::fromType<T>();
    QVariant wrapped = QVariant::fromValue(value);
    if (wrapped.canConvert(target) && wrapped.convert(target))
        return wrapped.value<T>();
    QVariant plain = value.toVariant();
    if (plain.canConvert(target) && plain.convert(target))
        return plain.value<T>();
    if (ok)
        *ok = false;
    return T();
}
