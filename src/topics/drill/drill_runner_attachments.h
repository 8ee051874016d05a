#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

class TTaskResult;

// What the runner of a drill offers for the files that go with answers (recordings). The
// course and test runners provide it; a drill form finds it through the drill's runner
// pointer with qobject_cast, so the forms need not know the runners.
class IDrillRunnerAttachments
{
public:
    virtual ~IDrillRunnerAttachments() = default;

    // Whether answers can carry attachments. False leaves the result as it is; the caller
    // then keeps the answer without its file.
    virtual bool canUseAttachments(TTaskResult &result) const = 0;
    // The address the attachment stored at the location is fetched from; false with the
    // failure in result.
    virtual bool getAttachmentDownloadUrl(TTaskResult &result, const QString &location, QString &url) const = 0;
    // Where a file of the MIME type is posted and the form fields (name to value) to send
    // with it. An empty location is given a new unique name; on success the location is the
    // one the service stored the file under. False with the failure in result, and the
    // location, address and fields left as they were.
    virtual bool getAttachmentUpload(TTaskResult &result, QString &location, const QString &mimeType,
                                     QString &url, QMap<QString, QString> &formFields) const = 0;
};

#define IDrillRunnerAttachments_iid "org.zentoria.DrillRunnerAttachments"
Q_DECLARE_INTERFACE(IDrillRunnerAttachments, IDrillRunnerAttachments_iid)
