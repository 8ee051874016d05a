// stub: filled by the owner
#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

void TAdminContentQuestion::on_btnNotationUpdateOptions_clicked() {}
void TAdminContentQuestion::on_btnPhoneticOptions_clicked() {}
