/*
 * Writes a level's key signatures as one line of text and sets them from such a line, so that a
 * test can state them briefly.
 */
#pragma once

#include "topics/level_keys/level_key_sigs.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The key signatures: "0 1# 1b 3#", then "shown" or "hidden".
inline QString keySigsText(const TLevelKeySigs &keySigs)
{
    QStringList words;
    // Index 0 of either array means no accidentals, so both give a single "0"; setKeySigs reads it
    // back into sharps[0] alone.
    if (keySigs.sharps[0] || keySigs.flats[0])
        words.append(QStringLiteral("0"));
    for (int i = 1; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        if (keySigs.sharps[std::size_t(i)])
            words.append(QStringLiteral("%1#").arg(i));
        if (keySigs.flats[std::size_t(i)])
            words.append(QStringLiteral("%1b").arg(i));
    }
    words.append(keySigs.showKeySignature ? QStringLiteral("shown") : QStringLiteral("hidden"));
    return words.join(u' ');
}

inline void setKeySigs(TLevelKeySigs &keySigs, const QString &text)
{
    keySigs.sharps.fill(false);
    keySigs.flats.fill(false);
    keySigs.showKeySignature = !text.contains(QStringLiteral("hidden"));
    // "shown" and "hidden" match no branch here. The number is used as an index unchecked, so it
    // must not exceed MaxAccidentals.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"0")
            keySigs.sharps[0] = true;
        else if (word.endsWith(u'#'))
            keySigs.sharps[std::size_t(word.chopped(1).toInt())] = true;
        else if (word.endsWith(u'b'))
            keySigs.flats[std::size_t(word.chopped(1).toInt())] = true;
    }
}
