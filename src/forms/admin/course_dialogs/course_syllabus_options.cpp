/*
 * Moves a course's drill options between its record and three option widgets that share one
 * TDrillOptions object. showCourse has to run first: it fills the widgets and keeps the name and
 * type that the caption and the help button use later. scrapeCourse then reads the widgets back,
 * and its result comes from the time signature widget alone.
 */
#include "forms/admin/course_dialogs/course_syllabus_options.h"

#include "ui_course_syllabus_options.h"

#include "application/session/app_session.h"
#include "content/course/records/course.h"
#include "sound/audio/audio_system.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_helpers.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCourseSyllabusOptions, "kd.admin.course_syllabus_options")

TCourseSyllabusOptions::TCourseSyllabusOptions(QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::CourseSyllabusOptions>())
{
    ui->setupUi(this);
    ui->btnHelp->show();
    sizeScrollArea();
}

// Defined here, where the Ui class is complete, because the unique_ptr must be able to delete it.
TCourseSyllabusOptions::~TCourseSyllabusOptions() = default;

// Asks for the content's full size plus room for the scroll bar and frame, then caps it at a share
// of the screen. On an available area of 1920 x 1040 the minimum never exceeds 1536 x 728; larger
// content scrolls.
void TCourseSyllabusOptions::sizeScrollArea()
{
    // The local variable hides the method of the same name, hence this->. Without a screen the
    // size stays invalid and no cap is applied.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    QSize size = ui->scrollAreaWidgetContents->minimumSizeHint();
    size.rheight() += scrollBarExtent(ui->scrollArea->horizontalScrollBar()) + 2 * ui->scrollArea->frameWidth();
    size.rwidth() += 2 * ui->contentsLayout->spacing();
    if (available.isValid()) {
        size.setWidth(std::min(size.width(), int(std::lround(available.width() * 0.8))));
        size.setHeight(std::min(size.height(), int(std::lround(available.height() * 0.7))));
    }
    ui->scrollArea->setMinimumSize(size);
    qCDebug(lcCourseSyllabusOptions) << "CourseSyllabusOptions scrollArea minSize" << size;
}

void TCourseSyllabusOptions::showCourse(TAppSession *session, const QSharedPointer<TCourse> &course)
{
    // The visible title is the caption inside the form, so the window's own title is kept blank.
    setWindowTitle(QStringLiteral(" "));
    courseName = course->COURSE_NAME.text();
    ui->windowCaption->setText(tr("Options - %1").arg(courseName));
    // Kept because the help button needs the type after this call, when the course is no longer at
    // hand.
    courseType = int(course->COURSE_TYPE);
    // Options that were never stored would be dropped at the save: the course takes those
    // of a new course, so that the values shown here are the ones written.
    if (session && course->adoptDrillOptions(session->newCourseDrillOptions()))
        qCDebug(lcCourseSyllabusOptions) << "showCourse: new options for courseNum" << course->COURSE_NUM;
    ui->useOptionsForNonFixed->setChecked(course->USE_OPTIONS_FOR_NON_FIXED);
    const TDrillOptions &options = course->drillOptions;
    ui->syllabus_options->fillChoices();
    ui->syllabus_options->showOptions(session, options, false);
    ui->syllabusOptionsChord->loadChords();
    ui->syllabusOptionsChord->showOptions(options);
    ui->syllabusOptionsTimeSig->loadTimeSignatures();
    ui->syllabusOptionsTimeSig->showOptions(options);
}

bool TCourseSyllabusOptions::scrapeCourse(const QSharedPointer<TCourse> &course)
{
    if (!course)
        return false;
    // Compared first, so that an unchanged choice does not mark the course as modified.
    const bool override = ui->useOptionsForNonFixed->isChecked();
    if (override != course->USE_OPTIONS_FOR_NON_FIXED) {
        course->USE_OPTIONS_FOR_NON_FIXED = override;
        course->setModified();
    }
    TDrillOptions &options = course->drillOptions;
    ui->syllabus_options->scrapeOptions(options);
    ui->syllabusOptionsChord->scrapeOptions(options);
    // Read last, after the other two widgets have written their values, so a false result holds
    // back none of them.
    const bool groupingsStored = ui->syllabusOptionsTimeSig->scrapeOptions(options);
    qCDebug(lcCourseSyllabusOptions) << "scrapeCourse: courseNum" << course->COURSE_NUM << "groupingsStored"
                                     << groupingsStored;
    return groupingsStored;
}

void TCourseSyllabusOptions::closeEvent(QCloseEvent *event)
{
    // Sounds started from the dialog must not play on once it is gone.
    TAudioSystem::instance()->stopAll();
    event->accept();
    // Gives the dialog an accepted result; the default close handling of a dialog would reject it.
    accept();
}

void TCourseSyllabusOptions::on_btnHelp_clicked()
{
    using enum TCourseTypeEnumNS::TCourseType;
    switch (TCourseTypeEnumNS::TCourseType(courseType)) {
    case ctTest:
        THelpSystem::instance()->showHelp(QStringLiteral("/admin/test_syllabus_options.html"), QString());
        break;
    case ctCourse:
        THelpSystem::instance()->showHelp(QStringLiteral("/admin/course_syllabus_options.html"), QString());
        break;
    // Lessons have no help page here, so the button does nothing for them.
    case ctLessons:
        break;
    }
}

void TCourseSyllabusOptions::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // The name is null until showCourse has run; before that the caption keeps the form's own
    // text.
    if (!courseName.isNull())
        ui->windowCaption->setText(tr("Options - %1").arg(courseName));
}
