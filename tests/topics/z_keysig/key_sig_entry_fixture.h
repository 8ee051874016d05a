#pragma once

#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_accidental.h"
#include "notation/symbols/notation_key_sig.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Fills a key signature as a student would have clicked it in: each word names the
// standard place of a sharp ("s0" the first sharp) or a flat ("f2" the third flat) in the
// clef, an optional "-" moving it down an octave ("s1-").
inline void fillKeySigEntry(TNotationKeySig &keySig, int clef, const QString &entry)
{
    keySig.Clear();
    keySig.clef = clef;
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    for (const QString &word : entry.split(u' ', Qt::SkipEmptyParts)) {
        const bool sharp = word.at(0) == u's';
        int noteName = 0;
        int octave = 0;
        keySigStandardNote(clef, sharp ? 0 : 1, word.mid(1, 1).toInt(), noteName, octave);
        auto *accidental = new TNotationAccidental;
        accidental->noteName = noteName;
        accidental->octave = octave - (word.endsWith(u'-') ? 1 : 0);
        accidental->accidentalType =
            sharp ? TNotationAccidentalTypeNS::accSharp : TNotationAccidentalTypeNS::accFlat;
        keySig.Append(accidental);
    }
}
