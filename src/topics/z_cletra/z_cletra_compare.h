#pragma once

#include "content/music/key_signature.h"

#include <QtCore/QSharedPointer>

class TMidiPlayList;
class TNotationPart;
class TNotationScore;

// A staff appended to the score in the clef, holding the notes in the score's bars, with
// the key signature.
TNotationPart *cleTraAddStaff(TNotationScore &score, int clef, const TMidiPlayList &notes,
                              const TKeySignature &keySignature);

// The list with every note turned into a rest of the same length.
TMidiPlayList cleTraRestsOf(const TMidiPlayList &list);

// A score with the settings of the given one and no parts, holding one staff in the clef
// with the notes and the score's key signature, laid out.
QSharedPointer<TNotationScore> cleTraStaffScore(const TNotationScore &settings, int clef, const TMidiPlayList &notes);
