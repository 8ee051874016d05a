#pragma once

#include "core/json/json_value.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaEnum>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <bit>
#include <concepts>
#include <optional>
#include <type_traits>

// The JSON form of each kind of registered type. The functions are reached through the
// type system's converters (json_registry.h), never called by name from other code: a
// record is the object of its properties, an enumeration its key name, a list an array,
// an empty optional value or a null shared pointer JSON null, a map keyed by integers an
// object keyed by the decimal text of the key, and a standard MIDI file a data URL.
//
// None of these functions reports a failure: bad input gives default values, empty
// containers, empty optionals or null pointers.

// A type whose JSON form is its own specialises this in its owning area with
//   static QJsonValue toJson(const T &value);
//   static T fromJson(const QJsonValue &value);
// and registers it with registerJsonConverters<T>() like any other type.
template<class T>
struct TJsonCustomConverter;

namespace JsonKind {

template<class T>
inline constexpr bool isOptional = false;
template<class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template<class T>
inline constexpr bool isIntMap = false;
template<class V>
inline constexpr bool isIntMap<QMap<int, V>> = true;

template<class T>
struct SharedPointerTraits : std::false_type
{
};
template<class X>
struct SharedPointerTraits<QSharedPointer<X>> : std::true_type
{
    using Element = X;
};

template<class T>
concept Custom = requires(const T &value, const QJsonValue &json) {
    { TJsonCustomConverter<T>::toJson(value) } -> std::same_as<QJsonValue>;
    { TJsonCustomConverter<T>::fromJson(json) } -> std::same_as<T>;
};

template<class T>
concept Enumeration = std::is_enum_v<T> && bool(QtPrivate::IsQEnumHelper<T>::Value);

// A gadget: a plain record with a static meta-object (a QObject is not a record).
template<class T>
concept Record = std::is_class_v<T> && !std::is_base_of_v<QObject, T> && requires {
    { T::staticMetaObject } -> std::convertible_to<const QMetaObject &>;
};

// A standard MIDI file: written to a device, read back from its bytes with a bar limit
// (returning an error text, empty on success), constructed from one integer.
template<class X>
concept MidiFile = std::is_constructible_v<X, int>
    && requires(X &file, const QByteArray &bytes) {
           { file.loadFromBlob(bytes, -1) } -> std::convertible_to<QString>;
       }
    && (requires(X &file, QIODevice &device) { file.write(device); }
        || requires(X &file, QIODevice *device) { file.write(device); });

template<class T>
concept SharedRecord = SharedPointerTraits<T>::value && Record<typename SharedPointerTraits<T>::Element>;

template<class T>
concept SharedMidiFile = SharedPointerTraits<T>::value && MidiFile<typename SharedPointerTraits<T>::Element>;

template<class T>
concept Optional = isOptional<T>;

// QList and the named lists derived from it (TIntTextList, TPitchList).
template<class T>
concept List = requires { typename T::value_type; } && std::is_base_of_v<QList<typename T::value_type>, T>;

template<class T>
concept IntSet = std::same_as<T, QSet<int>>;

template<class T>
concept IntMap = isIntMap<T>;

template<class T>
concept Convertible = Custom<T> || Enumeration<T> || Record<T> || SharedRecord<T> || SharedMidiFile<T>
    || Optional<T> || List<T> || IntSet<T> || IntMap<T>;

} // namespace JsonKind

// ---- enumerations: the key name of the value ------------------------------------------

// The first enumerator with the value's number (so an alias is never written); a number
// without an enumerator gives empty text, which is not null and so stays in its record.
template<class T>
QJsonValue enumToJson(T value)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<T>();
    return QJsonValue(QString::fromLatin1(metaEnum.valueToKey(static_cast<int>(value))));
}

// Exact, case-sensitive key names (aliases and keys qualified by their scope included);
// anything else, numbers too, gives -1.
template<class T>
T enumFromJson(const QJsonValue &value)
{
    static_assert(sizeof(T) == sizeof(int), "registered enumerations are int-sized");
    static_assert(std::is_signed_v<std::underlying_type_t<T>>,
                  "enumFromJson: give the enumeration the underlying type int (enum X : int) so that it can hold -1, "
                  "the value of an unknown name");
    const QMetaEnum metaEnum = QMetaEnum::fromType<T>();
    const QByteArray key = value.toString().toLatin1();
    // -1 need not be an enumerator: copy the bits rather than cast out of range.
    return std::bit_cast<T>(metaEnum.keyToValue(key.constData()));
}

// ---- records ---------------------------------------------------------------------------

template<class T>
QJsonValue recordToJson(const T &record)
{
    return gadgetToJson(&record, T::staticMetaObject, jsonExcludedNames());
}

// Starts from the record's defaults: members the JSON lacks, or that come after one that
// cannot be read, keep them.
template<class T>
T recordFromJson(const QJsonValue &value)
{
    T record;
    gadgetFromJson(QJsonValue(value.toObject()), &record, T::staticMetaObject);
    return record;
}

template<class T>
QJsonValue sharedRecordToJson(const QSharedPointer<T> &record)
{
    if (!record)
        return QJsonValue();
    return recordToJson(*record);
}

// Only null gives a null pointer: any other value gives a record, with defaults where
// the value is not an object.
template<class T>
QSharedPointer<T> sharedRecordFromJson(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    QSharedPointer<T> record = QSharedPointer<T>::create();
    gadgetFromJson(QJsonValue(value.toObject()), record.data(), T::staticMetaObject);
    return record;
}

