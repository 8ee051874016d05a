#pragma once

#include "content/course/records/course.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>

class QWidget;
class TClass;
class TSyllabusList;
class TUser;

// The results forms build on the runners, so a runner cannot open them itself: the forms
// register here how the results of an attempt are shown, and a runner asks for them through
// these calls when a course or a test ends.
namespace TCourseResultsViews {

// What the results of one test attempt are shown with.
struct TestEntryResults
{
    TClass *studentClass = nullptr;
    TUser *student = nullptr;
    int dbVersion = 0;
    QSharedPointer<TSyllabusList> syllabusList;
    QString countryCode;
    int testNum = 0;
    QString testName;
    bool translatable = false;
    // 0 or less for a test run on its own.
    int courseNum = 0;
    int courseEntryNum = 0;
    QString courseName;
    int scoreDisplay = 0;
    int attemptNum = 0;
    bool showEntryNumbers = false;
};

using CourseResultsView = std::function<void(const TCoursePtr &course, int attemptNum, QWidget *parent)>;
using TestEntryResultsView = std::function<void(const TestEntryResults &results, QWidget *parent)>;

void setCourseResultsView(CourseResultsView view);
void setTestEntryResultsView(TestEntryResultsView view);

// Opens the results of attempt attemptNum of the course; false when the program holds no
// results form.
bool showCourseResults(const TCoursePtr &course, int attemptNum, QWidget *parent);
// Opens the results of the test attempt; false when the program holds no results form.
bool showTestEntryResults(const TestEntryResults &results, QWidget *parent);

} // namespace TCourseResultsViews
