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
