#pragma once

#include "database/records/data_record.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// One class's settings for one topic (G_CLASSTOPIC). A topic without a row behaves as one
// with the defaults below, so rows that only repeat them are not made.
class TClassTopic : public TDataRecord
{
public:
    static constexpr int DefaultPercUp = 80;
    static constexpr int DefaultPercDown = 30;
    static constexpr int DefaultMinAttempted = 15;
    static constexpr int DefaultNumRetries = 1;

    TClassTopic() = default;
    TClassTopic(int classNum, int topicNum);
    ~TClassTopic() override;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    int recordNum() const { return classNum; }
    QString tableName() const override;

    int classNum = 0;
    int topicNum = 0;
    // The topic's own professor values, used when the class does not apply its general ones.
    int percUp = DefaultPercUp;
    int percDown = DefaultPercDown;
    int minAttempted = DefaultMinAttempted;
    // False hides the topic from the class's practice.
    bool topicActive = true;
    // Kept and written back as read.
    int timeAllowed = 0;
    int numRetries = DefaultNumRetries;
};

using TClassTopicPtr = QSharedPointer<TClassTopic>;
