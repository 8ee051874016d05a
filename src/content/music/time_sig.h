#pragma once

#include <QtCore/QObject>

// Time signatures: "ts", the numerator and the denominator, with tsC (common time) and
// tsCC (cut time); tsNone for no signature and tsMixed for changing signatures.
namespace TTimeSigNS {
Q_NAMESPACE

enum TTimeSigType : int {
    ts22 = 0,
    ts32,
    ts42,
    ts52,
    ts62,
    ts14,
    ts24,
    ts34,
    ts44,
    ts54,
    ts64,
    ts74,
    ts84,
    ts94,
    ts104,
    ts124,
    ts28,
    ts38,
    ts48,
    ts58,
    ts68,
    ts78,
    ts98,
    ts128,
    ts316,
    ts416,
    ts516,
    ts616,
    ts716,
    ts816,
    ts916,
    ts1016,
    ts1216,
    tsC,
    tsCC,
    ts114,
    ts134,
    ts164,
    ts108,
    ts118,
    ts138,
    ts158,
    tsNone = 42,
    tsMixed = 43,
    NUM_TIME_SIGS_ALL = 44,
    NUM_TIME_SIGS_EXCL_NONE_MIXED = tsNone,
    LONGEST_TIME_SIG_IN_WHOLE_NOTES = ts62
};
Q_ENUM_NS(TTimeSigType)

} // namespace TTimeSigNS

using TTimeSigNS::TTimeSigType;
