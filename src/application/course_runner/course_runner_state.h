#pragma once

#include "application/course_runner/course_runner_entry.h"
#include "content/course/course_enums.h"
#include "content/course/records/course.h"
#include "content/music/result_counters.h"
#include "topics/drill/drill_runner_attachments.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The state of one attempt at a course or test: the course being run, the attempt's
// number and the connection the attempt is recorded over. Drills reach it through their
// runner pointer for the files that go with answers (recordings), which only the cloud
// service stores.
class TCourseRunnerState : public QObject, public IDrillRunnerAttachments
{
    Q_OBJECT
    Q_INTERFACES(IDrillRunnerAttachments)

public:
    explicit TCourseRunnerState(QObject *parent = nullptr);
    ~TCourseRunnerState() override;

    // Answers carry attachments only over a cloud connection.
    bool canUseAttachments(TTaskResult &result) const override;
    bool getAttachmentDownloadUrl(TTaskResult &result, const QString &location, QString &url) const override;
    bool getAttachmentUpload(TTaskResult &result, QString &location, const QString &mimeType, QString &url,
                             QMap<QString, QString> &formFields) const override;

    // The overall result of the attempt so far.
    TCourseEnumsNS::TCourseEntryResult courseResult() const;
    // The library question numbers that all entries use.
    QSet<int> gatherUsedQuestions() const;
    // The sum of the result counters of all drill entries.
    TResultCounters drillEntryCounters() const;

    // COURSE_ATTEMPT_NUM of the attempt being run; above 0 once an attempt exists.
    int attemptNum = 0;
    // The course or test being run; a new empty course until it is read.
    TCoursePtr course;
    // The connection the attempt is recorded over; invalid until the runner sets it.
    QSqlDatabase database;
    // The number of run-time entries; element n-1 of entries belongs to entry number n.
    int entryCount = 0;
    QList<TCourseRunnerEntryPtr> entries;
};
