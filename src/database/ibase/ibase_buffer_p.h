#pragma once

#include <cstring>

namespace KdIBase {

// A value of type T read from a message or array buffer, which need not be aligned for T.
template<typename T>
T readValue(const char *buffer)
{
    T value;
    std::memcpy(&value, buffer, sizeof value);
    return value;
}

} // namespace KdIBase
