#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_instrument/level_instrument.h"

#include <array>

// A level of the instrument knowledge topic (table Z_INSKNO): which of the nine knowledge
// questions it asks (QUESTION_1 to QUESTION_9) and its instruments, one L_INSTRUMENT row each.
class TZInsKnoLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionCount = TInstrument::KnowledgeQuestionCount;
    // The question types on strings: how many there are and how they are tuned.
    static constexpr int StringCountQuestion = 7;
    static constexpr int StringTuningQuestion = 8;
    // The catalogue's group of the string instruments.
    static constexpr int StringGroupNum = 1;

    explicit TZInsKnoLevel(QObject *parent = nullptr);
    ~TZInsKnoLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    std::array<bool, QuestionCount> questions{};
    TLevelInstrument instruments;
};
