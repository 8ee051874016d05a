/*
 * Decides whether a session's user may edit classes; a null session, or one of another type, gets
 * false.
 */
#include "forms/admin/pages/class_page_rights.h"

#include "application/session/app_session.h"
#include "core/user_access_level.h"

bool mayChangeClassSettings(const TAdminSession *session)
{
    const auto *appSession = qobject_cast<const TAppSession *>(session);
    return appSession && appSession->userHasAccess(TUserAccessLevel::Assistant);
}
