/*
 * Defines the fixed tables between voice numbers, names, chord note positions and score places,
 * and looks up a score address in a layout row. Reverse tables are computed from the forward ones,
 * so an edit there carries over.
 */
#include "content/part_writing/model/enum_name_tables.h"

namespace TPartWriting {

namespace {

template<typename K, typename V>
QMap<V, K> reversed(const QMap<K, V> &map)
{
    QMap<V, K> reverse;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        reverse.insert(it.value(), it.key());
    return reverse;
}

} // namespace

const QMap<int, QString> voiceNames{
    {0, QStringLiteral("unknown")}, {1, QStringLiteral("soprano")},      {2, QStringLiteral("alto")},
    {3, QStringLiteral("tenor")},   {4, QStringLiteral("bass")},         {5, QStringLiteral("counterpoint")},
    {6, QStringLiteral("cantusfirmus")},
};

const QMap<int, int> chordNoteVoices{{0, 1}, {1, 2}, {2, 3}, {3, 4}};

// Has to stay below chordNoteVoices: globals of one source file are initialised in order of
// definition.
const QMap<int, int> voiceChordNotes = reversed(chordNoteVoices);

const QMap<int, VoicePosition> voicePositions{{1, {0, 0}}, {2, {0, 1}}, {3, {1, 0}}, {4, {1, 1}}};

const QMap<VoicePosition, int> positionVoices = reversed(voicePositions);

const QList<QList<VoicePosition>> voicePositionRows{
    voicePositions.values(),
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
};

int voiceIndexOfNoteIndexes(const TNotationNoteIndexes &address, const QList<VoicePosition> &row)
{
    const VoicePosition wanted(address.partIndex, address.voiceIndex);
    const qsizetype found = row.indexOf(wanted);
    return found >= 0 && found < 4 ? int(found) : 4;
}

} // namespace TPartWriting
