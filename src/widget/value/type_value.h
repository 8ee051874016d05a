#pragma once

#include <QtCore/QHashFunctions>

// What identifies a tree item: the kind of record it stands for (its item type) and
// that record's key (its value).
struct TTypeValue
{
    int type = 0;
    int value = 0;

    friend bool operator==(const TTypeValue &a, const TTypeValue &b) = default;
};

inline size_t qHash(const TTypeValue &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.type, key.value);
}
