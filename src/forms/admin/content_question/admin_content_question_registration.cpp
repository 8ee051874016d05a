#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/content_question/content_question_styles.h"

#include "application/session/app_session.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/registered_admin.h"

const QString topicInstructionsStyle = QStringLiteral("topicInstructions");

namespace {

// The question editor under its form id, which the question list asks the main window for.
// The show-page flag is the new-question flag and the current number the question to open.
class TAdminContentQuestionADMIN_CONTENT_QUESTION : public TRegisteredAdmin
{
public:
    TAdminContentQuestionADMIN_CONTENT_QUESTION()
        : TRegisteredAdmin(ADMIN_CONTENT_QUESTION, 3)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        return new TAdminContentQuestion(formId(), int(showPage), qobject_cast<TAppSession *>(session), parent,
                                         currentNum);
    }
};

const TAdminContentQuestionADMIN_CONTENT_QUESTION registrationContentQuestion;

} // namespace
