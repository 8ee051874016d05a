/*
 * Runs the service as a child process and learns its address from the first line it prints. A
 * start launches the program, blocks until that line has come in, and keeps the URL behind the
 * announcement prefix for the header's accessors. The destructor kills a process that still runs,
 * also after a start that failed midway.
 */
#include "cloud_peer_process.h"

#include <QtCore/QDeadlineTimer>

TCloudPeerProcess::TCloudPeerProcess() = default;

TCloudPeerProcess::~TCloudPeerProcess()
{
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished(10000);
    }
}

QString TCloudPeerProcess::program()
{
    return QStringLiteral(KD_CLOUD_PEER_PROGRAM);
}

bool TCloudPeerProcess::start(const QStringList &arguments, QString *error)
{
    static const QByteArray announcement = "cloud_peer listening on ";
    mProcess.setProgram(program());
    mProcess.setArguments(arguments);
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mProcess.start();
    if (!mProcess.waitForStarted(30000)) {
        *error = mProcess.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    // Ready data may hold only part of a line, so waiting goes on until a newline is in; all
    // passes share the one 30 second deadline.
    while (!mProcess.canReadLine()) {
        if (mProcess.state() == QProcess::NotRunning || deadline.hasExpired()
            || !mProcess.waitForReadyRead(int(deadline.remainingTime()))) {
            *error = QStringLiteral("cloud_peer did not start: %1")
                         .arg(QString::fromLocal8Bit(mProcess.readAllStandardError()));
            return false;
        }
    }
    // Without the trim the line ending would become part of the URL.
    const QByteArray line = mProcess.readLine().trimmed();
    if (!line.startsWith(announcement)) {
        *error = QStringLiteral("unexpected cloud_peer output: %1").arg(QString::fromLocal8Bit(line));
        return false;
    }
    mEntryPoint = QUrl(QString::fromUtf8(line.mid(announcement.size())));
    return true;
}
