#pragma once

#include "widget/admin/admin_session.h"

// The session of a run: the signed-in user, the class and school, and the database
// connections. Administration forms and pages only keep a pointer to it, pass it to the
// screens they open, and are disconnected from its signals when they close.
class TAppSession : public TAdminSession
{
public:
    using TAdminSession::TAdminSession;
};
