#pragma once

#include "content/music/clef_type.h"
#include "content/music/key_signature.h"
#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_accidental.h"

class INotationReader;
class INotationWriter;

// The key signature at the start of a measure: accidentals on the staff positions its
// clef prescribes. A student may also enter one by mouse; it is then assessed against
// the expected signature.
class TNotationKeySig : public TNotationAccidentalList
{
public:
    TNotationKeySig() = default;

    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BoundsUpdate(bool recompute) override;

    void Assign(const TNotationKeySig &other);
    // Marks the entry right or wrong against the expected signature; true when right.
    bool assess(const TKeySignature &expected, int &total, int &wrong);
    // The natural note at the edge of the entry range for a note beyond it.
    static void clampNote(int &noteName, int &octave, int clef);
    // Where the insertion cursor goes; match is the accidental a click would remove.
    int cursorX(int noteName, int octave, int type, int index, bool after, TNotationAccidental *&match) const;
    bool hitTest(int x, int &index, bool &after) const;
    void Layout();
    // The number of accidentals when the entry is exactly the standard signature of
    // that kind (0 sharps, 1 flats), else -1.
    int matchesKind(int kind) const;
    // The "keySigEdit" element: the edit mode and one "acc" per accidental, its place in
    // steps above the middle line of the clef. Reading replaces the accidentals.
    QString EditRead(INotationReader &reader);
    void EditWrite(INotationWriter &writer) const;
    void Rebuild();
    bool toggleAccidental(int noteName, int octave, int index, bool insert);

    qint32 clef = TClefTypeNS::ctTreble;
    qint32 editMode = TNotationKeySigEditModeNS::KeySigEditNormal;
    qint32 gap = 0;
    qint32 count = 0;
    // 0 sharps, 1 flats, 2 none.
    qint32 kind = 2;

private:
    QString AccRead(INotationReader &reader);
    QString EditAttributeRead(INotationReader &reader);
    void StandardAccidentalAppend(int index, int standardKind);
};

// The i-th accidental of the standard signature of a kind (0 sharps, 1 flats) in a clef.
void keySigStandardNote(int clef, int kind, int index, int &noteName, int &octave);
