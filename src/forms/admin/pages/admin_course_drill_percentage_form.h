#pragma once

#include "content/course/records/course.h"
#include "content/course/records/course_entry.h"
#include "widget/forms/koldar_form.h"

#include <memory>

namespace Ui {
class TAdminCourseDrillPercentageForm;
}

// The modal dialog "Course Progress Parameters" of one drill entry of a course: the score
// percentages and the actions of moving backwards, remaining and moving forward. Its close
// checks them and puts them into the entry's drill settings, marked modified, for the next
// save of the course; it writes nothing itself.
class TAdminCourseDrillPercentageForm : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TAdminCourseDrillPercentageForm(QWidget *parent);
    ~TAdminCourseDrillPercentageForm() override;

    void showEntry(const TCoursePtr &course, const TCourseEntryPtr &entry, bool readOnly);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    std::unique_ptr<Ui::TAdminCourseDrillPercentageForm> ui;
    TCoursePtr mCourse;
    TCourseEntryPtr mEntry;
    bool mReadOnly = true;
};
