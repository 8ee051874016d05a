#include "application/course_runner/course_runner_state.h"

#include "application/lti_tasks/lti_result.h"
#include "application/session/app_session.h"
#include "content/lti/lti_launch.h"
#include "database/database/database.h"

bool TCourseRunnerState::postLtiResult()
{
    if (!appSession)
        return true;
    const TLtiLaunch &launch = appSession->ltiLaunch();
    if (!launch.isValid() || launch.resourceGlobal() || !launch.hasResultSourcedId())
        return true;
    Q_ASSERT(ltiTask);
    const TLtiResult ltiResult(userNum, ltiTask->ltiResourceLinkId, course.get(), attemptNum);
    return TDatabase::sendLtiResult(taskResult, database, ltiResult.toXml());
}
