/*
 * Fills and empties the chord list and the jazz extension names of the process-wide TChordData
 * instance. A test calls install() before it needs the chords and clear() afterwards, since what
 * is installed stays visible to later code in the same process.
 */
#pragma once

#include "content/theory_reference/chord_data.h"

#include <QtCore/QHash>

// A few chords of the chord library in memory, under the library's numbers and jazz
// numbers, for tests that show or import jazz chord symbols without a database.
namespace TTestChordLibrary {

inline constexpr int kMajor = 17;
inline constexpr int kDominantSeventh = 29;
inline constexpr int kMinorSeventh = 30;
inline constexpr int kAugmentedMajorSeventh = 35;
inline constexpr int kDominantNinth = 38;
inline constexpr int kAltered = 47;

inline void install()
{
    const QSharedPointer<TChordData> data = TChordData::instance();
    // Starts from an empty list, so a second call replaces the chords instead of doubling them.
    data->chords.clear();
    data->setJazzExtensionNames({{1, QStringLiteral("7")},
                                 {2, QStringLiteral("9")},
                                 {14, QStringLiteral("7alt")},
                                 {15, QStringLiteral("Maj7#5")}});
    struct Row
    {
        int chordNum;
        int jazzTonality;
        // A key into the extension names above: the dominant ninth's 2 reads as 9, and the plain
        // major's 0 has no entry there.
        int jazzExtension;
        // A semicolon parts the two spellings of the dominant ninth.
        const char *kinds;
    };
    static constexpr Row rows[] = {
        {kMajor, 1, 0, "major"},
        {kDominantSeventh, 1, 1, "dominant"},
        {kMinorSeventh, 2, 1, "minor-seventh"},
        {kAugmentedMajorSeventh, 1, 15, "major-seventh,alter#5"},
        {kDominantNinth, 1, 2, "dominant-ninth;dominant,add9"},
        {kAltered, 1, 14, "dominant,alter#5,addb9"},
    };
    for (const Row &row : rows) {
        auto chord = QSharedPointer<TChord>::create();
        chord->chordNum = row.chordNum;
        chord->jazzTonality = row.jazzTonality;
        chord->jazzExtension = row.jazzExtension;
        chord->musicXmlChordKind = QString::fromLatin1(row.kinds);
        data->chords.append(chord);
    }
}

inline void clear()
{
    TChordData::instance()->chords.clear();
    TChordData::instance()->setJazzExtensionNames({});
}

} // namespace TTestChordLibrary
