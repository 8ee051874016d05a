#pragma once

#include "../rules/four_part_check_scores.h"

#include "notation/model/notation_score.h"

#include <QtCore/QMetaType>

// Four-part answers written out from textbook harmony, each correct under the default rules,
// and copies of some with one deliberate fault. Voices are pwVoiceSet tokens (octave 5 holds
// middle C), one bar per entry; chord numbers are those of the supplied harmony, one under
// each quarter (a half note takes the last symbol of its bar).

struct TextbookAnswer
{
    QList<QStringList> bars;
    QList<QList<int>> chords;
    // The score and its symbols stand in A minor.
    bool minor = false;
    // A pivot chord: at (pivotBar, pivotBeat) the symbol of the old key gets a partner in the
    // second row that names the chord in the new key (keySig signed accidentals, keyMinor),
    // and the symbols after it stand in that key.
    int pivotBar = -1;
    int pivotBeat = -1;
    int pivotChord = 0;
    int keySig = 0;
    bool keyMinor = false;
};

Q_DECLARE_METATYPE(TextbookAnswer)

// I - IV - I64 - V7 - I in C major and i - iv - i64 - V7 - i in A minor.
inline TextbookAnswer cadenceInMajor()
{
    return {{{"C6 C6 C6 B5", "G5 A5 G5 F5", "E5 F5 E5 D5", "C4 F4 G4 G4"}, {"C6", "E5", "C5", "C4"}},
            {{1, 10, 3, 30}, {1}}};
}
inline TextbookAnswer cadenceInMinor()
{
    return {{{"C6 D6 C6 B5", "A5 A5 A5 G#5", "E5 F5 E5 D5", "A3 D4 E4 E4"}, {"A5", "A5", "C5", "A3"}},
            {{1, 10, 3, 30}, {1}},
            true};
}
// I - vi - viio7 - I in C major (the mixture leading-note seventh) and i - viio7 - i in A minor.
inline TextbookAnswer leadingSeventhInMajor()
{
    return {{{"E6 E6 D6 C6", "G5 A5 Ab5 G5", "C5 C5 F5 E5", "C4 A3 B3 C4"}}, {{1, 16, 96, 1}}};
}
inline TextbookAnswer leadingSeventhInMinor()
{
    return {{{"C6 D6 C6", "A5 B5 C6", "E5 F5 E5", "A3 G#3 A3"}}, {{1, 100, 1}}, true};
}
// C major to G major through I = IV: I - IV - V - I/IV, then I64 - V7 - I in G.
inline TextbookAnswer pivotToDominant()
{
    TextbookAnswer answer{{{"E6 F6 D6 E6", "G5 A5 G5 G5", "C5 C5 B4 C5", "C4 F4 G4 C4"},
                           {"D6 C6 B5:2", "G5 F#5 G5:2", "B4 A4 G4:2", "D4 D4 G3:2"}},
                          {{1, 10, 13, 1}, {3, 30, 1}}};
    answer.pivotBar = 0;
    answer.pivotBeat = 3;
    answer.pivotChord = 10;
    answer.keySig = 1;
    return answer;
}
// A minor to C major through i = vi: i - iv - V - i/vi, then ii6 - V7 - I in C.
inline TextbookAnswer pivotToRelativeMajor()
{
    TextbookAnswer answer{{{"C6 D6 B5 C6", "A5 A5 G#5 A5", "E5 F5 E5 E5", "A3 D4 E4 A3"},
                           {"D6 D6 C6:2", "A5 B5 G5:2", "F5 F5 E5:2", "F4 G4 C4:2"}},
                          {{1, 10, 13, 1}, {5, 30, 1}},
                          true};
    answer.pivotBar = 0;
    answer.pivotBeat = 3;
    answer.pivotChord = 16;
    answer.keySig = 0;
    answer.keyMinor = false;
    return answer;
}

// The same answer with the voices of one bar replaced.
inline TextbookAnswer withBar(TextbookAnswer answer, int bar, const QStringList &voices)
{
    answer.bars[bar] = voices;
    return answer;
}

// Faulty copies. The cadence in C major with the soprano's leading tone B4 falling to G4 in
// the final chord.
inline TextbookAnswer leadingToneFallsInSoprano()
{
    return withBar(cadenceInMajor(), 1, {"G5", "E5", "C5", "C4"});
}
// The modulation to G major with the seventh C5 of V7 leaping up to G5; alto and tenor
// complete the tonic.
inline TextbookAnswer seventhLeaps()
{
    return withBar(pivotToDominant(), 1, {"D6 C6 G6:2", "G5 F#5 G5:2", "B4 A4 B4:2", "D4 D4 G3:2"});
}
// The cadence in A minor with alto and tenor in unison on E4 in i, moving together to F4 in iv.
inline TextbookAnswer parallelUnisons()
{
    return withBar(cadenceInMinor(), 0, {"C6 D6 C6 B5", "E5 F5 A5 G#5", "E5 F5 E5 D5", "A3 D4 E4 E4"});
}

// Writes the answer into an empty score and lays it out.
inline void writeTextbookAnswer(TNotationScore &score, const TextbookAnswer &answer)
{
    pwScoreSetUp(score, int(answer.bars.size()), 2);
    if (answer.minor)
        score.KeySet(TKey::fromSignedAccidentals(0, TTonalityNS::tonHarmonicMinor));
    if (answer.pivotBar >= 0)
        score.RowInsert(false, 1, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    bool changed = false;
    for (int bar = 0; bar < answer.bars.size(); ++bar) {
        for (int v = 0; v < answer.bars.at(bar).size(); ++v)
            pwVoiceSet(score, v / 2, v % 2, bar, answer.bars.at(bar).at(v));
        for (int beat = 0; beat < answer.chords.value(bar).size(); ++beat) {
            const bool pivot = bar == answer.pivotBar && beat == answer.pivotBeat;
            TNotationBarChord *chord = pwChordAdd(score, bar, beat * kQuarterTicks, answer.chords.at(bar).at(beat),
                                                  false, pivot ? 1 : 0);
            chord->figureKeyMinor = answer.minor;
            if (changed) {
                chord->figureKeySig = answer.keySig;
                chord->figureKeyMinor = answer.keyMinor;
            }
            if (pivot) {
                TNotationBarChord *partner =
                    pwChordAdd(score, bar, beat * kQuarterTicks, answer.pivotChord, false, 0);
                partner->figureKeySig = answer.keySig;
                partner->figureKeyMinor = answer.keyMinor;
                partner->figureKeySet = true;
                changed = true;
            }
        }
    }
    pwLayOut(score);
}

inline CheckScore textbookScore(const TextbookAnswer &answer)
{
    CheckScore written;
    written.score = std::make_unique<TNotationScore>();
    writeTextbookAnswer(*written.score, answer);
    written.map = std::make_unique<TPartWriting::ScoreMap>(written.score.get());
    return written;
}
