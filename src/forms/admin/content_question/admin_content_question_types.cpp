// stub: filled by the owner
#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

#include <QtGui/QShowEvent>

int TAdminContentQuestion::currentQuestionType() const
{
    return 18;
}

void TAdminContentQuestion::applyApplication(int application, bool tappingOnly)
{
    Q_UNUSED(application)
    Q_UNUSED(tappingOnly)
}

void TAdminContentQuestion::showNotationModeOptions() {}
void TAdminContentQuestion::showExtractCaptions() {}
void TAdminContentQuestion::showAssessSummary() {}
void TAdminContentQuestion::showChoiceSummary() {}
void TAdminContentQuestion::updateFeedbackVisibility() {}

bool TAdminContentQuestion::usesEntryOptions() const
{
    return false;
}

void TAdminContentQuestion::questionType_clicked() {}
void TAdminContentQuestion::notationMode_clicked() {}
void TAdminContentQuestion::tapType_clicked() {}
void TAdminContentQuestion::playType_clicked() {}
void TAdminContentQuestion::showType_clicked() {}
void TAdminContentQuestion::showType2_clicked() {}
void TAdminContentQuestion::assessType_clicked() {}
void TAdminContentQuestion::enterChordType_clicked() {}
void TAdminContentQuestion::enterChordType_enableDisable() {}
void TAdminContentQuestion::enterHighlightType_clicked() {}

void TAdminContentQuestion::fourPartSource_clicked(int id)
{
    Q_UNUSED(id)
}

void TAdminContentQuestion::notationScoringType_clicked(int id)
{
    Q_UNUSED(id)
}

void TAdminContentQuestion::textPhonetic_clicked(int id)
{
    Q_UNUSED(id)
}

void TAdminContentQuestion::textSingleLine_clicked(int id)
{
    Q_UNUSED(id)
}

void TAdminContentQuestion::on_allowDifferentOctaves_clicked() {}

void TAdminContentQuestion::on_comboFiguredChords_currentIndexChangedInt(int index)
{
    Q_UNUSED(index)
}

void TAdminContentQuestion::on_fourPartFBEnterRN_clicked(bool checked)
{
    Q_UNUSED(checked)
}

void TAdminContentQuestion::showEvent(QShowEvent *event)
{
    TAdminForm::showEvent(event);
}
