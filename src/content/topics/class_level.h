#pragma once

#include "database/records/data_record.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// The level from which a class's students practise one topic of one syllabus
// (G_CLASSLEVELS). Without a row the topic starts at its first level.
class TClassLevel : public TDataRecord
{
public:
    TClassLevel() = default;
    TClassLevel(int classNum, int topicNum, int syllabusNum, int levelDefNum);
    ~TClassLevel() override;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    int recordNum() const { return classNum; }
    QString tableName() const override;

    int classNum = 0;
    int topicNum = 0;
    int syllabusNum = 0;
    int levelDefNum = 0;
};

using TClassLevelPtr = QSharedPointer<TClassLevel>;
