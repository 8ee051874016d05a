/*
 * Sets up the attempt state that the runners build on and supplies the answers that hold unless a
 * derived class overrides them: not grading, and no current question.
 */
#include "application/course_runner/course_runner_state.h"

#include "application/course_runner/course_runner_log.h"
#include "application/session/app_session.h"
#include "content/users/user.h"

#include <QtCore/QMetaEnum>

Q_LOGGING_CATEGORY(lcCourseRunnerBase, "kd.course_runner_base")

const char *drillActionName(int action)
{
    // valueToKey gives null for a number outside the enum.
    const char *name = QMetaEnum::fromType<TCourseEnumsNS::TCourseDrillAction>().valueToKey(action);
    return name ? name : "?";
}

TCourseRunnerState::TCourseRunnerState(TAppSession *appSession, const TLtiTaskPtr &ltiTask, bool limitAttempts,
                                       QObject *parent)
    : TAsyncTask(parent)
    , limitAttempts(limitAttempts)
    , course(TCoursePtr::create())
    , appSession(appSession)
    , ltiTask(ltiTask)
{
    // Without a session or a current user, userNum keeps its initial 0.
    if (appSession) {
        database = appSession->database();
        if (const QSharedPointer<TUser> user = appSession->currentUser())
            userNum = user->userNum;
    }
}

TCourseRunnerState::~TCourseRunnerState() = default;

bool TCourseRunnerState::isGrading() const
{
    return false;
}

int TCourseRunnerState::currentQuestionIndex() const
{
    // Cannot be mistaken for a question, since real indexes start at 0.
    return -1;
}
