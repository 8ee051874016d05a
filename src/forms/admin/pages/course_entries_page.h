#pragma once

#include "content/course/records/course_entry_list.h"
#include "notation/transpose/transpose_selected_option.h"
#include "widget/admin/admin_form.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class CourseEntriesPage;
}

// The entries of a course or test.
// An administration form of the main window's stack. Its preview buttons hand a drill
// entry, or one library question of it, to the main window as single-drill params through
// showAdminForm; the receiver takes the params over.
class TCourseEntriesPage : public TAdminForm
{
    Q_OBJECT

public:
    TCourseEntriesPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);
    ~TCourseEntriesPage() override;

    // The form of id 22, 23 or 24 for the course or test recordNum; null when it cannot be built.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);

    int recordNum() const { return mRecordNum; }
    // ENTRY_NUM of the entry the page shows, 0 when none.
    int entryNum() const { return mEntryNum; }
    const TCourseEntryList &entries() const { return mEntries; }
    // The transposition last chosen for a preview, kept for the next one.
    const Transpose::SelectedOption &lastTransposition() const { return mLastTransposition; }

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_entryTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_libraryQuestions_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_btnRunEntry_clicked();
    void on_btnRunQuestion_clicked();
    void on_btnRunSelect_clicked();

private:
    // Reads the course's entries into the tree; an error box when they cannot be read.
    void readEntryList();
    // Fills the question list of the current entry and enables the buttons for it.
    void showEntry();
    void updateControlStates();
    TCourseEntryPtr currentEntry() const;
    // Builds the params of the current entry for question questionNum (0: all of them);
    // when they offer transpositions, the teacher picks one first. Nothing is emitted when
    // the pick is cancelled.
    void previewEntry(int questionNum, bool chooseTransposition);

    std::unique_ptr<Ui::CourseEntriesPage> ui;
    int mRecordNum;
    int mEntryNum = 0;
    TCourseEntryList mEntries;
    Transpose::SelectedOption mLastTransposition;
};
