/*
 * Turns a jazz chord into symbol text and scores it against another one. Root and bass are scale
 * degrees, spelled as notes through the key, while the quality text comes from the chord's jazz
 * tonality and extension. symbolText joins these parts, compare adds to the counters of the score
 * it is given, and degreeOfNote goes the other way, from a note name to a degree.
 */
#include "content/theory_reference/jazz_chord.h"

#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "core/text/note_text_settings.h"

namespace {

// The chord whose quality the library leaves empty: the major triad.
constexpr int kMajorTriadNum = 17;

QString noteText(const TKey &key, const TScaDeg &degree)
{
    return TNoteDesc::rawName(key.noteNameOf(degree), TNoteTextSettings::current().germanNotation);
}

bool degreesDiffer(const TScaDeg &a, const TScaDeg &b, const TJazzChordScore &score)
{
    // Without bySound the spelling counts: a raised degree 1 and a lowered degree 2 differ here,
    // though in C major they sound alike as C sharp and D flat.
    if (!score.bySound)
        return a.scaleDegree != b.scaleDegree || a.accidental != b.accidental;
    return !noteNamesSoundAlike(score.key.noteNameOf(a), score.key.noteNameOf(b));
}

} // namespace

QString TJazzChord::qualityText(const QMap<int, QString> &overrides) const
{
    if (!chord)
        return QString();
    const QString override = overrides.value(chord->chordNum);
    // The override wins even over the empty text of the major triad.
    if (!override.isEmpty())
        return TChord::symbolQuality(override);
    if (chord->chordNum == kMajorTriadNum)
        return QString();
    const QString extension = TChordData::instance()->jazzExtensionName(chord->jazzExtension);
    switch (chord->jazzTonality) {
    case 0:
        return QStringLiteral("()");
    case 1:
        if (chord->jazzExtension == 0)
            return QStringLiteral("Maj");
        // An extension "Maj7" becomes "Maj!7".
        if (extension.startsWith(QLatin1String("Maj")))
            return extension.left(3) + QLatin1Char('!') + extension.mid(3);
        if (extension == QLatin1String("7alt"))
            return QStringLiteral("!7!alt");
        return QLatin1Char('!') + extension;
    case 2:
        if (chord->jazzExtension == 5 || chord->jazzExtension == 6)
            return QStringLiteral("min!(") + extension + QLatin1Char(')');
        return QStringLiteral("min!") + extension;
    case 3:
        return QStringLiteral("dim!") + extension;
    case 4:
        return QStringLiteral("aug!") + extension;
    case 5:
        if (chord->jazzExtension == 0)
            return QStringLiteral("sus4");
        return QLatin1Char('!') + extension + QStringLiteral("sus");
    default:
        return extension;
    }
}

QString TJazzChord::symbolText(const TKey &key, const QMap<int, QString> &overrides, bool plain) const
{
    if (!chord || root.scaleDegree < 1 || root.scaleDegree > 7)
        return QString();
    // In C major, root 1, tonality 2, extension "7" and bass 3 give "C|min!7|/E", or "Cmin!7/E"
    // when plain: the bars go, the exclamation mark stays.
    QString text = noteText(key, root);
    if (!plain)
        text += QLatin1Char('|');
    text += qualityText(overrides);
    if (bass.scaleDegree > 0) {
        if (!plain)
            text += QLatin1Char('|');
        text += QLatin1Char('/') + noteText(key, bass);
    }
    return text;
}

bool TJazzChord::compare(const TJazzChord &other, TJazzChordScore &score) const
{
    ++score.chordsCompared;
    // A different duration makes the chords unequal but raises no error counter.
    bool same = duration == other.duration;
    if (degreesDiffer(root, other.root, score)) {
        ++score.rootErrors;
        same = false;
    }
    const auto hasBass = [](const TScaDeg &degree) { return degree.scaleDegree >= 1 && degree.scaleDegree <= 7; };
    // A bass on one side is enough to count as a comparison.
    if (hasBass(bass) || hasBass(other.bass)) {
        ++score.bassCompared;
        if (degreesDiffer(bass, other.bass, score)) {
            ++score.bassErrors;
            same = false;
        }
    }
    // A missing chord on either side counts as both a quality and an extension error.
    if (!chord || !other.chord) {
        ++score.qualityErrors;
        ++score.extensionErrors;
        return false;
    }
    if (chord->jazzTonality != other.chord->jazzTonality) {
        ++score.qualityErrors;
        same = false;
    }
    if (chord->jazzExtension != other.chord->jazzExtension) {
        ++score.extensionErrors;
        return false;
    }
    return same;
}

TScaDeg TJazzChord::degreeOfNote(const TKey &key, int noteName)
{
    // Tries the key itself, then the major key with the same signature. A reading is accepted only
    // if its degree leads back to the same note in the given key; otherwise the default degree is
    // returned.
    for (const TKey &reading : {key, TKey(TTonalityNS::tonMajor, key.keySignature)}) {
        const TScaDeg degree = reading.scaDegOfNote(noteName, true);
        if (degree.scaleDegree >= 1 && degree.scaleDegree <= 7 && key.noteNameOf(degree) == noteName)
            return degree;
    }
    return TScaDeg();
}
