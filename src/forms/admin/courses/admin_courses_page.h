#pragma once

#include "content/course/records/course_entry_list.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QEvent;
class QTreeWidgetItem;
class TAppSession;
class TButtonGroup;
class TCourse;
struct TCourseFilter;
class TCourseList;
class TLtiTask;

Q_DECLARE_LOGGING_CATEGORY(lcAdminCoursesPage)

namespace Ui {
class adminCoursesPage;
}

// The Courses and Tests pages: the session's courses, tests and lesson sets as a tree
// grouped by group name and narrowed by type, origin, country, legacy and hidden filters,
// the details of the selected one, the classes that have it and, in a session an LMS
// launched, its LTI task. One class serves the full page (22), the courses page (23) and
// the tests page (24); the page id sets the captions, the wording and which rows show.
// The page edits the session's cached records in place and writes the modified ones in
// one transaction when the selection moves or an action starts.
class TAdminCoursesPage : public TAdminPage
{
    Q_OBJECT

public:
    // The ids of the ten option check boxes, as TCourse::optionFlag numbers them.
    enum OptionId {
        OptionTempoChange = 0,
        OptionFeedback = 1,
        OptionResultsShowEnd = 2,
        OptionEntriesUserView = 3,
        OptionAttemptUserView = 4,
        OptionShowNavigator = 5,
        OptionShowScore = 6,
        OptionShowEntryNumber = 7,
        OptionMustResume = 8,
        OptionAdminHidden = 9
    };
    // The ids of the origin filter: every course, the supplied ones, the school's own.
    enum OriginFilter { OriginAll = 0, OriginIncluded = 1, OriginCustom = 2 };

    TAdminCoursesPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminCoursesPage() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The details from the selection.
    void showCourse();
    // Copies the details into the shown course; with save, checks and writes it. False when
    // the check or the write failed.
    bool scrapeCourse(bool save);
    // Writes every modified course of the session's list and every modified LTI task in
    // one transaction.
    bool saveModifiedCourses();
    // Saves, re-reads the session's courses and selects selectNum.
    void reloadCourseList(int selectNum);
    // Refills the set of courses and tests that have results.
    bool readCoursesWithResults();
    // Finds the launch's LTI task and the course or test it is attached to.
    void refreshLtiTask();
    void updateEntriesViewOptions(const QSharedPointer<TCourse> &course, bool forceOn);
    void showEntryCount();
    void showTimeslotStatus();
    // The new name of a course whose group is renamed from oldGroup to newGroup: the old
    // group name at the start, alone or followed by a blank, is replaced; any other name
    // stays as it is.
    static QString renamedForGroup(const QString &name, const QString &oldGroup, const QString &newGroup);

    // What the page shows and has selected, for the window's tests and the actions.
    int shownCourse() const { return shownCourseNum; }
    QList<int> selectedCourses() const { return selectedCourseNums; }
    bool isGroupNodeEditable() const { return groupNodeEditable; }
    bool isGroupNodeEdited() const { return groupNodeEdited; }
    int originFilter() const { return courseOriginFilter; }
    const QSet<int> &courseNumsWithResults() const { return coursesWithResults; }

public Q_SLOTS:
    void refreshClassList();
    void classRenamed(int classNum, const QString &name);
    void refreshCourseList(bool reshowCourse);
    void on_courseList_itemSelectionChanged();
    void nameGroupEditTimeout();
    void bulkGroupEditTimeout();
    void checkboxes_clicked(int type);
    void scoreDisplayClicked();
    void platformTopicsClicked();
    void courseTypeClicked(int id);
    void courseFilterClicked();
    void reselectCourse();
    void updateLti(QSharedPointer<TCourse> course);
    void on_actionExportCourse_triggered();
    void on_actionImportCourse_triggered();
    void on_actionResClearCourseAll_triggered();
    void on_actionSelectAllClasses_triggered();
    void on_actionSelectNoClasses_triggered();
    void on_allowQuestionReview_clicked();
    void on_courseAllowResume_clicked();
    void on_courseResultsUserView_clicked();
    void on_btnCopyCourse_clicked();
    void on_btnDeleteCourse_clicked();
    void on_actionNewCourse_triggered();
    void on_btnInfoPlatform_clicked();
    void on_btnEditEntries_clicked();
    void on_btnRunCourse_clicked();
    void on_btnTimeLimit_clicked();
    void on_btnTimeslots_clicked();
    void on_btnSettingsCourse_clicked();
    void on_btnAttachLti_clicked();
    void on_btnResubmitLti_clicked();
    void on_comboLtiResultAttemptType_currentIndexChanged(int value);
    void on_actionDisableClassCourses_triggered();
    void on_actionDisableAllClassCourses_triggered();
    void on_courseNumAttempts_valueChanged(int value);
    void setCurrentAdminHiddenMessage();
    void on_ltiTaskList_itemDoubleClicked(QTreeWidgetItem *itm, int col);
    void on_actionShowOnlyRecentLtiTasks_toggled(bool checked);

private:
    TAppSession *session() const;
    bool hasAccess(int level) const;
    // Editable: the build with all topics, or a course that is not locked by its import;
    // and the user may edit courses.
    bool isEditable(const QSharedPointer<TCourse> &course) const;
    // The session's course of that number; null when none.
    QSharedPointer<TCourse> findCourse(int courseNum) const;
    bool testWording() const;

    // Captions, filter defaults, visibility and menus by page id.
    void setupPageMode(int pageId);
    // The captions of the page id; again after a language change.
    void applyModeCaptions();
    // The filter record from the page's widgets.
    TCourseFilter buildCourseFilter() const;
    // The session's courses in the order the tree shows them.
    TCourseList sortedCourses() const;

    // Visibility, enabled state and captions of the details for the shown course.
    void updateCourseControls(const QSharedPointer<TCourse> &course, bool &hasResults);
    void setAdminHiddenMessage(const QSharedPointer<TCourse> &course);

    // Removes the selected class's links to the selected courses.
    void deleteClassCourses(bool allApplications);

    void setupLtiPanel();
    void showLtiAttachment(const QSharedPointer<TCourse> &course);

    // Writes the timers of the course and its entries in one transaction. A failure is shown
    // and the entries are kept with their edited limits (the course record keeps its own),
    // for the timer editor to show and a later save to write.
    bool saveTimers(const QSharedPointer<TCourse> &course, const TCourseEntryList &entries);

    int shownCourseNum = 0;
    QList<int> selectedCourseNums;
    bool showingCourse = true;
    bool groupNodeEditable = false;
    bool groupNodeEdited = false;
    int refreshCourseNum = 0;
    QString refreshGroupName;
    QSet<int> coursesWithResults;
    // By course number: entries whose edited time limits could not be saved.
    QHash<int, TCourseEntryList> unsavedEntryTimers;
    QSharedPointer<TCourse> blankCourse;
    TButtonGroup *optionButtons = nullptr;
    TButtonGroup *filterTypeButtons = nullptr;
    TButtonGroup *courseTypeButtons = nullptr;
    TButtonGroup *platformButtons = nullptr;
    TButtonGroup *scoreDisplayButtons = nullptr;
    int courseOriginFilter = OriginAll;
    bool filterClickActive = false;
    bool editTimeoutActive = false;
    bool allTopicsApp = false;
    int ltiTaskCourseNum = 0;
    QSharedPointer<TLtiTask> currentLtiTask;
    QString attachedSuffix;
    QList<QWidget *> ltiDetailWidgets;
    bool resubmitPending = false;
    bool resubmitAvailable = false;
    bool platformRecurse = false;
    std::unique_ptr<Ui::adminCoursesPage> ui;
};
