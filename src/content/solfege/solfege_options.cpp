/*
 * Works out which note each of the 21 slots of a do stands for and finds the syllable text that
 * belongs to a note. prepareForKey chooses do from the key and hands over to prepareForDo, which
 * stores do, the octaves and the direction and ends with updateNoteNames filling degreeTable.
 * syllableFor searches that table, so it needs one of these calls first. The table has one entry
 * for each slot of a block, while the texts hold two blocks; blockStart gives the offset between
 * them.
 */
#include "content/solfege/solfege_options.h"

#include "content/music/interval.h"
#include "content/music/key.h"
#include "content/music/pitch.h"
#include "content/music/sca_deg.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>

Q_LOGGING_CATEGORY(lcSolfegeOptions, "kd.content.solfege")

namespace {

using namespace TIntervalNameNS;

// The interval above do of each syllable (do to ti) and slot; intNone where the syllable
// does not exist.
constexpr TIntervalName syllableIntervals[7][TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE] = {
    {intUnison, intAug1, intNone},
    {intMaj2, intAug2, intMin2},
    {intMaj3, intNone, intMin3},
    {intPer4, intAug4, intNone},
    {intPer5, intAug5, intDim5},
    {intMaj6, intAug6, intMin6},
    {intMaj7, intNone, intMin7},
};

// Fixed do is followed by " b" on every flat, the degree's own syllable in front.
const char *const defaultSyllables[TSolfegeOptions::SyllableCount] = {
    "Do", "Do #", "",     "Re",  "Re #",  "Re b",  "Mi", "",   "Mi b", "Fa", "Fa #", "",
    "Sol", "Sol #", "Sol b", "La", "La #", "La b", "Si", "",   "Si b",
    "do", "di",   "",     "re",  "ri",    "ra",    "mi", "",   "me",   "fa", "fi",   "",
    "sol", "si",  "se",   "la",  "li",    "le",    "ti", "",   "te",
};

// Both movable styles share the second block, so they start at 21 and only fixedDo starts at 0.
int blockStart(TSolfegeDoStyle style)
{
    return style == TSolfegeEnumNS::fixedDo ? 0 : TSolfegeOptions::DegreeSlotCount;
}

} // namespace

TSolfegeOptions::TSolfegeOptions()
{
    // The array has no initial values of its own, and the defaulted operator== compares it too, so
    // it must be filled before the object is used.
    degreeTable.fill(TNoteNameNS::nnNone);
}

void TSolfegeOptions::setSyllables(const QStringList &texts)
{
    for (int slot = 0; slot < SyllableCount; ++slot)
        syllableTexts[slot] = slot < texts.size() ? texts.at(slot) : QString();
}

QStringList TSolfegeOptions::syllables() const
{
    return QStringList(syllableTexts.begin(), syllableTexts.end());
}

QString TSolfegeOptions::syllable(int degree, int column) const
{
    // With movable do, degree 5 and ssFlat the index is 21 + 4 * 3 + 2 = 35, which is "se" in the
    // default texts.
    return syllableTexts[blockStart(doStyle) + (degree - 1) * TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE + column];
}

QString TSolfegeOptions::syllableFor(TNoteName noteName) const
{
    const int block = blockStart(doStyle);
    // A slot has the same position in the table and in either block, so the index found here only
    // needs the block offset added.
    for (int slot = 0; slot < DegreeSlotCount; ++slot) {
        if (degreeTable[slot] == noteName)
            return syllableTexts[block + slot];
    }
    return QString();
}

bool TSolfegeOptions::sameSyllables(const TSolfegeOptions &other, int block) const
{
    const int start = block * DegreeSlotCount;
    return std::equal(syllableTexts.begin() + start, syllableTexts.begin() + start + DegreeSlotCount,
                      other.syllableTexts.begin() + start);
}

void TSolfegeOptions::syllableChoices(std::array<QString, SyllableCount> &texts)
{
    // Built once, on the first call; later calls only copy the array.
    static const std::array<QString, SyllableCount> defaults = [] {
        std::array<QString, SyllableCount> built;
        for (int slot = 0; slot < SyllableCount; ++slot)
            built[slot] = QString::fromUtf8(defaultSyllables[slot]);
        return built;
    }();
    texts = defaults;
}

