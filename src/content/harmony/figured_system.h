#pragma once

#include <QtCore/QObject>

// How a six-four chord is named in figured harmony: as the tonic's second inversion,
// as a dominant with suspensions, or as the cadential six-four.
namespace FiguredSystemNS {
Q_NAMESPACE

enum class FiguredSystem { Unknown, I64, V64, Cad64 };
Q_ENUM_NS(FiguredSystem)

} // namespace FiguredSystemNS
