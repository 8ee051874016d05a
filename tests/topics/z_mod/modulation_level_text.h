/*
 * Lets a test write and read a level's flag arrays as text, one digit per flag in array order, so
 * that a whole level fits in one column of a test row.
 */
#pragma once

#include "topics/z_mod/modulation_level.h"

#include <QtCore/QString>

// The level's question and modulation flags as two digit strings, "10" and "010010000",
// and back.
inline QString flagDigits(const bool *flags, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(flags[i] ? u'1' : u'0');
    return text;
}

inline QString questionDigits(const TLevelModulation &level)
{
    return flagDigits(level.questionTypes.data(), TLevelModulation::QuestionTypeCount);
}

inline QString typeDigits(const TLevelModulation &level)
{
    return flagDigits(level.modulationTypes.data(), TLevelModulation::ModulationTypeCount);
}

// Both arrays are overwritten in full: a place past the end of a short string, or any character
// but 1, clears its flag. An empty string therefore clears the whole array.
inline void setFlags(TLevelModulation &level, const QString &questions, const QString &types)
{
    for (int i = 0; i < TLevelModulation::QuestionTypeCount; ++i)
        level.questionTypes[std::size_t(i)] = (i < questions.size() && questions.at(i) == u'1');
    for (int i = 0; i < TLevelModulation::ModulationTypeCount; ++i)
        level.modulationTypes[std::size_t(i)] = (i < types.size() && types.at(i) == u'1');
}
