#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include <memory>

class QTreeWidget;
class TAppSession;
class TCourse;
class TCourseEntriesPage;

namespace Ui {
class CopyEntriesToTaskForm;
}

// The choice behind the entries page's copy to another task: which entries of the course
// or test being edited, and which of the school's own courses or tests without results
// receives them. The destinations are fixed when the dialog is made; the entries mirror
// the page's tree each time loadEntries runs. A course copied into a test offers no lesson
// or test entry. The dialog writes nothing: the page copies what was chosen.
class TCopyEntriesToTaskForm : public TKoldarForm
{
    Q_OBJECT

public:
    // coursesWithResults is the page's set of course numbers with results, which are not
    // offered; the page must outlive the dialog.
    TCopyEntriesToTaskForm(TAppSession *session, const QSharedPointer<TCourse> &course, QTreeWidget *entryTree,
                           const QSet<int> *coursesWithResults, TCourseEntriesPage *page);
    ~TCopyEntriesToTaskForm() override;

    // Mirrors the rows of the page's entry tree; the page calls it before every showing.
    void loadEntries();
    // ENTRY_NUM of the selected rows, in selection order.
    QList<int> selectedEntryNums() const;
    // The course or test chosen in the combo of the checked kind; 0 when that combo is empty.
    int targetTaskNum() const;
    // Neither a course nor a test can receive the entries.
    bool hasNoTargets() const;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnCopy_clicked();
    void on_radioCourse_clicked();
    void on_radioTest_clicked();

private:
    void loadTargets(const QSet<int> *coursesWithResults);
    void updateEntryStates();

    std::unique_ptr<Ui::CopyEntriesToTaskForm> ui;
    TAppSession *mSession;
    QSharedPointer<TCourse> mCourse;
    bool mIsSourceCourse = true;
    QPointer<QTreeWidget> mEntryTree;
    QList<int> mEntryTypes;
};
