#pragma once

#include "application/session/home_activity.h"
#include "application/session/user_activity_type.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_list.h"
#include "widget/admin/admin_page.h"

#include <QtGui/QIcon>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <array>
#include <memory>

class QEvent;
class QTimer;
class QTreeWidgetItem;
class TAppSession;
class THtmlDelegate;
class TReportParams;
class TTaskResult;

namespace Ui {
class MainPageStudentHome;
}

// The kinds of item in the home page's task tree (the item's QTreeWidgetItem type). The
// group items make the tree's fixed skeleton; the rows below them stand for a course or
// test of the page's lists. 28 is not used.
enum THomeTaskItemType {
    hiActivity = 1,
    hiPriority = 2,
    hiPriorityCourses = 3,
    hiPriorityCourse = 4,
    hiPriorityTests = 5,
    hiPriorityTest = 6,
    hiUpcoming = 7,
    hiUpcomingCourses = 8,
    hiUpcomingCourse = 9,
    hiUpcomingTests = 10,
    hiUpcomingTest = 11,
    hiTasks = 12,
    hiCustomCourses = 13,
    hiCustomTests = 14,
    hiCourses = 15,
    hiCourseGroup = 16,
    hiCourse = 17,
    hiTests = 18,
    hiTestGroup = 19,
    hiTest = 20,
    hiResults = 21,
    hiResultsCustomCourses = 22,
    hiResultsCustomTests = 23,
    hiResultsCourses = 24,
    hiResultsCourseGroup = 25,
    hiResultsCourse = 26,
    hiResultsPractice = 27,
    hiResultsTests = 29,
    hiResultsTestGroup = 30,
    hiResultsTest = 31,
};

// The data of a task tree item, all in column 0.
enum THomeTaskItemRole {
    roleTaskNum = Qt::UserRole,  // the course or test of a row; 0 for the skeleton's groups
    roleHtmlKey = Qt::UserRole + 1,
    roleDepth = Qt::UserRole + 2,
    roleDimmed = Qt::UserRole + 3,
    roleRowHeight = Qt::UserRole + 4,
};

// The student's home page, where a signed-in student starts out: a tree of everything
// there is to do or that was done (activity and messages, priority and upcoming tasks,
// all courses and tests, results) beside the page of the chosen item. The session's
// signals only mark data stale; the page reads what is stale when it is shown.
class TMainPageStudentHome : public TAdminPage, public TCourseList::IMissingCourseHandler
{
    Q_OBJECT
    Q_INTERFACES(TCourseList::IMissingCourseHandler)

public:
    TMainPageStudentHome(TAppSession *session, QWidget *parent);
    ~TMainPageStudentHome() override;

    // Which data the next reload reads.
    struct ReloadFlags
    {
        bool needActivities = true;
        bool needCourseInfo = true;
        bool needCourseResults = true;
        bool needMessages = true;
        bool needPractiseResults = true;
        bool needTestInfo = true;
        bool needTestResults = true;

        bool any() const;
        void setAll();
    };

    QString helpUrl() const override;
    // The network database could not be opened and the local one is used.
    bool localFallbackUsed() const { return mLocalFallbackUsed; }
    void setLocalFallbackUsed(bool used) { mLocalFallbackUsed = used; }
    void refreshPage() override;
    bool scrapePage() override;

    // The page's widgets and state, as the page's owner and its tests see them.
    Ui::MainPageStudentHome *form() const { return ui.get(); }
    const TCourseList &courseList() const { return courses; }
    const TCourseList &testList() const { return tests; }
    const QSet<int> &onDemandCourseNums() const { return onDemandCourses; }
    const QSet<int> &onDemandTestNums() const { return onDemandTests; }
    const QList<THomeActivity> &activityList() const { return activities; }
    const ReloadFlags &reloadFlags() const { return flags; }
    int reloadPasses() const { return reloadCount; }
    int currentTask() const { return currentTaskType; }
    int currentTaskNumber() const { return currentTaskNum; }
    bool startAllowed() const { return canStart; }
    bool resumeAllowed() const { return canResume; }
    QTreeWidgetItem *typeItem(int type) const;
    // Replaces the course and test lists as the reads leave them (the benchmarks and the
    // tests of the task rows start from lists they built).
    void setTaskLists(const TCourseList &courseList, const TCourseList &testList, const QSet<int> &onDemandCourseNums,
                      const QSet<int> &onDemandTestNums);

    // The task tree: its fixed skeleton of groups, and one item placed under the last
    // item of the parent type (top level for 0).
    void buildTaskTree();
    QTreeWidgetItem *addTaskItem(int type, const QString &text, int num, int parentType, const QString &key);
    void clearGroup(int type);
    void setCurrentTask(QTreeWidgetItem *item);

