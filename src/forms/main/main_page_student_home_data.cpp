#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "ui_main_page_student_home.h"

// What the home page reads: the student's courses and tests with their attempts, the
// latest activity and the practice results.

void TMainPageStudentHome::setTaskLists(const TCourseList &courseList, const TCourseList &testList,
                                        const QSet<int> &onDemandCourseNums, const QSet<int> &onDemandTestNums)
{
    courses = courseList;
    tests = testList;
    onDemandCourses = onDemandCourseNums;
    onDemandTests = onDemandTestNums;
}

bool TMainPageStudentHome::reloadActivities(TTaskResult &result)
{
    Q_UNUSED(result)
    return true;
}

bool TMainPageStudentHome::reloadCourses(TTaskResult &result, int number)
{
    Q_UNUSED(result) Q_UNUSED(number)
    return true;
}

bool TMainPageStudentHome::reloadCourseResults(TTaskResult &result)
{
    Q_UNUSED(result)
    return true;
}

bool TMainPageStudentHome::reloadTests(TTaskResult &result, int number)
{
    Q_UNUSED(result) Q_UNUSED(number)
    return true;
}

bool TMainPageStudentHome::reloadTestResults(TTaskResult &result)
{
    Q_UNUSED(result)
    return true;
}

bool TMainPageStudentHome::reloadPractiseTopics(TTaskResult &result)
{
    Q_UNUSED(result)
    return true;
}

bool TMainPageStudentHome::reloadPractiseLevels(TTaskResult &result)
{
    Q_UNUSED(result)
    return true;
}

bool TMainPageStudentHome::loadMissingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type)
{
    return missingCourse(result, courseNum, type);
}

bool TMainPageStudentHome::missingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type)
{
    Q_UNUSED(result) Q_UNUSED(courseNum) Q_UNUSED(type)
    return true;
}
