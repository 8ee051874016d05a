/*
 * Spells scale degrees as note names in a key and prints them, alone or with an octave. pitchText
 * prints through NoteName, so a missing note reads "nn" there too.
 */
#include "content/part_writing/model/note_name_value.h"

#include "content/music/note_desc.h"
#include "content/music/sca_deg.h"

namespace TPartWriting {

NoteName::NoteName(const ScaleDegree &degree, const TKey &key)
{
    if (degree.isValid())
        name = key.noteNameOf(TScaDeg(degree.degreeNumber(), degree.accidental));
}

QString NoteName::toString() const
{
    if (name == TNoteNameNS::nnNone)
        return QStringLiteral("nn");
    return TNoteDesc::rawName(name, false);
}

NoteNameList::NoteNameList(const ScaleDegrees &degrees, const TKey &key)
{
    // An invalid degree still adds an entry, so positions match those of the degrees.
    reserve(degrees.size());
    for (const ScaleDegree &degree : degrees)
        append(NoteName(degree, key));
}

QString pitchText(int noteName, int octave)
{
    return NoteName(TNoteName(noteName)).toString() + QString::number(octave - 1);
}

} // namespace TPartWriting
