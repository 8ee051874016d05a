// stub: filled by the owner
#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

void TAdminContentQuestion::checkUsage(int questionNum)
{
    Q_UNUSED(questionNum)
}

void TAdminContentQuestion::showQuestion() {}
