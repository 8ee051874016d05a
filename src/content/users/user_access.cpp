/*
 * Pairs an access level with its name as source text.
 */
#include "content/users/user_access.h"

TUserAccess::TUserAccess(TUserAccessLevel level, const QString &name)
    : level(level)
{
    this->name.setSource(name, true);
}
