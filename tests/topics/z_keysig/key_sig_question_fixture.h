#pragma once

#include "content/music/key.h"
#include "topics/z_keysig/z_keysig_level.h"

#include <QtCore/QString>

// A level that asks one question type about the given keys, written in one clef
// (letters: T treble, A alto, N tenor, B bass; none for no clef).
inline void setUpLevel(TZKeySigLevel &level, int type, const QList<TKey> &keys, const QString &clefs = QStringLiteral("T"))
{
    level.clefs.treble = clefs.contains(u'T');
    level.clefs.alto = clefs.contains(u'A');
    level.clefs.tenor = clefs.contains(u'N');
    level.clefs.bass = clefs.contains(u'B');
    level.questionTypes = {false, false, false, false};
    if (type >= 0)
        level.questionTypes[std::size_t(type)] = true;
    level.keys.keys.clear();
    for (const TKey &key : keys)
        level.keys.keys.append(key);
}

inline TKey majorKey(int signedCount)
{
    return TKey::fromSignedAccidentals(signedCount, TTonalityNS::tonMajor);
}

inline TKey minorKey(int signedCount)
{
    return TKey::fromSignedAccidentals(signedCount, TTonalityNS::tonHarmonicMinor);
}
