#pragma once

#include "content/course/records/course_entry_list.h"
#include "notation/transpose/transpose_selected_option.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include <memory>

class QHeaderView;
class QShowEvent;
class QTreeWidgetItem;
class TAppSession;
class TButtonGroup;
class TAdminContentQuestion;
class TCopyEntriesToTaskForm;
class TCourse;
class TLessonViewer;
class TLevel;
class TSyllabus;
class TSelectContentQuestionsForm;

namespace Ui {
class CourseEntriesPage;
}

// The entries of a course, test or lesson list, hosted by the form createForm builds: the
// entry tree (a test's descriptions spanning its first three columns), a test's totals
// row, and the previews. Its preview buttons hand a drill entry, or one library question
// of it, to the main window as single-drill params through showAdminForm; the receiver
// takes the params over. A course that is read-only or has results is only shown.
class TCourseEntriesPage : public TAdminPage
{
    Q_OBJECT

public:
    TCourseEntriesPage(int formId, TAdminSession *session, QWidget *parent, int courseNum);
    ~TCourseEntriesPage() override;

    // The form for ids 22, 23 and 24 that hosts the page of the course, test or lesson list
    // courseNum; an error box and null when there is no such course.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *parent, int courseNum);

    QString helpUrl() const override;
    void refreshPage() override;
    // Writes what changed; true without writing anything for a course that is only shown.
    bool scrapePage() override;
    // Every changed entry in one transaction; true when nothing needed writing.
    bool saveEntries();
    // Re-reads the entries and shows the one with that number, else the first.
    void reloadEntryList(int entryNum);
    void updateControlStates();
    // ENTRY_NUM of a tree item, 0 for none.
    static int entryNumOfItem(const QTreeWidgetItem *item);

    int recordNum() const { return mCourseNum; }
    // ENTRY_NUM of the entry the page shows, 0 when none.
    int entryNum() const { return mEntryNum; }
    const TCourseEntryList &entries() const { return mEntries; }
    // The course, test or lesson list; null when none was found.
    QSharedPointer<TCourse> course() const { return mCourse; }
    bool isTest() const;
    bool readOnly() const { return mReadOnly; }
    bool hasResults() const { return mHasResults; }
    // The transposition last chosen for a preview, kept for the next one.
    const Transpose::SelectedOption &lastTransposition() const { return mLastTransposition; }

    // Entry panel: whether the shown entry's plays count applies, and whether its topic has
    // a second plays count; both decide what is read back of the plays controls.
    bool playsApply() const { return mPlaysApply; }
    bool secondPlaysApply() const { return mSecondPlaysApply; }

    // Copying entries to another course or test.
    // Appends copies of the page's entries with those numbers (1 to the entry count; others
    // are passed over), in ascending order, to the end of the course or test targetNum and
    // writes them in one transaction; the page's own entries stay as they are. False after
    // the error box of a failure, which writes nothing.
    bool copyEntriesToTask(int targetNum, QList<int> entryNums);

    // Entry sources, field handlers and reading the panel back: the panel into the current
    // entry, checked; final insists on library questions. False when the check refuses,
    // with the values already read left in the entry. Nothing is read for a course that is
    // only shown.
    bool scrapeEntry(bool final);
    // The syllabi and tests the entries use; their lists always offer them.
    const QSet<int> &syllabiInUse() const { return mSyllabiInUse; }
    const QSet<int> &testsInUse() const { return mTestsInUse; }
    // The syllabus chosen in the syllabus list; null for none.
    QSharedPointer<TSyllabus> currentSyllabus() const;

public Q_SLOTS:
    // Entry sources: the syllabi a level drill may choose.
    void refreshSyllabusList();

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void someResultsCleared();
    void on_entryTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void entryTreeHeaderResized();
    void entrySectionResized(int logicalIndex, int oldSize, int newSize);
    void reselectEntryNum();
    void on_libraryQuestions_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_btnRunEntry_clicked();
    void on_btnRunQuestion_clicked();
    void on_btnRunSelect_clicked();

