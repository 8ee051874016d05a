#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

// The service started in a process of its own for the time of a test. The process is
// ended when the object goes.
class TCloudPeerProcess
{
public:
    TCloudPeerProcess();
    ~TCloudPeerProcess();

    // Starts the service with the arguments and waits until it listens; false with the
    // reason (and what the service wrote) in error.
    bool start(const QStringList &arguments, QString *error);
    // Where clients post to, as the service announced it.
    QUrl entryPoint() const { return mEntryPoint; }
    quint16 port() const { return quint16(mEntryPoint.port()); }
    static QString program();

private:
    QProcess mProcess;
    QUrl mEntryPoint;
};
