#pragma once

#include <QtCore/QObject>

// Tells that the user's operating-system session has been suspended (locked, switched
// away from). Platforms that can notice it provide a subclass that emits suspended().
class TOSSession : public QObject
{
    Q_OBJECT

public:
    explicit TOSSession(QObject *parent = nullptr);

Q_SIGNALS:
    void suspended();
};

// The session monitor for platforms without such notification: it never emits.
class TOSSessionNull : public TOSSession
{
    Q_OBJECT

public:
    explicit TOSSessionNull(QObject *parent = nullptr);
};