    // Entry panel.
    void selectQuestionsFinished();
    void useAssessmentPercentagesClicked();

    // Entry sources and field handlers.
    void syllabiReloaded();
    void on_syllabusLookup_currentIndexChanged(int row);
    void on_topicLookup_currentIndexChanged(int row);
    void on_levelLookup_currentIndexChanged(int row);
    void on_lessonLookup_currentIndexChanged(int row);
    void on_entryTestLookup_currentIndexChanged(int row);
    void on_cbShowAllSyllabi_clicked();
    void entryTypeClicked();
    void on_entryTitle_textEdited();
    void on_entryTitleDefault_toggled(bool checked);
    void on_entryTestPassRequired_clicked();
    void on_entryTestUseMaxAttempts_clicked();
    void on_questions_valueChanged();
    void on_marksPerQuestion_valueChanged();
    void on_plays_valueChanged();
    void on_timeLimit_changed();
    void on_comboFiguredChords_currentIndexChangedInt();
    void on_mixerAvailable_currentIndexChangedInt(int index);
    void on_libraryQuestions_itemSelectionChanged();
    void on_libraryThreadTag_textEdited(const QString &text);
    void on_threadingAction_currentIndexChanged();

    // Entry commands.
    void on_btnInsertEntry_clicked();
    void on_btnDeleteEntry_clicked();
    void on_btnUpEntry_clicked();
    void on_btnDownEntry_clicked();
    void on_btnCopyEntry_clicked();
    void on_actionCopyEntriesToTask_triggered();
    void on_btnPlayOptions_clicked();
    void on_btnSelectQuestions_clicked();
    void on_setEntryDrillPercentageParams_clicked();
    void on_btnTranspositions_clicked();
    void on_btnFiguredChords_clicked();
    void on_libraryQuestions_itemDoubleClicked();
    void entryPreviewLessonFinished();

private:
    // Entry commands.
    // Gives btnMisc its menu of further commands.
    void installCommandMenu();
    // Reads the panel back and writes what changed; false when the command must stop.
    bool readBackAndSave(bool final);
    // Copies the panel's values into the current entry, without checks or writing.
    void readPanelDetails();
    // A library drill with a recording question, or a level drill whose level chosen in
    // the panel has one.
    bool entryHasRecordingQuestions(const TCourseEntry &entry) const;
    // The number for an entry appended at the end; 0 after the internal-error box when an
    // entry holds it already.
    int nextEntryNum() const;
    // Appends a new entry to the list; showAddedEntry gives it its tree row, shows it
    // current and gives the title, else the questions, the focus.
    void addEntry(const TCourseEntryPtr &entry);
    void showAddedEntry();
    // The entry's rows deleted in one transaction; false after the error box.
    bool deleteEntryRows(const TCourseEntry &entry);
    void moveEntry(bool up);
    // Shows a lesson or display-text entry in a lesson viewer of the page.
    void previewLesson(const TCourseEntryPtr &entry);
    QPointer<TLessonViewer> lessonViewer;
    QPointer<TCopyEntriesToTaskForm> mCopyToTaskForm;
    QPointer<TAdminContentQuestion> mQuestionEditor;
    // The library question open in mQuestionEditor; 0 when none.
    int mEditingQuestionNum = 0;

private:
    // Finds the course, whether it is only shown, and sets the columns for its kind.
    void setCourse(int courseNum);
    void readEntryList(int entryNum);
    // Fills the question list of the current entry and enables the controls for it.
    void showEntry();
    bool editable() const { return !mReadOnly && !mHasResults; }
    TCourseEntryPtr currentEntry() const;

    // Columns, rows and totals.
    void setupTestColumns(QHeaderView *header, QTreeWidgetItem *headerItem) const;
    void setupCourseColumns();
    void updateEntryRow(int row);
    void updateTotals();
    QString entryDescription(const TCourseEntry &entry) const;
    QString levelDrillText(const TCourseEntryDrill &drill, int column) const;

