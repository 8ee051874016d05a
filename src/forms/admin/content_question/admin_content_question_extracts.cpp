// stub: filled by the owner
#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

void TAdminContentQuestion::updateAssessExtractSame() {}
void TAdminContentQuestion::updatePlayExtractSame() {}
void TAdminContentQuestion::copyStartingFromPlayExtract() {}
void TAdminContentQuestion::updateTappingAssessExtract() {}
void TAdminContentQuestion::on_extractEnterNotation_extractSelected() {}
