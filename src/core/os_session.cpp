#include "core/os_session.h"

TOSSession::TOSSession(QObject *parent)
    : QObject(parent)
{
}

TOSSessionNull::TOSSessionNull(QObject *parent)
    : TOSSession(parent)
{
}
