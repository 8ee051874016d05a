#pragma once

#include <QtCore/QObject>

// The names given to cadences: British (perfect, imperfect, plagal, interrupted), or
// American with the perfect and imperfect authentic cadences told apart, or American
// with the authentic cadence alone.
namespace TCadenceTerminologyNS {
Q_NAMESPACE

enum TCadenceTerminology : int { ct_uk = 0, ct_usa_perf_auth, ct_usa_auth };
Q_ENUM_NS(TCadenceTerminology)

} // namespace TCadenceTerminologyNS
