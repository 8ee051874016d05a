#pragma once

#include "content/course/course_timeslot_list.h"
#include "content/course/course_type_enums.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <memory>

class QCloseEvent;
class QShowEvent;
class QTreeWidgetItem;
class TCourse;

namespace Ui {
class CourseTimeslotEditor;
}

Q_DECLARE_LOGGING_CATEGORY(lcCourseTimeslotEditor)

// When a course or test is open: its timeslots, each from a start to an end date and time,
// in the student's own local time or in a listed time zone with or without daylight saving.
// Every edit of the details goes into the slot shown at once. The dialog edits a copy of the
// course's slots; scrapeCourse hands them back and marks the course's slots changed, and the
// caller writes the course. Closing is refused while a slot is incomplete or ends before it
// starts.
class TCourseTimeslotEditor : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TCourseTimeslotEditor(QWidget *parent);
    ~TCourseTimeslotEditor() override;

    void showCourse(const QSharedPointer<TCourse> &course);
    // True when the course's slots were replaced (they differed); false when unchanged or
    // for a null course.
    bool scrapeCourse(const QSharedPointer<TCourse> &course);

protected:
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_btnInsertTimeslot_clicked();
    void on_btnDeleteTimeslot_clicked();
    void on_timeZone_currentIndexChanged(int index);
    void on_timeslotTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void entry_changed();

private:
    void fillTimeZones();
    void setHeaderTexts();
    void showTimeslot(int index);
    void scrapeTimeslot();
    void showTimeslotRow(int number, const TCourseTimeslot &slot, QTreeWidgetItem *row);

    TCourseTimeslotList workingSlots;
    int currentIndex = -1;
    TCourseTypeEnumNS::TCourseType courseType = TCourseTypeEnumNS::TCourseType::ctTest;
    QString courseName;
    bool loading = false;
    bool showing = false;
    QStringList headerLabels;
    std::unique_ptr<Ui::CourseTimeslotEditor> ui;
};
