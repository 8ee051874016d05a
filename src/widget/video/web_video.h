#pragma once

#include <QtCore/QObject>

// Videos of a web video service, played inside questions and feedback.
namespace TWebVideo {
Q_NAMESPACE

enum class Source {
    Unknown = 0,
    YouTube
};
Q_ENUM_NS(Source)

} // namespace TWebVideo
