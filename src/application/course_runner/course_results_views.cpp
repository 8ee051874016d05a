#include "application/course_runner/course_results_views.h"

namespace TCourseResultsViews {

namespace {

CourseResultsView &courseView()
{
    static CourseResultsView view;
    return view;
}

TestEntryResultsView &testEntryView()
{
    static TestEntryResultsView view;
    return view;
}

} // namespace

void setCourseResultsView(CourseResultsView view)
{
    courseView() = std::move(view);
}

void setTestEntryResultsView(TestEntryResultsView view)
{
    testEntryView() = std::move(view);
}

bool showCourseResults(const TCoursePtr &course, int attemptNum, QWidget *parent)
{
    if (!courseView())
        return false;
    courseView()(course, attemptNum, parent);
    return true;
}

bool showTestEntryResults(const TestEntryResults &results, QWidget *parent)
{
    if (!testEntryView())
        return false;
    testEntryView()(results, parent);
    return true;
}

} // namespace TCourseResultsViews
