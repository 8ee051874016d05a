#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_controllers/level_controllers.h"

// The level of the library topic, and the level from which a drill asks a fixed list of
// library questions: only the library-question fields of every level and the input
// controllers, no table of its own.
class TGenericLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TGenericLevel(QObject *parent = nullptr);
    ~TGenericLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void initDefaults() override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelControllers controllers;
};
