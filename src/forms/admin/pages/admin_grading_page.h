#pragma once

#include "content/course/grading_task_list.h"
#include "content/course/records/course_list.h"
#include "core/int_text_list.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtWidgets/QTableWidgetItem>

#include <memory>

class QMenu;
class QTableWidgetItem;
class TAppSession;
class TCenteredCheckBox;
class TSizeHintCacheDelegate;

namespace Ui {
class AdminGradingPage;
}

// The page on which a teacher finds the test attempts of a grading status, narrows them by
// class, user and test, opens them in the grading editor and moves them between statuses.
// Tasks are read once per status and kept; the filters refill the table from what is kept.
class TAdminGradingPage : public TAdminPage
{
    Q_OBJECT

public:
    // The date column's item: shows the date centred, sorts by the date and time.
    class DateItem : public QTableWidgetItem
    {
    public:
        explicit DateItem(const QDateTime &dateTime);
        QTableWidgetItem *clone() const override;
        QVariant data(int role) const override;
        bool operator<(const QTableWidgetItem &other) const override;
        QDateTime dateTime() const { return mDateTime; }

    private:
        QDateTime mDateTime;
    };

    TAdminGradingPage(int formId, TAppSession *session, QWidget *parent);
    ~TAdminGradingPage() override;

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

protected:
    bool event(QEvent *event) override;

private Q_SLOTS:
    void on_selectStatus_currentIndexChanged(int index);
    void on_selectClasses_itemToggled();
    void on_selectUsers_itemToggled();
    void on_selectTests_currentItemChanged();
    void on_actionSelectAllClasses_triggered();
    void on_actionSelectNoClasses_triggered();
    void on_actionSelectAllUsers_triggered();
    void on_actionSelectNoUsers_triggered();
    void on_actionSelectAllTasks_triggered();
    void on_actionSelectNoTasks_triggered();
    void on_actionRegradeSelected_triggered();
    void on_actionDontGradeSelected_triggered();
    void on_actionSubmitSelected_triggered();
    void on_actionReopenSelected_triggered();
    void on_taskList_itemChanged(QTableWidgetItem *item);
    void on_taskList_itemClicked(QTableWidgetItem *item);
    void on_btnGrade_clicked();
    void refreshClassLists();
    void refreshCourseLists();
    void refreshUserLists();
    void loadTasks(bool clearAll);
    void loadTasks() { loadTasks(false); }
    void reloadCourses();
    void classRenamed(int classNum, const QString &name);
    void userRenamed(int userNum, const QString &name);
    void resultsCleared();

private:
    using TaskList = QList<TCourseGrading::GradingTask>;

    // Connected to the button group's idToggled by the constructor: a connection by name
    // would look for the group's signal of the button pointer.
    void selectAttemptToggled(int id, bool checked);
    int currentStatus() const;
    QList<QTableWidgetItem *> checkedItems() const;
    bool isLatestAttempt(const TCourseGrading::GradingTask &task) const;
    bool mayGrade(const QString &what);
    void markOtherStatusesStale();
    void fillStatusList();
    void populateTasks();
    void setupTaskList();
    void setAttemptResult(int attemptResult);
    void setGradingStatus(int status);

    std::unique_ptr<Ui::AdminGradingPage> ui;
    TAppSession *session;
    bool updating = true;
    bool reloadPending = false;
    int checkedCount = 0;
    QSet<int> listedTests;
    TIntTextList userList;
    TCenteredCheckBox *checkBoxDelegate;
    TSizeHintCacheDelegate *sizeHintCache;
    QMenu *classesMenu = nullptr;
    QMenu *usersMenu = nullptr;
    QMenu *tasksMenu = nullptr;
    QMap<int, TCourseList::CourseQuestionsMarks> courseMarks;
    QMap<int, TaskList> taskCache;
    QMap<int, bool> loadedStatuses;
    // COURSE_USER_NUM to its highest COURSE_ATTEMPT_NUM, read with each load.
    QHash<int, int> latestAttempts;
};
