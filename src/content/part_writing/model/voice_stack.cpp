/*
 * Writes score places as text and fills a voice stack from a braced list, keeping the order given,
 * so callers must list the highest voice first.
 */
#include "content/part_writing/model/voice_stack.h"

namespace TPartWriting {

QString VoiceIndex::toString() const
{
    return QStringLiteral("{%1 %2}").arg(part).arg(voice);
}

QString VoiceNameIndex::toString() const
{
    return QStringLiteral("%1: %2").arg(name.toString(), index.toString());
}

VoiceStack::VoiceStack(std::initializer_list<VoiceNameIndex> entries)
{
    reserve(qsizetype(entries.size()));
    for (const VoiceNameIndex &entry : entries)
        append(entry);
}

} // namespace TPartWriting
