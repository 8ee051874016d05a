/*
 * Names voices by their place and builds voice pairs from a set name. A pair's text joins the
 * texts of its two voices, so the place names are defined once, in VoiceID::toString.
 */
#include "content/part_writing/model/voice_id.h"

namespace TPartWriting {

QString VoiceID::toString() const
{
    if (part == 0 && voice == 0)
        return QStringLiteral("soprano");
    if (part == 0 && voice == 1)
        return QStringLiteral("alto");
    if (part == 1 && voice == 0)
        return QStringLiteral("tenor");
    if (part == 1 && voice == 1)
        return QStringLiteral("bass");
    return QStringLiteral("{part: %1, voice: %2}").arg(part).arg(voice);
}

QTextStream &operator<<(QTextStream &stream, const VoiceID &id)
{
    return stream << id.toString();
}

QString VoiceIDPair::toString() const
{
    return QStringLiteral("%1-%2").arg(first.toString(), second.toString());
}

QTextStream &operator<<(QTextStream &stream, const VoiceIDPair &pair)
{
    return stream << pair.toString();
}

VoiceIDPairs::VoiceIDPairs(const QString &name)
{
    if (name != QLatin1String("fourpart_voice_pairs"))
        return;
    const VoiceID voices[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int a = 0; a < 4; ++a) {
        // Starting at a + 1 leaves out a voice paired with itself and reversed pairs: 3 + 2 + 1 =
        // 6 pairs, the higher voice first in each.
        for (int b = a + 1; b < 4; ++b)
            append({voices[a], voices[b]});
    }
}

} // namespace TPartWriting
