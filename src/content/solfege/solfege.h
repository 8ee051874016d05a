#pragma once

#include "database/records/data_record_list.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;

// One hand sign of C_SOLFEGE: the syllable, its scale degree and the picture of the sign.
class TSolfege
{
public:
    int recordNum() const { return solfegeNum; }

    int solfegeNum = 0;
    QString name;
    int scaleDegree = 1;
    // PNG data; kept as read when it is no picture (its size is then 0 by 0).
    QList<QByteArray> pictures;
    QSize pictureSize;
};

using TSolfegeList = TDataRecordList<TSolfege>;

// The hand signs, by scale degree; one list for the process, read after every sign-in.
class TSolfegeData : public TSolfegeList
{
public:
    TSolfegeData()
        : TSolfegeList(true)
    {
    }

    static TSolfegeData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
};
