/*
 * Maps between the chord library and MusicXML harmony kinds, and turns figured-chord symbols into
 * the keys of the font's spelling. musicXmlKindMap() and musicXmlKindTextMap() index the library
 * for lookups by kind or by quality text. musicXmlHarmonyKind() goes the other way and consults
 * the kind map, so that map must come from the same library as the chord.
 * musicXmlFiguredChordKeys() stands apart from these and works on text alone.
 */
#include "notation/music_xml/music_xml_kind_map.h"

#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_list.h"
#include "content/theory_reference/jazz_chord.h"

#include <array>
#include <utility>

namespace {

// The font's single characters for two stacked figures.
QString stackedFiguresJoined(const QString &figures)
{
    // Only these exact pairs are joined; other figures come back unchanged, with their bar.
    static const std::array<std::pair<const char *, const char *>, 4> stacked{
        {{"6|4", "6$"}, {"6|5", "6%"}, {"4|3", "4#"}, {"4|2", "4@"}}};
    for (const auto &[pair, joined] : stacked) {
        if (figures == QLatin1String(pair))
            return QString::fromLatin1(joined);
    }
    return figures;
}

// The font's spelling of the numerals it draws specially: the lowered supertonic and the
// three augmented sixths.
QString numeralInFont(const QString &numeral)
{
    if (numeral == QLatin1String("bII"))
        return QChar(0x00BC) + QStringLiteral("II");
    static const std::array<std::pair<const char *, const char *>, 3> augmentedSixths{
        {{"Aug6It", "Iw6"}, {"Aug6Fr", "Fl6"}, {"Aug6Ger", "Gel6"}}};
    for (const auto &[stored, font] : augmentedSixths) {
        if (numeral == QLatin1String(stored))
            return QString::fromLatin1(font);
    }
    return numeral;
}

// The jazz symbol's quality as one plain text.
QString chordQualityText(const QSharedPointer<TChord> &chord)
{
    TJazzChord jazz;
    jazz.chord = chord;
    return jazz.qualityText({}).remove(QLatin1Char('!'));
}

} // namespace

TMusicXmlChordKeyMap musicXmlKindMap(const TChordList &chords)
{
    TMusicXmlChordKeyMap map;
    for (const auto &chord : chords) {
        // Splitting an empty string yields one empty key, which would enter the map for a chord
        // without a kind.
        if (chord->musicXmlChordKind.isEmpty())
            continue;
        for (const QString &key : chord->musicXmlChordKind.split(QLatin1Char(';')))
            map.insert(key, chord->chordNum);
    }
    return map;
}

TMusicXmlChordKeyMap musicXmlKindTextMap(const TChordList &chords)
{
    TMusicXmlChordKeyMap map;
    for (const auto &chord : chords) {
        const QString text = chordQualityText(chord);
        // Chords that share a quality text share one entry, and the last of them in the list holds
        // it.
        if (!text.isEmpty())
            map.insert(text, chord->chordNum);
    }
    return map;
}

TMusicXmlHarmonyKind musicXmlHarmonyKind(const QSharedPointer<TChord> &chord, const TMusicXmlChordKeyMap &kindMap)
{
    TMusicXmlHarmonyKind result;
    // A key that a later chord of the library also claims would read back as that chord.
    for (const QString &key : chord->musicXmlChordKind.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Keys are tried in their stored order and the first that maps back to this chord is used.
        if (kindMap.value(key) != chord->chordNum)
            continue;
        QStringList pieces = key.split(QLatin1Char(','));
        // The part before the first comma is the kind and the rest are degrees: "a,b,c" gives kind
        // a with degrees b and c. The split keeps empty parts, so there is a first piece to take.
        result.kind = pieces.takeFirst();
        result.degrees = pieces;
        return result;
    }
    // The fallback text comes from the same chordQualityText() that fills musicXmlKindTextMap(),
    // so that map can find the chord again; a change to the text must reach both.
    result.kind = QStringLiteral("other");
    result.text = chordQualityText(chord);
    return result;
}

QStringList musicXmlFiguredChordKeys(const QString &symbol)
{
    QString text = symbol;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return {};
    // The secondary function ("/V") follows the figures in the font too.
    QString secondary;
    // The search starts at 1, so a slash in first place stays part of the numeral. "V|6|5/V"
    // splits into "V|6|5" and "/V", and ends up as "V6%/V".
    const qsizetype slash = text.indexOf(QLatin1Char('/'), 1);
    if (slash > 0) {
        secondary = text.mid(slash);
        text.truncate(slash);
    }
    QString numeral = text;
    QString figures;
    const qsizetype bar = text.indexOf(QLatin1Char('|'), 1);
    if (bar > 0) {
        numeral = text.left(bar);
        figures = text.mid(bar + 1);
        // Diminished and half-diminished signs belong to the numeral.
        if (figures.startsWith(QLatin1Char('o')) || figures.startsWith(QChar(0x00F8))) {
            numeral += figures.at(0);
            figures.remove(0, 1);
        }
    }
    if (figures.indexOf(QLatin1Char('|'), 1) > 0)
        figures = stackedFiguresJoined(figures);
    numeral = numeralInFont(numeral);

    const QString key = numeral + figures + secondary;
    QStringList keys{key};
    // The second character after the numeral, counted on the font's spelling because that can be
    // shorter: "Aug6It" has six characters, "Iw6" three.
    const qsizetype position = numeral.size() + 1;
    if (position < key.size()) {
        const QChar marker = key.at(position);
        if (marker == QLatin1Char('#') || marker == QLatin1Char('@')) {
            QString other = key;
            // The marker has a second spelling, offered as another key after the first: "V|4|3"
            // gives "V4#" and then the same key with U+00A3 in place of the #.
            other[position] = marker == QLatin1Char('#') ? QChar(0x00A3) : QChar(QLatin1Char('"'));
            keys.append(other);
        }
    }
    return keys;
}