// ---- optional values -------------------------------------------------------------------

template<class T>
QJsonValue optionalToJson(const std::optional<T> &value)
{
    if (!value)
        return QJsonValue();
    return variantToJson(QVariant::fromValue(*value));
}

// Any value but null gives an engaged optional, holding T's default when nothing converts.
template<class T>
std::optional<T> optionalFromJson(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return jsonToValue<T>(value);
}

// ---- lists -----------------------------------------------------------------------------

// One element per item, null elements kept.
template<class L>
QJsonArray listToJsonArray(const L &list)
{
    QJsonArray array;
    for (const auto &item : list)
        array.append(variantToJson(QVariant::fromValue(item)));
    return array;
}

template<class L>
QJsonValue listToJson(const L &list)
{
    return listToJsonArray(list);
}

// One item per element, each converted as QVariant::value does: an element that does
// not convert is the item type's default, never skipped.
template<class L>
L listFromJson(const QJsonValue &value)
{
    using Item = typename L::value_type;
    L list;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array)
        list.append(QVariant::fromValue(element).template value<Item>());
    return list;
}

// ---- the integer set -------------------------------------------------------------------

// In the set's own iteration order, which depends on the per-process hash seed.
QJsonValue intSetToJson(const QSet<int> &set);
QSet<int> intSetFromJson(const QJsonValue &value);

// ---- maps keyed by integers ------------------------------------------------------------

void warnInvalidIntMapKey(const QString &name, const QJsonValue &value);

template<class M>
QJsonObject intMapToJsonObject(const M &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(QString::number(it.key()), variantToJson(QVariant::fromValue(it.value())));
    return object;
}

template<class M>
QJsonValue intMapToJson(const M &map)
{
    return intMapToJsonObject(map);
}

// A member whose name is not an integer is skipped with a warning: read as key 0 it
// would replace a real entry 0.
template<class M>
M intMapFromJson(const QJsonValue &value)
{
    using Value = typename M::mapped_type;
    M map;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool isInteger = false;
        const int key = QVariant(it.key()).toInt(&isInteger);
        if (!isInteger) {
            warnInvalidIntMapKey(it.key(), it.value());
            continue;
        }
        map.insert(key, QVariant::fromValue(QJsonValue(it.value())).template value<Value>());
    }
    return map;
}

// ---- standard MIDI files ---------------------------------------------------------------

// "data:audio/midi;base64," followed by the Base64 text of the bytes.
QJsonValue midiDataUrlFromBytes(const QByteArray &bytes);
// False, silently, for anything but a string beginning with the data-URL prefix.
bool midiDataUrlToBytes(const QJsonValue &value, QByteArray *bytes);
void warnUnreadableMidiFile(const QString &error);

template<class S>
QJsonValue smfToJson(QSharedPointer<S> smf)
{
    if (!smf)
        return QJsonValue();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if constexpr (requires(S &file, QIODevice &device) { file.write(device); })
        smf->write(buffer);
    else
        smf->write(&buffer);
    buffer.close();
    return midiDataUrlFromBytes(buffer.data());
}

// A file that does not parse reads as null, with a warning.
template<class S>
QSharedPointer<S> smfFromJson(const QJsonValue &value)
{
    QByteArray bytes;
    if (!midiDataUrlToBytes(value, &bytes))
        return {};
    QSharedPointer<S> smf = QSharedPointer<S>::create(0);
    const QString error = smf->loadFromBlob(bytes, -1);
    if (!error.isEmpty()) {
        warnUnreadableMidiFile(error);
        return {};
    }
    return smf;
}

// ---- the converter of each kind --------------------------------------------------------

template<class T>
struct TJsonConverter
{
    static_assert(JsonKind::Convertible<T>, "the type has no JSON form: make it a gadget, a Q_ENUM, a supported "
                                            "container or specialise TJsonCustomConverter");

    static T fromJson(const QJsonValue &value)
    {
        using namespace JsonKind;
        if constexpr (Custom<T>)
            return TJsonCustomConverter<T>::fromJson(value);
        else if constexpr (Enumeration<T>)
            return enumFromJson<T>(value);
        else if constexpr (Record<T>)
            return recordFromJson<T>(value);
        else if constexpr (SharedRecord<T>)
            return sharedRecordFromJson<typename SharedPointerTraits<T>::Element>(value);
        else if constexpr (SharedMidiFile<T>)
            return smfFromJson<typename SharedPointerTraits<T>::Element>(value);
        else if constexpr (Optional<T>)
            return optionalFromJson<typename T::value_type>(value);
        else if constexpr (List<T>)
            return listFromJson<T>(value);
        else if constexpr (IntSet<T>)
            return intSetFromJson(value);
        else
            return intMapFromJson<T>(value);
    }

    static QJsonValue toJson(const T &value)
    {
        using namespace JsonKind;
        if constexpr (Custom<T>)
            return TJsonCustomConverter<T>::toJson(value);
        else if constexpr (Enumeration<T>)
            return enumToJson<T>(value);
        else if constexpr (Record<T>)
            return recordToJson<T>(value);
        else if constexpr (SharedRecord<T>)
            return sharedRecordToJson(value);
        else if constexpr (SharedMidiFile<T>)
            return smfToJson(value);
        else if constexpr (Optional<T>)
            return optionalToJson(value);
        else if constexpr (List<T>)
            return listToJson<T>(value);
        else if constexpr (IntSet<T>)
            return intSetToJson(value);
        else
            return intMapToJson<T>(value);
    }
};
