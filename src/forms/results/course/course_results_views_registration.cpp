#include "application/course_runner/course_results_views.h"
#include "forms/results/course/single_test_results_form.h"

// A program that holds the results forms lets its runners open them at the end of a run.
namespace {

const bool registered = [] {
    TCourseResultsViews::setCourseResultsView(&TSingleTestResultsForm::showCourseResults);
    TCourseResultsViews::setTestEntryResultsView([](const TCourseResultsViews::TestEntryResults &results,
                                                    QWidget *parent) {
        TSingleTestResultsForm::showTestEntryResults(
            results.studentClass, results.student, results.dbVersion, results.syllabusList, results.countryCode,
            results.testNum, results.testName, results.translatable, results.courseNum, results.courseEntryNum,
            results.courseName, results.scoreDisplay, results.attemptNum, results.showEntryNumbers, parent);
    });
    return true;
}();

} // namespace
