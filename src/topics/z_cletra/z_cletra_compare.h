#pragma once

#include "notation/model/notation_compare_context.h"

#include <QtCore/QSharedPointer>

class TMidiPlayList;
class TNotationScore;

// How a written clef-transposition answer is compared with the expected staff, by the
// drill and by the assessor alike: every event by position, length and spelled pitch
// with its octave, mismatching events of the answer marked in the mismatch colour.
TNotationCompareContext cleTraCompareContext();

// A score with the settings of the given one and no parts, holding one staff in the clef
// with the notes, laid out.
QSharedPointer<TNotationScore> cleTraStaffScore(const TNotationScore &settings, int clef, const TMidiPlayList &notes);
