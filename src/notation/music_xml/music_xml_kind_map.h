#pragma once

#include <QtCore/QHash>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TChord;
class TChordList;

// A text key of a chord as a MusicXML document spells it -> the number of the chord.
using TMusicXmlChordKeyMap = QHash<QString, int>;

// The font family of the Roman-numeral analysis that MusicXML "words" carry.
inline constexpr char musicXmlRomanChordFont[] = "Opus Roman Chords Std";

// The kind map of a chord list: every ";"-separated piece of each chord's MusicXML kind
// text (empty pieces kept) is a key for that chord; a key met again later in the list's
// order goes to the later chord. Chords without kind text add nothing.
TMusicXmlChordKeyMap musicXmlKindMap(const TChordList &chords);

// The quality text of every chord of the list that has one (the jazz symbol's text after
// the root, style switches removed: "Maj7#5", "min7") -> its number; a text met again goes
// to the later chord. A harmony whose kind the kind map lacks is found by this text.
TMusicXmlChordKeyMap musicXmlKindTextMap(const TChordList &chords);

// How a harmony element names a chord of the library: the kind value and its degrees
// ("alter#5", "addb9"), or "other" with the quality text where the chord has no kind text
// that the kind map gives back to this chord.
struct TMusicXmlHarmonyKind
{
    QString kind;
    QStringList degrees;
    QString text;
};
TMusicXmlHarmonyKind musicXmlHarmonyKind(const QSharedPointer<TChord> &chord, const TMusicXmlChordKeyMap &kindMap);

// The texts under which the Roman-numeral chord font writes a harmony-data symbol
// (numeral|figures/secondary, e.g. "V|6|4"): blanks removed, the figures joined to the
// numeral with the font's stacked-figure and special-numeral characters. A key whose
// second figure character is "#" or "@" is followed by its other spelling in the font
// ("£" and '"'). Empty for a symbol that is empty without its blanks.
QStringList musicXmlFiguredChordKeys(const QString &symbol);
