/*
 * Gets the addresses through which files that belong to answers are downloaded and uploaded, by
 * way of the attempt's database connection. The output arguments are written only after the
 * service's reply has passed the checks, so a failed call leaves the caller's values as they were.
 */
#include "application/course_runner/course_runner_state.h"

#include "core/task_result.h"
#include "database/database/database.h"

#include <QtCore/QUuid>

bool TCourseRunnerState::canUseAttachments(TTaskResult &result) const
{
    Q_UNUSED(result);
    // The connection is invalid when there is no session, so that is tested before asking what
    // kind it is.
    return database.isValid() && TDatabase::isCloud(database);
}

bool TCourseRunnerState::getAttachmentDownloadUrl(TTaskResult &result, const QString &location, QString &url) const
{
    if (location.isEmpty()) {
        result.setError(tr("There is no attachment to download."), TErrorTypeNS::etClientLogic);
        return false;
    }
    QString downloadUrl;
    if (!TDatabase::attachmentDownloadUrl(result, database, location, downloadUrl))
        return false;
    if (downloadUrl.isEmpty()) {
        result.setError(tr("The service gave no address for the attachment."), TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    url = downloadUrl;
    return true;
}

bool TCourseRunnerState::getAttachmentUpload(TTaskResult &result, QString &location, const QString &mimeType,
                                             QString &url, QMap<QString, QString> &formFields) const
{
    // An empty location asks for a new attachment under a random name; a given one is requested
    // again as it stands.
    const QString asked = location.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : location;
    QString uploadUrl;
    QMap<QString, QString> fields;
    QString storedLocation;
    if (!TDatabase::attachmentUpload(result, database, asked, mimeType, uploadUrl, fields, storedLocation))
        return false;
    if (uploadUrl.isEmpty()) {
        result.setError(tr("The service gave no address to upload the attachment to."),
                        TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    // The service may choose another location than the one asked for, and its choice wins. The
    // caller has to keep the returned value, as a later download needs it.
    location = storedLocation.isEmpty() ? asked : storedLocation;
    url = uploadUrl;
    formFields = fields;
    return true;
}
