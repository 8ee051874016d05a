#pragma once

#include "content/part_writing/model/to_string.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <initializer_list>
#include <utility>

namespace TPartWriting {

// The engine's containers: Qt containers (with their implicit sharing) that describe
// themselves by describing their elements.

template<typename T>
class List : public QList<T>, public ToString
{
public:
    List() = default;
    List(std::initializer_list<T> items) : QList<T>(items) {}
    List(const QList<T> &items) : QList<T>(items) {}

    // Calls f(element, position) for every element in order.
    template<typename F>
    void for_each(F f) const
    {
        for (qsizetype i = 0; i < this->size(); ++i)
            f(this->at(i), int(i));
    }

    // The elements for which the predicate holds, in order.
    template<typename P>
    List copy_if(P predicate) const
    {
        List kept;
        for (const T &item : *this) {
            if (predicate(item))
                kept.append(item);
        }
        return kept;
    }

    // "[a, b, c]".
    QString toString() const override
    {
        QStringList texts;
        texts.reserve(this->size());
        for (const T &item : *this)
            texts.append(valueText(item));
        return QStringLiteral("[%1]").arg(texts.join(QStringLiteral(", ")));
    }
};

// The same as List; the engine keeps the two names apart for the readers of its dumps.
template<typename T>
class Vector : public List<T>
{
public:
    using List<T>::List;
};

template<typename K, typename V>
class Map : public QMap<K, V>, public ToString
{
public:
    constexpr Map() = default;
    // A repeated key keeps its last value.
    Map(std::initializer_list<std::pair<K, V>> entries) : QMap<K, V>(entries) {}
    Map(const QMap<K, V> &entries) : QMap<K, V>(entries) {}

    // Calls f(key, value) once per key in ascending order, over the keys the map held at the
    // call; a key removed meanwhile gives a default value.
    template<typename F>
    void for_each(F f) const
    {
        const QList<K> keys = this->keys();
        for (const K &key : keys)
            f(key, this->value(key));
    }

    List<K> keyList() const { return List<K>(this->keys()); }

    // "{k: v, k: v}".
    QString toString() const override
    {
        QStringList texts;
        texts.reserve(this->size());
        for_each([&texts](const K &key, const V &value) {
            texts.append(QStringLiteral("%1: %2").arg(valueText(key), valueText(value)));
        });
        return QStringLiteral("{%1}").arg(texts.join(QStringLiteral(", ")));
    }
};

// A two-way table: the forward map and its reverse. When several keys share a value,
// the reverse keeps the last of them in key order.
template<typename K, typename V>
class BiMap : public ToString
{
public:
    constexpr BiMap() = default;
    BiMap(const Map<K, V> &map) : forward(map)
    {
        map.for_each([this](const K &key, const V &value) { reverse.insert(value, key); });
    }

    // The value of the key, or fallback when the key is absent.
    V forwardValue(const K &key, const V &fallback = V()) const { return forward.value(key, fallback); }
    // The key of the value, or fallback when the value is absent.
    K reverseKey(const V &value, const K &fallback = K()) const { return reverse.value(value, fallback); }

    QString toString() const override
    {
        return QStringLiteral("forward: %1, reverse: %2").arg(forward.toString(), reverse.toString());
    }

    Map<K, V> forward;
    Map<V, K> reverse;
};

} // namespace TPartWriting
