#include "content/solfege/solfege_options.h"

TSolfegeOptions::TSolfegeOptions()
{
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

QString TSolfegeOptions::syllableFor(TNoteName noteName) const
{
    const int block = doStyle == TSolfegeEnumNS::fixedDo ? 0 : DegreeSlotCount;
    for (int slot = 0; slot < DegreeSlotCount; ++slot) {
        if (degreeTable[slot] == noteName)
            return syllableTexts[block + slot];
    }
    return QString();
}
