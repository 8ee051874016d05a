#pragma once

#include <QtCore/QObject>

// Settings shared by the on-screen instruments.
namespace ControllerOptions {
Q_NAMESPACE

// What the white keys of a keyboard show.
enum class NamesOnKeys {
    Hide = 0,
    NameOnly,
    NameOctave
};
Q_ENUM_NS(NamesOnKeys)

} // namespace ControllerOptions
