#pragma once

#include "application/course_runner/course_runner_state.h"
#include "core/task_result.h"

// The state of an attempt without a runner around it, for the tests of its questions, changes
// and database side: it offers no attachments, as a runner on a local connection.
class TPlainRunnerState : public TCourseRunnerState
{
public:
    using TCourseRunnerState::TCourseRunnerState;

    bool canUseAttachments(TTaskResult &) const override { return false; }
    bool getAttachmentDownloadUrl(TTaskResult &result, const QString &, QString &) const override
    {
        return refuse(result);
    }
    bool getAttachmentUpload(TTaskResult &result, QString &, const QString &, QString &,
                             QMap<QString, QString> &) const override
    {
        return refuse(result);
    }

private:
    static bool refuse(TTaskResult &result)
    {
        result.setError(QStringLiteral("No attachments here."), TErrorTypeNS::etClientLogic);
        return false;
    }
};