    // Builds the params of the current entry for question questionNum (0: all of them);
    // when they offer transpositions, the teacher picks one first. Nothing is emitted when
    // the pick is cancelled.
    void previewEntry(int questionNum, bool chooseTransposition);

    // Entry panel: what the constructor sets up of it once the form is built.
    void setupPanel();
    // Fills the value lists of its combos (constructor and refreshPage).
    void installValueLists();
    // Sets the plays controls and playsApply/secondPlaysApply for the entry drilling
    // topicNum (0 for a library drill, whose plays always apply).
    void updatePlaysForTopic(const TCourseEntryPtr &entry, int topicNum);
    // Whether a level drill of topicNum plays its question again: false for a topic that says
    // so (its plays read "NA"), true for any other topic and for one not in the topic list.
    bool topicReplays(int topicNum) const;
    // Gives the current entry its automatic title when it needs one.
    void updateAutoTitle();
    // A level drill takes the default marks of the topic chosen in topicLookup.
    void applyTopicDefaultMarks();
    // Make a row current so that its change handler runs exactly once.
    void selectEntryRow(int row);
    void selectTopicRow(int row);
    void selectLevelRow(int row);
    // Takes the chosen library questions, in that order, into the current drill entry.
    void applySelectedQuestions(const QList<int> &questionNums);
    void showDrillEntry(const TCourseEntry &entry, const TCourseEntryDrill &drill);
    void showTestEntry(const TCourseEntry &entry);
    // The syllabus, topic and level of a level drill in their lookups, each handler run once.
    void showLevelDrillSources(const TCourseEntryDrill &drill);
    // The random-order box and the text that tell how the library questions are drawn.
    void showRandomInfo(const TCourseEntryDrill &drill);
    // SYLLABUS_NUM of the session's default class; 0 when there is none.
    int defaultClassSyllabusNum() const;

    // Entry sources, field handlers and reading the panel back.
    TAppSession *entriesSession() const;
    // The lists filled once and the connections of the handlers (constructor).
    void connectEntrySources();
    // The topics of the chosen syllabus, the levels of the chosen topic, the tests an entry
    // may run and the syllabi and tests in use.
    void loadEntryTopics();
    void loadLevels();
    void reloadTestList();
    void refreshUsedSources();
    // The lesson list, filled once.
    void fillLessonList();
    // What the pass-score controls of a test entry enable.
    void updatePassRules();
    // The chord palette and playback controls the entry's questions or level call for.
    void updateFiguredChordControls(const TCourseEntryPtr &entry);
    // The controls of the entry's type into the entry and its drill settings, each value
    // only where it differs.
    void scrapeEntryDetails(const TCourseEntryPtr &entry);
    // A test's check as the test runner makes it; the faulty entry is made current.
    bool checkTest();

    std::unique_ptr<Ui::CourseEntriesPage> ui;
    int mCourseNum;
    QSharedPointer<TCourse> mCourse;
    bool mReadOnly = true;
    bool mHasResults = false;
    QSet<int> mCoursesWithResults;
    int mEntryNum = 0;
    TCourseEntryList mEntries;
    bool mShowingEntry = false;
    Transpose::SelectedOption mLastTransposition;

    // Entry panel.
    TCourseEntryPtr mDefaultEntry;
    TCourseEntryDrillPtr mDefaultDrill;
    TButtonGroup *mEntryTypeGroup = nullptr;
    TButtonGroup *mAssessmentGroup = nullptr;
    QString mSyllabusCopyright;
    QString mTestCopyright;
    QPointer<TSelectContentQuestionsForm> mSelectQuestionsForm;
    bool mAllTopicsBuild = false;
    QSet<int> mBrowserQuestionTypes;
    QSet<int> mBrowserTopics;
    bool mPlaysApply = true;
    bool mSecondPlaysApply = false;

    // Entry sources.
    QSet<int> mSyllabiInUse;
    QSet<int> mTestsInUse;
    // The levels of the last syllabus and topic loaded; row i of levelLookup is level i.
    QList<QSharedPointer<TLevel>> mLevels;
};
