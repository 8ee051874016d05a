/*
 * Holds chord numbers as lists and answers membership in them, optionally tied to the mode. Small
 * lists are written out and larger families are concatenated from them by joined, so a number
 * changed in a small list reaches the families built from it. Initialisation runs from top to
 * bottom, which is why a list must stand above the families that use it.
 */
#include "core/text/option_line_constants.h"

#include "content/part_writing/model/chord_number_sets.h"

namespace TPartWriting {

namespace {

QList<int> joined(std::initializer_list<QList<int>> groups)
{
    QList<int> all;
    for (const QList<int> &group : groups)
        all.append(group);
    return all;
}

} // namespace

// A namespace-level const has internal linkage by default; the extern declarations in the included
// header make these lists visible to other source files.
const QList<int> italianSixthChords{63, 66};
const QList<int> frenchSixthChords{64, 67};
const QList<int> germanSixthChords{65, 68};
const QList<int> neapolitanChords{57, 58, 59, 60, 61, 62};
// Both numbers also stand in neapolitanChords, which is written out separately, so a change has to
// be made in both.
const QList<int> neapolitanSixthChords{58, 61};
const QList<int> dominantTriadChords{13, 14, 15};
const QList<int> leadingNoteTriadChords{19, 20, 21};
const QList<int> diminishedSeventhSecondInversionChords{98, 102};

namespace {
const QList<int> dominantSeventhChords{30, 31, 32, 33};
const QList<int> mixtureLeadingNoteTriadChords{85, 86, 87};
const QList<int> majorLeadingNoteSeventhChords{96, 97, 98, 99};
const QList<int> minorLeadingNoteSeventhChords{100, 101, 102, 103};
} // namespace

const QList<int> dominantFunctionChords =
    joined({joined({dominantTriadChords, dominantSeventhChords}),
            joined({mixtureLeadingNoteTriadChords, joined({majorLeadingNoteSeventhChords, minorLeadingNoteSeventhChords})})});

const QList<int> neapolitanFinalTargetChords{624, 774};
const QList<int> mixtureSupertonicChords{76, 77, 78};

namespace {
const QList<int> mixtureTonicChords{73, 74, 75};
const QList<int> mixtureMediantChords{149, 150, 151};
const QList<int> mixtureSubdominantChords{79, 80, 81};
const QList<int> minorDominantTriadChords{41, 42, 43};
const QList<int> mixtureSubmediantChords{82, 83, 84};
const QList<int> minorTonicRowChords{38, 39, 40};
const QList<int> minorSupertonicChords{50, 51, 52};
const QList<int> minorSubdominantRowChords{47, 48, 49};
const QList<int> minorMixtureExtraChords{130};
} // namespace

// Seven groups of three give 21 numbers; 85 to 87 are also in dominantFunctionChords, so the
// families overlap.
const QList<int> majorKeyMixtureChords =
    joined({mixtureTonicChords, mixtureSupertonicChords, mixtureMediantChords, mixtureSubdominantChords,
            minorDominantTriadChords, mixtureSubmediantChords, mixtureLeadingNoteTriadChords});

const QList<int> minorKeyMixtureChords =
    joined({minorTonicRowChords, minorSupertonicChords, minorSubdominantRowChords, minorMixtureExtraChords});

bool chordIn(int chordNum, const QList<int> &chords)
{
    return chords.contains(chordNum);
}

bool chordInMajorKey(int tonality, int chordNum, const QList<int> &chords)
{
    return tonality == 1 && chords.contains(chordNum);
}

bool chordInNonMajorKey(int tonality, int chordNum, const QList<int> &chords)
{
    // Any tonality other than 1 passes, 0 included.
    return tonality != 1 && chords.contains(chordNum);
}

} // namespace TPartWriting
