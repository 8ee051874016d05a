#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_rhythm/level_rhythm.h"

#include <QtCore/QString>

#include <array>

// The level columns of the three question types, in the order of the types.
extern const QString MetRecQuestion1Column;
extern const QString MetRecQuestion2Column;
extern const QString MetRecQuestion3Column;

// A level of the metre recognition topic (table Z_METREC): which of the three question
// types are asked (the time signature of a heard rhythm, the metre type of a shown time
// signature, the bar lines of an unbarred rhythm) and the rhythm block's time signatures
// with their rhythm settings.
class TZMetRecLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 3;

    explicit TZMetRecLevel(QObject *parent = nullptr);
    ~TZMetRecLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{false, false, false};
    TLevelRhythm rhythm;
};
