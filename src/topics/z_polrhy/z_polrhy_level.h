#pragma once

#include "content/topics/topic_level.h"

#include <QtCore/QList>

#include <array>

class TPolyRhythmPattern;

// A level of the polyrhythm topic (156, level table Z_POLRHY): which question types it
// asks (tap the right-hand part against the metronome, tap both parts) and, per chosen
// reference pattern, the tapping accuracy, how many times in a row it is tapped and the
// tempo range. The patterns are the rows of L_POLRHY_PATTERN, read in pattern-number order.
class TZPolRhyLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionSingle = 0;
    static constexpr int QuestionBoth = 1;

    // One chosen pattern and how it is asked.
    struct Pattern
    {
        int patternNum = 0;
        int accuracy = 2; // a Tapping::Accuracy
        int repetitions = 1;
        int tempoMin = 90;
        int tempoMax = 90;

        friend bool operator==(const Pattern &a, const Pattern &b) = default;
    };

    explicit TZPolRhyLevel(QObject *parent = nullptr);
    ~TZPolRhyLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    // Rows naming a pattern the reference table does not hold are skipped.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    int questionTypeCount() const;
    void setQuestionType(int type, bool on);
    bool hasQuestionType(int type) const { return type >= 0 && type < 2 && questionTypes[std::size_t(type)]; }
    // One of the set question types, uniformly; 0 when none is set.
    int chooseQuestionType() const;
    // One of the level's patterns, uniformly; null when it has none.
    const Pattern *choosePattern() const;
    const Pattern *findPattern(int patternNum) const;
    // Replaces the record of the same pattern number, or appends it.
    void storePattern(const Pattern &pattern);
    // The level's patterns become the records of the numbers, in their order, each taken
    // from the working level (a new record when the working level has none).
    void setPatterns(const QList<int> &patternNums, const TZPolRhyLevel &working);
    // Fills this level with one record for every reference pattern (its default tempos),
    // then copies the edited level's records over those of the same numbers; records of
    // numbers the reference table lacks are skipped. Returns the edited level's pattern
    // numbers in its order.
    QList<int> loadAllPatterns(const TZPolRhyLevel &edited);

    // The reference pattern of a number; null when the table does not hold it.
    static const TPolyRhythmPattern *referencePattern(int patternNum);

    std::array<bool, 2> questionTypes{true, false};
    QList<Pattern> patterns;
};
