/*
 * Builds lists that pair a number with a display text for keys, signatures and note names. Key and
 * signature lists run over signed counts from -7 to 7, sharps positive, and take their tonics from
 * TKey, so text and number stem from the same key. The dictionary uses full key codes instead,
 * because it mixes major and minor.
 */
#include "content/music/key_lists.h"

#include "content/music/key.h"
#include "content/music/note_desc.h"

#include <QtCore/QCoreApplication>

#include <array>

using namespace TTonalityNS;

namespace {

// Signed counts whose tonics read in alphabetical order.
constexpr std::array<int, 15> majorOrder = {-4, 3, -2, 5, -7, 0, 7, -5, 2, -3, 4, -1, 6, -6, 1};
// Holds each count from -7 to 7 once; the first three are Ab, A and A# minor.
constexpr std::array<int, 15> minorOrder = {-7, 0, 7, -5, 2, -3, 4, -1, 6, -6, 1, -4, 3, -2, 5};

} // namespace

TIntTextList keyDictionaryList()
{
    // Fifteen signatures with four texts each make 60 entries.
    TIntTextList list(60);
    const auto addKeys = [&list](int count, bool sharps) {
        const TKey major(tonMajor, count, sharps);
        const TKey minor(tonHarmonicMinor, count, sharps);
        const QString majorWord = QCoreApplication::translate("TKey", "major");
        const QString minorWord = QCoreApplication::translate("TKey", "minor");
        list.add(major.toCode(), major.tonicText() + majorWord);
        // The joined and the spaced form share one code, so either text leads to the same key.
        list.add(major.toCode(), major.tonicText() + QLatin1Char(' ') + majorWord);
        list.add(minor.toCode(), minor.tonicText() + minorWord);
        list.add(minor.toCode(), minor.tonicText() + QLatin1Char(' ') + minorWord);
    };
    for (int count = 0; count <= 7; ++count) {
        addKeys(count, true);
        // Without accidentals the flat side would repeat the entries of C major and A minor.
        if (count > 0)
            addKeys(count, false);
    }
    return list;
}

TIntTextList keyNameList(int tonalityIndex)
{
    TIntTextList list(15);
    if (tonalityIndex < 0 || tonalityIndex >= KeyTonalityMax)
        return list;
    // Index 0 is tonality 1, since tonality 0 means no key.
    const TTonality tonality = TTonality(tonalityIndex + 1);
    // The major pentatonic keys are named and ordered as the major keys they come from.
    const bool major = tonality == tonMajor || tonality == tonMajorPentatonic;
    const QString suffix =
        major ? QCoreApplication::translate("TKey", " major") : QCoreApplication::translate("TKey", " minor");
    for (int signedCount : major ? majorOrder : minorOrder) {
        const TKey key = TKey::fromSignedAccidentals(signedCount, tonality);
        list.add(signedCount, key.tonicText() + suffix);
    }
    return list;
}

QString keySignatureText(int signedCount)
{
    if (signedCount == 0)
        return QCoreApplication::translate("TKey", "none");
    // One accidental needs its own singular text, so it is handled before the general plural
    // cases.
    if (signedCount == 1)
        return QCoreApplication::translate("TKey", "1 sharp");
    if (signedCount == -1)
        return QCoreApplication::translate("TKey", "1 flat");
    if (signedCount > 0)
        return QCoreApplication::translate("TKey", "%1 sharps").arg(signedCount);
    return QCoreApplication::translate("TKey", "%1 flats").arg(-signedCount);
}

TIntTextList keySignatureList()
{
    TIntTextList list(15);
    for (int signedCount = 7; signedCount >= -7; --signedCount)
        list.add(signedCount, keySignatureText(signedCount));
    return list;
}

TIntTextList keySignatureListFiltered(const QList<int> &signedCounts)
{
    TIntTextList list;
    // The loop sets the order, so the order of the argument and its duplicates have no effect, and
    // counts beyond seven are ignored.
    for (int signedCount = 7; signedCount >= -7; --signedCount) {
        if (signedCounts.contains(signedCount))
            list.add(signedCount, keySignatureText(signedCount));
    }
    return list;
}

TIntTextList noteNameChoiceList()
{
    TIntTextList list(21);
    for (int letter = 0; letter < 7; ++letter) {
        for (int accidental = 1; accidental <= 3; ++accidental) {
            // Places 0 and 4 of a letter are its double accidentals and are skipped; the first
            // letter yields 1, 2 and 3, the last 31, 32 and 33.
            const int noteName = letter * 5 + accidental;
            list.add(noteName, TNoteDesc::name(noteName));
        }
    }
    return list;
}
