/*
 * Builds the diagnostic texts of voices and voicings: both maps label their entries with the voice
 * name, and a complex voicing nests the bracketed text of each voice.
 */
#include "content/part_writing/model/voicing.h"

#include <QtCore/QStringList>

namespace TPartWriting {

QString ComplexVoicing::toString() const
{
    QStringList entries;
    for_each([&entries](const VoiceID &id, const Voice &voice) {
        entries.append(QStringLiteral("%1: %2").arg(id.toString(), voice.toString()));
    });
    return QStringLiteral("{%1}").arg(entries.join(QStringLiteral(", ")));
}

QString Voice::toString() const
{
    // A voice without notes gives "[]", so in a complex voicing it still shows up, as in
    // "{soprano: []}".
    QStringList texts;
    for (const MappedNote *note : *this)
        texts.append(mappedNoteText(note));
    return QStringLiteral("[%1]").arg(texts.join(QStringLiteral(", ")));
}

QString Voicing::toString() const
{
    QStringList entries;
    for_each([&entries](const VoiceID &id, const MappedNote *note) {
        entries.append(QStringLiteral("%1: %2").arg(id.toString(), mappedNoteText(note)));
    });
    return QStringLiteral("{%1}").arg(entries.join(QStringLiteral(", ")));
}

} // namespace TPartWriting