void TSolfegeOptions::prepareForKey(const TKey &key, const TPitch &firstPitch, bool ascendingQuestion,
                                    int octaveShift, int octaveCountLess1, const TScaDeg &degree)
{
    // For fixedDo this value does not matter, because prepareForDo sets do to C itself.
    TNoteName doNote = doNoteName;
    switch (doStyle) {
    case TSolfegeEnumNS::fixedDo:
        break;
    case TSolfegeEnumNS::movableDo:
        doNote = key.noteNameOf(degree);
        break;
    case TSolfegeEnumNS::movableDoLa:
        // In a minor key do is the third degree, C in A minor, which puts la on the tonic.
        doNote = key.keyTonality == TTonalityNS::tonMajor ? key.tonicNoteName() : key.degreeNoteName(3);
        break;
    }
    prepareForDo(doNote, firstPitch, ascendingQuestion, octaveShift, octaveCountLess1);
}

void TSolfegeOptions::prepareForDo(TNoteName doNote, const TPitch &firstPitch, bool ascendingQuestion,
                                   int octaveShift, int octaveCountLess1)
{
    degreeBase = 1;
    octaveBase = firstPitch.octave;
    // The caller passes one less than the number of octaves: 2 gives 3.
    octaveCount = octaveCountLess1 + 1;
    switch (doStyle) {
    case TSolfegeEnumNS::fixedDo:
        doNoteName = TNoteNameNS::nnC;
        break;
    case TSolfegeEnumNS::movableDo:
    case TSolfegeEnumNS::movableDoLa:
        // The test below goes by the order of the TNoteName values; when do ranks above the first
        // note, a first octave of 5 becomes 4.
        doNoteName = doNote;
        // The ladder starts on the do at or below the first note.
        if (doNoteName > firstPitch.noteName)
            --octaveBase;
        break;
    default: {
        // A value outside the enumeration has no key: its number stands in for it.
        const char *key = QMetaEnum::fromType<TSolfegeDoStyle>().valueToKey(doStyle);
        qCWarning(lcSolfegeOptions).noquote() << "TSsolfegeOptions: Unhandled doStyle"
                                              << (key ? QString::fromLatin1(key) : QString::number(doStyle));
        break;
    }
    }
    ascending = ascendingQuestion;
    // Applied after the do adjustment, so both can lower the octave: from 5, with a higher do and
    // a shift of 1, the base is 3.
    if (!ascending)
        octaveBase -= octaveShift;
    // Has to come last, as the table is derived from the degreeBase and doNoteName set above.
    updateNoteNames();
}

void TSolfegeOptions::updateNoteNames()
{
    // Only the note name of each result is kept, so the octave given here does not show in the
    // table.
    const TPitch doPitch(doNoteName, 5);
    // With degreeBase 6, mi (index 2) lands on (5 + 2) % 7 = 0, the first degree. degreeBase must
    // be at least 1, or the index for do would be negative.
    for (int syllable = 0; syllable < 7; ++syllable) {
        // Do at degreeBase, re to ti on the degrees above it, wrapping from 7 to 1.
        const int degree = (degreeBase - 1 + syllable) % 7;
        for (int column = 0; column < TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE; ++column) {
            const TIntervalName interval = syllableIntervals[syllable][column];
            TNoteName &slot = degreeTable[degree * TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE + column];
            slot = interval == intNone ? TNoteNameNS::nnNone
                                       : pitchAtInterval(doPitch, interval, TDirectionNS::dirUp).noteName;
        }
    }
}

int TSolfegeOptions::syllableMaxLength(const QSqlDatabase &database)
{
    // Zero means not yet known, so a lookup that yields 0 is repeated on the next call. Once set,
    // the value is returned whatever database is passed.
    static int length = 0;
    if (length == 0)
        length = TSqlSchema::fieldLength(database, QStringLiteral("G_DRILL_SOLFEGE"), QStringLiteral("BASE1"), true);
    return length;
}
