#pragma once

#include "content/music/key.h"
#include "content/music/sca_deg.h"

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TChord;

// The tally of comparing jazz chords: what was compared and what differed. A chord is
// worth 5 points (root 2, quality 2, extension 1), a bass note 2 more.
struct TJazzChordScore
{
    bool bySound = true;
    TKey key; // C major
    int chordsCompared = 0;
    int bassCompared = 0;
    int rootErrors = 0;
    int extensionErrors = 0;
    int qualityErrors = 0;
    int bassErrors = 0;

    int maxPoints() const { return chordsCompared * 5 + bassCompared * 2; }
    int lostPoints() const { return (bassErrors + qualityErrors + rootErrors) * 2 + extensionErrors; }
};

// A chord of the chord library written relative to a key: root degree, chord type, an
// optional slash bass degree (0 for none) and a duration.
struct TJazzChord
{
    int duration = 1;
    QSharedPointer<TChord> chord;
    TScaDeg root;
    TScaDeg bass;

    // The quality part of the symbol from the chord's jazz numbers; overrides (by chord
    // number) win: a chord library symbol, written on C ("C7", "Cm7"), gives what follows
    // its C ("7", "m7"). "!" switches between the quality's two character styles.
    QString qualityText(const QMap<int, QString> &overrides) const;
    // Root name, quality and "/" with the bass name; with plain false the three parts are
    // separated by "|". Empty without a valid root or a chord.
    QString symbolText(const TKey &key, const QMap<int, QString> &overrides, bool plain) const;
    // True when both chords are the same; counts the comparison into score.
    bool compare(const TJazzChord &other, TJazzChordScore &score) const;

    // The degree of the key that symbolText spells as the note (a root or bass as written):
    // degree 0 for no note or one the key cannot spell. A key whose tonality has no degree
    // of that letter is read as the major key of its signature.
    static TScaDeg degreeOfNote(const TKey &key, int noteName);
};
