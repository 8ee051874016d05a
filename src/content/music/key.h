#pragma once

#include "content/music/interval_name.h"
#include "content/music/key_signature.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/sca_deg.h"
#include "content/music/scale_table.h"
#include "content/music/tonality.h"

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// A key: a key signature with a tonality. The default is C major; a tonality of
// tonNone means no key. Keys are computed for tonalities 1 to 5 with accidental counts
// 0 to 7 (isValid); for other counts the scale operations answer nnNone, -1 or none.
// Degree operations take degrees 1..7.
class TKey
{
    Q_GADGET
    Q_PROPERTY(TKeySignature keySignature MEMBER keySignature)
    Q_PROPERTY(TTonalityNS::TTonality keyTonality MEMBER keyTonality)

public:
    TKey() = default;
    TKey(TTonality tonality, int accidentals, bool sharps);
    TKey(TTonality tonality, const TKeySignature &keySignature);

    friend bool operator==(const TKey &a, const TKey &b) = default;
    // By tonality, then accidental count, then flats before sharps.
    friend bool operator<(const TKey &a, const TKey &b);

    // Packed as tonality * 256 + signed count + 7 (C major 263, A minor 519).
    static TKey fromCode(int code);
    static TKey fromSignedAccidentals(int signedCount, TTonality tonality);
    // The major or harmonic minor key with that tonic; no key for another tonality or a
    // tonic without a key.
    static TKey fromTonic(TTonality tonality, int tonicNoteName);

    int accidentalCountForDegreeNote(int noteName, int degree) const;
    TNoteName degreeNoteName(int degree) const;
    // The degree (1..number of steps of the tonality) with the same letter; -1 when none.
    int degreeOf(int noteName) const;
    int degreeOfExact(int noteName) const;
    int degreeOfPitchClass(int midiNote) const;
    // The keys of the same tonality whose tonic is a degree (natural or lowered) of this
    // key: degree 2 of C major gives D major, lowered degree 3 Eb major.
    QMap<TScaDeg, TKey> degreeKeys() const;
    // The target degree's note nearest the reference pitch, on the side of it that the
    // degrees' order asks for.
    TPitch degreePitchNear(const TPitch &reference, const TScaDeg &referenceDegree, const TScaDeg &targetDegree) const;
    bool degreesSoundAlike(const TScaDeg &a, const TScaDeg &b) const;
    TIntervalName intervalFromTonic(const TScaDeg &degree) const;
    bool isMinor() const;
    bool isValid() const;
    // Tonic and tonality as the user reads them: "F# Minor", "Eb Major".
    QString name() const;
    TNoteName noteNameAfterSteps(int noteName, int steps, bool downward, int *octaveCounter = nullptr) const;
    TNoteName noteNameOf(const TScaDeg &degree) const;
    TPitch pitchOfDegree(int midiNote, const TScaDeg &degree) const;
    // How on-screen input spells black keys: the signature's side when it has
    // accidentals; a random side without accidentals in major or major pentatonic (both
    // sides are as near), otherwise sharps.
    bool prefersSharps() const;
    void randomise();
    void randomiseWithin(bool major, int maxAccidentals);
    TKey relative() const;
    TScaDeg scaDegOfNote(int noteName, bool allowDouble) const;
    const TScaleRow &scaleRow() const;
    void setCMinor();
    // Sets the signature (tonality kept) so that the degree is the note, trying a random
    // side first, then the sharp-flat respelling; answers the spelling used, or nnNone
    // with the count -1 when no key has it.
    TNoteName setForDegreeNote(int noteName, int degree);
    int signedAccidentals() const;
    TNoteName spellInKey(int noteName) const;
    int tonicPitchClass() const;
    TNoteName tonicNoteName() const;
    QString tonicText() const;
    int toCode() const;
    // The key a transposition of the tonic reaches, in the new tonality unless that is 0;
    // the count is -1 when no key has the new tonic.
    TKey transpose(int interval, int direction, TTonality newTonality) const;

    TKeySignature keySignature;
    TTonality keyTonality = TTonalityNS::tonMajor;

private:
    int stepCount() const;
};

// The note of the degree in a row of seven, moved by the degree's accidental; nnNone for
// a degree below 1 or above 7 and where the row holds none.
TNoteName scaleNoteOfDegree(const TScaleRow &row, const TScaDeg &degree);

Q_DECLARE_METATYPE(TKey)
