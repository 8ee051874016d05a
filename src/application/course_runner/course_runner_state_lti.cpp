/*
 * Reports the current attempt's result to the learning platform that launched the session; true
 * means either that it was sent or that nothing had to be sent.
 */
#include "application/course_runner/course_runner_state.h"

#include "application/lti_tasks/lti_result.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/lti/lti_launch.h"
#include "core/task_result.h"
#include "database/database/database.h"

bool TCourseRunnerState::postLtiResult()
{
    if (!appSession || !TProgramSettings::instance()->mLtiSession)
        return true;
    const TLtiLaunch &launch = appSession->ltiLaunch();
    // Without a sourced id the platform has named no place for a result, so this counts as
    // success.
    if (!launch.isValid() || launch.resourceGlobal() || !launch.hasResultSourcedId())
        return true;
    if (!ltiTask) {
        taskResult.setError(tr("There is no learning-platform task to return the result for."),
                            TErrorTypeNS::etClientLogic);
        return false;
    }
    const TLtiResult ltiResult(userNum, ltiTask->ltiResourceLinkId, course.get(), attemptNum);
    return TDatabase::sendLtiResult(taskResult, database, ltiResult.toXml());
}
