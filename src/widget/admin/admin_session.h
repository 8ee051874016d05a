#pragma once

#include <QtCore/QObject>

// The session as the administration screens see it: they keep a pointer to it, pass it
// to the screens they open, and stop hearing its signals when they close. The program's
// session (TAdminSession) is one.
class TAdminSession : public QObject
{
public:
    using QObject::QObject;
};
