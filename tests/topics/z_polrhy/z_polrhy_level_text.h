/*
 * Turns a polyrhythm level into one line of text and sets a level from pattern texts of the same
 * shape, so that tests can compare and build levels by string. The two functions mirror each other
 * for a pattern, but the reader takes a list with one pattern per entry, not the whole bracketed
 * line.
 */
#pragma once

#include "topics/z_polrhy/z_polrhy_level.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

// A polyrhythm level as one text: its question types, then each pattern as
// "number:accuracy/repetitions@min-max".
inline QString polyrhythmLevelText(const TZPolRhyLevel &level)
{
    QStringList patterns;
    for (const TZPolRhyLevel::Pattern &pattern : level.patterns)
        patterns.append(QStringLiteral("%1:%2/%3@%4-%5")
                            .arg(pattern.patternNum)
                            .arg(pattern.accuracy)
                            .arg(pattern.repetitions)
                            .arg(pattern.tempoMin)
                            .arg(pattern.tempoMax));
    return QStringLiteral("single%1 both%2 [%3]")
        .arg(int(level.hasQuestionType(TZPolRhyLevel::QuestionSingle)))
        .arg(int(level.hasQuestionType(TZPolRhyLevel::QuestionBoth)))
        .arg(patterns.join(u' '));
}

// Sets the level's question types and its patterns, each as "number:accuracy/repetitions@min-max".
inline void setPolyrhythmLevel(TZPolRhyLevel &level, bool single, bool both, const QStringList &patterns)
{
    level.setQuestionType(TZPolRhyLevel::QuestionSingle, single);
    level.setQuestionType(TZPolRhyLevel::QuestionBoth, both);
    // Patterns already in the level are dropped, so the list passed in replaces them; an empty
    // list leaves none.
    level.patterns.clear();
    for (const QString &text : patterns) {
        // "3:80/2@60-120" splits into 3, 80, 2, 60 and 120. The minus sign is a separator too, so
        // a negative number can't be written. A field that is absent or not a number becomes 0.
        const QStringList fields = text.split(QRegularExpression(QStringLiteral("[:/@-]")));
        TZPolRhyLevel::Pattern pattern;
        pattern.patternNum = fields.value(0).toInt();
        pattern.accuracy = fields.value(1).toInt();
        pattern.repetitions = fields.value(2).toInt();
        pattern.tempoMin = fields.value(3).toInt();
        pattern.tempoMax = fields.value(4).toInt();
        level.patterns.append(pattern);
    }
}
