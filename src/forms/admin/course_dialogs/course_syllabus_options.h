#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class TAppSession;
class TCourse;

namespace Ui {
class CourseSyllabusOptions;
}

Q_DECLARE_LOGGING_CATEGORY(lcCourseSyllabusOptions)

// The drill options of one course or test: terminology, sounds, rule sets, labels, solfege
// and playback, chord-symbol display and beat groupings, with the course's choice of whether
// its level drills use them too. It edits only its widgets: showCourse fills them from the
// course, and after the dialog ran scrapeCourse copies them back into the course record,
// raising the change marks of what differs; the caller writes the course. Closing the
// window stops every sound and accepts the dialog.
class TCourseSyllabusOptions : public TKoldarForm
{
    Q_OBJECT

public:
    // The parent is needed: the dialog sizes itself by the parent's screen.
    explicit TCourseSyllabusOptions(QWidget *parent);
    ~TCourseSyllabusOptions() override;

    // A course or test whose options were never stored starts from the options a new course
    // gets (TCourse::adoptDrillOptions with TAppSession::newCourseDrillOptions), so that what
    // is set here is stored with it. Options that are stored must have been read already.
    void showCourse(TAppSession *session, const QSharedPointer<TCourse> &course);
    // False when the beat-grouping editor found its selection invalid and warned; the other
    // options are copied all the same. Not whether anything changed.
    bool scrapeCourse(const QSharedPointer<TCourse> &course);

protected:
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    void sizeScrollArea();

    int courseType = 0;
    QString courseName;
    std::unique_ptr<Ui::CourseSyllabusOptions> ui;
};
