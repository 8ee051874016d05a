/*
 * Shows a drill's progress percentages and action flags in a dialog and treats closing it as the
 * moment to accept them. showEntry keeps the course, the entry and the read-only flag, which
 * closeEvent needs to find the drill again. The values on screen go into a temporary record first,
 * so the real drill stays untouched until the check has passed.
 */
#include "forms/admin/pages/admin_course_drill_percentage_form.h"

#include "ui_admin_course_drill_percentage_form.h"

#include "application/settings/program_settings.h"
#include "content/course/records/course_entry_drill.h"
#include "widget/help/help_system.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>

#include <tuple>

Q_LOGGING_CATEGORY(lcCourseDrillPercentage, "kd.admin.course_drill_percentage")

TAdminCourseDrillPercentageForm::TAdminCourseDrillPercentageForm(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TAdminCourseDrillPercentageForm>())
{
    // setupUi also connects on_btnHelp_clicked by its name; renaming the button or the slot breaks
    // that link without a compile error.
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    // The record always resets the questions after the evaluation.
    ui->resetQuestions->setChecked(true);
    ui->resetQuestions->setEnabled(false);
    // The lesson boxes are hidden but still filled by showEntry and read on close, so flags
    // already stored survive an edit.
    ui->backLessons->hide();
    ui->stationaryLessons->hide();
    ui->forwardLessons->hide();
}

TAdminCourseDrillPercentageForm::~TAdminCourseDrillPercentageForm() = default;

void TAdminCourseDrillPercentageForm::retranslateUi()
{
    if (!ui)
        return;
    ui->retranslateUi(this);
    // The generated retranslateUi can set a title of its own, so the blank one has to be put back
    // after it.
    setWindowTitle(QStringLiteral(" "));
}

// Without a course, an entry or a drill the controls keep their previous values, and closing
// stores nothing.
void TAdminCourseDrillPercentageForm::showEntry(const TCoursePtr &course, const TCourseEntryPtr &entry, bool readOnly)
{
    mCourse = course;
    mEntry = entry;
    mReadOnly = readOnly;
    const TCourseEntryDrillPtr drill = course && entry ? entry->drill() : TCourseEntryDrillPtr();
    if (drill) {
        ui->backPercentage->setValue(drill->PERC_BACKWARD);
        ui->forwardPercentage->setValue(drill->PERC_FORWARD);
        ui->backRepeatDrills->setChecked(drill->PERC_B_REPEAT);
        ui->backLessons->setChecked(drill->PERC_B_LESSONS);
        ui->backContinue->setChecked(drill->PERC_B_CONTINUE);
        ui->stationaryRepeatDrills->setChecked(drill->PERC_S_REPEAT);
        ui->stationaryLessons->setChecked(drill->PERC_S_LESSONS);
        ui->stationaryContinue->setChecked(drill->PERC_S_CONTINUE);
        ui->forwardRepeatDrills->setChecked(drill->PERC_F_REPEAT);
        ui->forwardLessons->setChecked(drill->PERC_F_LESSONS);
        ui->forwardContinue->setChecked(drill->PERC_F_CONTINUE);
    }
    ui->groupAllControls->setEnabled(!readOnly);
}

void TAdminCourseDrillPercentageForm::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/course_drill_perc.html"), QString());
}

void TAdminCourseDrillPercentageForm::closeEvent(QCloseEvent *event)
{
    qCDebug(lcCourseDrillPercentage) << "btnOK_clicked";
    const TCourseEntryDrillPtr drill = mCourse && mEntry ? mEntry->drill() : TCourseEntryDrillPtr();
    // A read-only dialog closes without a check, so stored percentages that would fail it cannot
    // hold the window open.
    if (!drill || mReadOnly) {
        TKoldarForm::closeEvent(event);
        return;
    }
    // Only the percentage fields of this record are filled; its other fields don't come from the
    // entry and must not be copied over the drill.
    TCourseEntryDrill edited;
    edited.PERC_BACKWARD = ui->backPercentage->value();
    edited.PERC_FORWARD = ui->forwardPercentage->value();
    edited.PERC_B_REPEAT = ui->backRepeatDrills->isChecked();
    edited.PERC_B_LESSONS = ui->backLessons->isChecked();
    edited.PERC_B_CONTINUE = ui->backContinue->isChecked();
    edited.PERC_S_REPEAT = ui->stationaryRepeatDrills->isChecked();
    edited.PERC_S_LESSONS = ui->stationaryLessons->isChecked();
    edited.PERC_S_CONTINUE = ui->stationaryContinue->isChecked();
    edited.PERC_F_REPEAT = ui->forwardRepeatDrills->isChecked();
    edited.PERC_F_LESSONS = ui->forwardLessons->isChecked();
    edited.PERC_F_CONTINUE = ui->forwardContinue->isChecked();
    const QString failure = edited.checkPercentages();
    // An empty text means the check passed. Otherwise the event is ignored, and the dialog stays
    // open with the entered values for correction.
    if (!failure.isEmpty()) {
        warningTitled(tr("Error"), failure);
        event->ignore();
        return;
    }
    // Only a change marks the entry for writing; a look at its bands leaves it as it was.
    const auto bands = [](const TCourseEntryDrill &d) {
        // A field added to the bands must also be listed here, besides being loaded in showEntry
        // and read above; otherwise a change to it alone would count as no change and be lost.
        // With all else equal, a backward percentage going from 50 to 60 is enough to make the
        // tuples differ.
        return std::tuple(d.PERC_BACKWARD, d.PERC_FORWARD, d.PERC_B_REPEAT, d.PERC_B_LESSONS, d.PERC_B_CONTINUE,
                          d.PERC_S_REPEAT, d.PERC_S_LESSONS, d.PERC_S_CONTINUE, d.PERC_F_REPEAT, d.PERC_F_LESSONS,
                          d.PERC_F_CONTINUE);
    };
    if (bands(edited) != bands(*drill)) {
        drill->copyPercentages(edited);
        drill->setModified();
    }
    TKoldarForm::closeEvent(event);
}
