#include "application/course_runner/course_runner_state.h"

TCourseRunnerState::TCourseRunnerState(QObject *parent)
    : QObject(parent)
    , course(TCoursePtr::create())
{
}

TCourseRunnerState::~TCourseRunnerState() = default;
