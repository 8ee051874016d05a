/*
 * Asks the question itself first, so the session's access check is reached only for a deletable
 * question.
 */
#include "forms/admin/content_question/question_editable_by_user.h"

#include "application/session/app_session.h"
#include "content/library/content_question.h"
#include "core/user_access_level.h"

bool questionEditableByUser(const TAppSession &session, const TContentQuestion &question)
{
    return question.isDeletable() && session.userHasAccess(TUserAccessLevel::Admin);
}
