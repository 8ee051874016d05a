#pragma once

#include "core/json/json_converters.h"
#include "core/json/json_value.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMetaType>

#include <atomic>

// The JSON value registry: converters between the registered value types and JSON in
// the type system's conversion table, so that a QVariant holding any of them turns into
// JSON and back without the caller knowing its type.
//
// Registration happens once, while the application object is constructed: core's own
// start-up routine registers the types that core owns, and each area registers the types
// it owns from a start-up routine of its own (Q_COREAPP_STARTUP_FUNCTION), through
// registerJsonConverters<T>. Areas are linked whole, so those routines are kept.

// Core's start-up routine.
void registerJsonMetaTypes();

// The types whose converters were registered, in registration order (for checks of the
// registry's contents).
QList<QMetaType> registeredJsonTypes();

namespace JsonKind {
void noteRegistered(QMetaType type);
}

// Registers T to QJsonValue (and to QJsonArray for a list, to QJsonObject for a map keyed
// by integers), QJsonValue to T and QJsonValueConstRef to T. A type is tried once: later
// calls return true without trying again. False when the type system refused one of the
// converters (the pair already had one); the converters after it are then missing.
template<class T>
bool registerJsonConverters()
{
    static std::atomic_bool tried = false;
    if (tried.exchange(true))
        return true;

    using Converter = TJsonConverter<T>;
    if (!QMetaType::registerConverter<T, QJsonValue>(&Converter::toJson))
        return false;
    if constexpr (JsonKind::List<T>) {
        if (!QMetaType::registerConverter<T, QJsonArray>(&listToJsonArray<T>))
            return false;
    }
    if constexpr (JsonKind::IntMap<T>) {
        if (!QMetaType::registerConverter<T, QJsonObject>(&intMapToJsonObject<T>))
            return false;
    }
    if (!QMetaType::registerConverter<QJsonValue, T>(&Converter::fromJson))
        return false;
    // The gadget reader hands over members of JSON objects as references.
    if (!QMetaType::registerConverter<QJsonValueConstRef, T>(
            [](const QJsonValueConstRef &reference) { return Converter::fromJson(QJsonValue(reference)); }))
        return false;
    JsonKind::noteRegistered(QMetaType::fromType<T>());
    return true;
}
