#pragma once

#include "core/object_counter.h"
#include "database/records/data_record.h"

#include <QtCore/QDateTime>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;

// A resource link of a learning management system and the item of the program it opens:
// a course, a test, a level, a topic or a lesson. At most one attachment number is above
// 0; 0 stands for NULL in G_LTI_TASK. Code that makes a task to be stored sets its
// inserted flag itself.
class TLtiTask : public TDataRecord, public TObjectCounter<TLtiTask>
{
public:
    // What a task opens; taskType() gives the first attachment that is set.
    enum TaskType {
        ttNone = 0,
        ttCourse = 1,
        ttTest = 2,
        ttLevel = 3,
        ttTopic = 4,
        ttLesson = 5
    };

    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    QString tableName() const override;

    // True when the check could be made; hasResults tells whether G_LTI_RESULT holds a
    // result of this task. Only course and test tasks have results: for the other kinds
    // nothing is read and the answer is no.
    bool hasResults(TTaskResult &result, const QSqlDatabase &database, bool &hasResults) const;
    // Kind 1 to 5 sets that attachment to number and clears the other four; kind 0 clears
    // all five; any other kind leaves the task as it is.
    void setAttachment(int kind, int number);
    int taskType() const;

    QString ltiResourceLinkId;
    QString ltiResourceLinkTitle;
    QString ltiContextTitle;
    int courseNum = 0;
    int testNum = 0;
    int levelDefNum = 0;
    int topicNum = 0;
    int lessonNum = 0;
    int attachedByUserNum = 0;
    // The attaching user's display name, read with the task; not stored.
    QString attachedByName;
    // Local time, as the courses page took it when attaching.
    QDateTime attachedAt;
    bool hidden = false;
    // A Reports::AttemptType value, carried unchanged.
    int resultAttemptType = 0;
};

using TLtiTaskPtr = QSharedPointer<TLtiTask>;
