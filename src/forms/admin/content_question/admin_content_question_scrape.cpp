#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

void TAdminContentQuestion::scrapeQuestionNoSave() {}
void TAdminContentQuestion::scrapeFavourite() {}
void TAdminContentQuestion::scrapeColumns() {}
void TAdminContentQuestion::choiceType_clicked() {}
void TAdminContentQuestion::noteTextType_clicked(int type) { Q_UNUSED(type) }
