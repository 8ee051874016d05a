#pragma once

#include "content/course/records/course.h"

#include <QtCore/QObject>

// The state of one attempt at a course or test: the course being run and the attempt's
// number.
class TCourseRunnerState : public QObject
{
public:
    explicit TCourseRunnerState(QObject *parent = nullptr);
    ~TCourseRunnerState() override;

    // COURSE_ATTEMPT_NUM of the attempt being run; above 0 once an attempt exists.
    int attemptNum = 0;
    // The course or test being run; a new empty course until it is read.
    TCoursePtr course;
};
