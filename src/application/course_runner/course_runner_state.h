#pragma once

#include "content/course/records/course.h"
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

    // COURSE_ATTEMPT_NUM of the attempt being run; above 0 once an attempt exists.
    int attemptNum = 0;
    // The course or test being run; a new empty course until it is read.
    TCoursePtr course;
    // The connection the attempt is recorded over; invalid until the runner sets it.
    QSqlDatabase database;
};
