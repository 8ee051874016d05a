/*
 * The constructors only hand the parent on to QObject, which then owns the session.
 */
#include "core/os_session_p.h"

TOSSession::TOSSession(QObject *parent)
    : QObject(parent)
{
}

TOSSessionNull::TOSSessionNull(QObject *parent)
    : TOSSession(parent)
{
}
