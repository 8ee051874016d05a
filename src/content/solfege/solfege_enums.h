#pragma once

#include <QtCore/QObject>

namespace TSolfegeEnumNS {
Q_NAMESPACE

// Whether do is always C or moves with the key (and, for movableDoLa, minor keys
// start on la).
enum TSolfegeDoStyle : int {
    fixedDo = 0,
    movableDo,
    movableDoLa
};
Q_ENUM_NS(TSolfegeDoStyle)

// The accidental slots of one scale degree, in the order the syllables are kept.
enum TSolfegeSyllable {
    ssBase = 0,
    ssSharp,
    ssFlat,
    SOLFEGE_ACCS_PER_DEGREE
};
Q_ENUM_NS(TSolfegeSyllable)

} // namespace TSolfegeEnumNS

using TSolfegeEnumNS::TSolfegeDoStyle;
