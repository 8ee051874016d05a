#include "notation/controls/chord_data.h"

#include "content/music/note_desc.h"

const TChordDefinition *TChordList::findChord(int chordNum) const
{
    for (const TChordDefinition &definition : *this) {
        if (definition.chordNum == chordNum)
            return &definition;
    }
    return nullptr;
}

TChordData &TChordData::instance()
{
    static TChordData data;
    return data;
}

QString jazzChordText(const TJazzChordValue &value, const TKey &key, const TChordSymbolMap &symbolMap, bool german)
{
    if (!value.chord || !value.root.isValid())
        return QString();
    const QString root = TNoteDesc::rawName(key.noteNameOf(value.root), german);
    if (root.isEmpty())
        return QString();
    QString text = root + symbolMap.value(value.chord->chordNum, value.chord->symbol);
    if (value.slash.isValid()) {
        const QString bass = TNoteDesc::rawName(key.noteNameOf(value.slash), german);
        if (!bass.isEmpty())
            text += QLatin1Char('/') + bass;
    }
    return text;
}