    // Reading what is stale: checkReloads runs one pass and reports a failure; the pass
    // itself returns false with the failing reader's result.
    bool reloadInformation(TTaskResult &result, QString &popupHtml);

    // The page's data, each read through the report parameters.
    bool reloadActivities(TTaskResult &result);
    bool reloadCourses(TTaskResult &result, int number);
    bool reloadCourseResults(TTaskResult &result);
    bool reloadTests(TTaskResult &result, int number);
    bool reloadTestResults(TTaskResult &result);
    bool reloadPractiseTopics(TTaskResult &result);
    bool reloadPractiseLevels(TTaskResult &result);
    bool loadMissingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type) override;
    bool missingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type);

    // The course and test rows of the four groups, and the panels of the shown task.
    void fillCourseTasks();
    void fillTestTasks();
    void showTaskProgress(const TCoursePtr &course, bool assigned);
    void showGradingStatus(const TCoursePtr &course);

    // Showing and acting on the current item.
    void showCurrentTask(QTreeWidgetItem *item);
    void showAttempt();
    void viewAttempt();
    void startTask(bool resume);

public Q_SLOTS:
    void on_actionLogout_triggered();
    void on_actionRefresh_triggered();
    void on_actionShowLegacyTasks_triggered();
    void on_homeTasks_currentItemChanged(QTreeWidgetItem *item);
    void on_homeTasks_itemClicked(QTreeWidgetItem *item);
    void on_btnResume_clicked();
    void on_btnStart_clicked();
    void on_btnView_clicked();
    void on_comboCourseAttempt_currentIndexChangedInt(int index);
    void on_pracTopics_itemSelectionChanged();
    void sectionResized(int logicalIndex, int oldSize, int newSize);
    void activityEnded(TUserActivityTypeNS::TUserActivityType type);
    void checkReloads();
    void coursesReloaded();
    void messagesChanged();
    void someResultsCleared();
    void practisePageChanged();

protected:
    bool event(QEvent *event) override;

private:
    // Private helpers of the tree and the reload (page layout and reloading).
    // The task made current when none is remembered: the first priority task, else the
    // activity entry when nothing is upcoming, else the first upcoming task (tests first).
    void chooseDefaultTask();
    // The first row of the tests group, else of the courses group, whichever is shown
    // first (expanding it); the group itself when neither is.
    QTreeWidgetItem *firstChildOfVisibleGroup(int groupType, int testsType, int coursesType) const;
    QTreeWidgetItem *findCurrentTaskItem() const;
    void reloadWhenVisible();
    QTimer *reloadTimer = nullptr;

    // Private helpers of the reads.

    // Fresh report parameters of the session with the settings' application number.
    std::unique_ptr<TReportParams> newReportParams() const;
    // The practice grids' choices: user, class, date range and syllabus.
    void setPractiseChoices(TReportParams &params) const;
    // The course or test list of the type: all (number below 1) or the one course added.
    bool reloadTaskList(TTaskResult &result, int number, TCourseTypeEnumNS::TCourseType type);

    // Private helpers of the task rows and the details panel.
    struct TaskRowTypes;
    // The rows of one kind (courses or tests) in the four groups.
    void fillTasks(const TCourseList &list, const QSet<int> &onDemand, const TaskRowTypes &types);
    // Rows under the custom or the plain parent, consecutive courses of one group name
    // under one group row.
    void placeTaskRows(const QList<TCoursePtr> &list, int customParent, int parent, int groupRowType, int rowType);
    // The session runs from an LMS launch whose LMS keeps the tasks itself.
    bool lmsHasOwnTasks() const;

    // Private helpers of showing and acting on a task.
    void showCourseDetails(const TCoursePtr &course);
    void showTestDetails(const TCoursePtr &test);
    // One entry per attempt, the latest current, then that attempt is shown.
    void fillAttemptCombo(const TCoursePtr &test);
    // The page of the key in the current language's lessons, else the null page.
    void showHtmlPage(const QString &key);

    TAppSession *mSession;
    std::unique_ptr<Ui::MainPageStudentHome> ui;
    THtmlDelegate *taskDelegate = nullptr;
    bool mLocalFallbackUsed = false;

    ReloadFlags flags;
    int currentTaskType = 0;
    int currentTaskNum = 0;
    std::array<QTreeWidgetItem *, 32> typeItems{};
    bool rowHeightsStored = false;
    int reloadCount = 0;
    // A reload's requests are under way: a timer or signal their wait lets through waits
    // for them.
    bool reloading = false;
    bool suppressAttemptChange = false;
    bool canStart = false;
    bool canResume = false;
    QIcon alarmIcon;
    bool constructing = false;
    // The messages have been read, or their read tried, once.
    bool messagesRead = false;

    TCourseList courses;
    TCourseList tests;
    QSet<int> onDemandCourses;
    QSet<int> onDemandTests;
    QList<THomeActivity> activities;
};
