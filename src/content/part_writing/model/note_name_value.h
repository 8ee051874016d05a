#pragma once

#include "content/music/key.h"
#include "content/music/note_name.h"
#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/scale_degree.h"

namespace TPartWriting {

// A spelled note name without octave; nnNone (35) is no note.
class NoteName : public ToString
{
public:
    NoteName(TNoteName name = TNoteNameNS::nnNone) : name(name) {}
    // The degree's note in the key; no note for an invalid degree or one without a number.
    NoteName(const ScaleDegree &degree, const TKey &key);

    // "nn" for no note, else the untranslated name ("C", "F#", "Bb").
    QString toString() const override;

    friend bool operator==(const NoteName &a, const NoteName &b) { return a.name == b.name; }

    TNoteName name = TNoteNameNS::nnNone;
};

// Note names in the order of the degrees they were spelled from.
class NoteNameList : public List<NoteName>
{
public:
    NoteNameList() = default;
    NoteNameList(const ScaleDegrees &degrees, const TKey &key);
};

// A sounding note as the voices print it: the name and the octave less one ("C4" for middle
// C, which the notation stores in octave 5).
QString pitchText(int noteName, int octave);

} // namespace TPartWriting
