#pragma once

#include <type_traits>

// Writes value into field when the two differ; true when it did, so that the caller marks
// its record modified only for a real change.
template<typename T>
bool assignIfDifferent(T &field, const std::type_identity_t<T> &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
