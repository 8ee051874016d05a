#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class QTreeWidgetItem;
class TAppSession;
class TCourse;
class TCourseEntry;
class TCourseEntryList;
struct TCourseTimeLimit;

namespace Ui {
class CourseTimeLimitEditor;
}

Q_DECLARE_LOGGING_CATEGORY(lcCourseTimeLimitEditor)

// The timers of one course or test: the limit of the whole task and the limits of its drill
// entries, each with its alert and warning time. The entry editor applies to every selected
// drill row at once. The dialog edits the course and the entry list it is given in place and
// marks what changed; it has no OK or Cancel, and the caller writes after scrapeCourse.
class TCourseTimeLimitEditor : public TKoldarForm
{
    Q_OBJECT

public:
    TCourseTimeLimitEditor(TAppSession *session, QWidget *parent);
    ~TCourseTimeLimitEditor() override;

    // The list is edited in place and must outlive the dialog's use.
    void showCourse(const QSharedPointer<TCourse> &course, TCourseEntryList &entries);
    // Copies the shown values into the course and the entries, marking those that changed.
    void scrapeCourse(const QSharedPointer<TCourse> &course);

protected:
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_timerTree_itemSelectionChanged();
    void entry_changed();
    void entrySectionResized(int logicalIndex, int oldSize, int newSize);

private:
    void setupTrees();
    void setHeaderTexts();
    void showEntry(int index);
    void showEntryRow(int index, const TCourseEntry &entry, QTreeWidgetItem *row);
    void scrapeEntryItem(QTreeWidgetItem *row);
    void applyToEditedSelection();
    void refreshSummary();
    // The shown overall limit, raised to the entry total when it is below it.
    TCourseTimeLimit wholeLimit(int total) const;
    QList<int> selectedRows() const;

    TAppSession *session = nullptr;
    TCourseEntryList *entries = nullptr;
    QList<int> editedRows;
    QString courseName;
    bool loading = false;
    bool updating = false;
    bool showingEntry = false;
    std::unique_ptr<Ui::CourseTimeLimitEditor> ui;
};
