#include "forms/admin/pages/course_entries_page.h"

#include "widget/controls/button_group.h"

#include "ui_course_entries_page.h"

#include <QtGui/QShowEvent>

void TCourseEntriesPage::showEvent(QShowEvent *event)
{
    ui->questionsLabel->setFixedWidth(ui->syllabusLabel->width());
    TAdminPage::showEvent(event);
}

void TCourseEntriesPage::useAssessmentPercentagesClicked()
{
    ui->setEntryDrillPercentageParams->setEnabled(ui->useAssessmentPercentagesTrue->isChecked());
}

void TCourseEntriesPage::selectQuestionsFinished()
{
    if (mSelectQuestionsForm.isNull())
        return;
}
