#pragma once

#include "content/course/records/course.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The state of one attempt at a course or test: the course being run, the attempt's
// number and the connection the attempt is recorded over. Drills reach it through their
// runner pointer for the files that go with answers (recordings), which only the cloud
// service stores.
class TCourseRunnerState : public QObject
{
    Q_OBJECT

public:
    explicit TCourseRunnerState(QObject *parent = nullptr);
    ~TCourseRunnerState() override;

    // Whether answers can carry attachments: only over a cloud connection. False leaves the
    // result as it is; the caller then keeps the answer without its file.
    bool canUseAttachments(TTaskResult &result) const;
    // The address the attachment stored at the location is fetched from; false with the
    // failure in result.
    bool getAttachmentDownloadUrl(TTaskResult &result, const QString &location, QString &url) const;
    // Where a file of the MIME type is posted and the form fields (name to value) to send
    // with it. An empty location is given a new unique name; on success the location is the
    // one the service stored the file under. False with the failure in result, and the
    // location, address and fields left as they were.
    bool getAttachmentUpload(TTaskResult &result, QString &location, const QString &mimeType, QString &url,
                             QMap<QString, QString> &formFields) const;

    // COURSE_ATTEMPT_NUM of the attempt being run; above 0 once an attempt exists.
    int attemptNum = 0;
    // The course or test being run; a new empty course until it is read.
    TCoursePtr course;
    // The connection the attempt is recorded over; invalid until the runner sets it.
    QSqlDatabase database;
};
