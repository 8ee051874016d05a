/*
 * Runs the service as a child process for a test and learns from its standard output where it
 * listens. A start whose arguments name neither a database nor the demo school first takes a copy
 * of a prepared database, which a separate setup run of the same program makes from a seed file of
 * accounts. The line that announces the address ends the wait in start and gives the entry point,
 * from which launchUrl takes the port for a further short run of the program.
 */
#include "cloud_peer_process.h"

#include "test_paths.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>

namespace {

const QString DatabaseOption = QStringLiteral("--database");

// The accounts as one text, to find the database made for them.
QString accountsKey(const QList<TCloudPeerProcess::Account> &accounts)
{
    QStringList parts;
    for (const TCloudPeerProcess::Account &account : accounts)
        parts << account.loginName << account.password << QString::number(account.accessLevel);
    // The null character keeps neighbouring fields apart: "ab" followed by "c" gives another key
    // than "a" followed by "bc". The order of the accounts counts too.
    return parts.join(QChar(0));
}

} // namespace

TCloudPeerProcess::TCloudPeerProcess() = default;

TCloudPeerProcess::~TCloudPeerProcess()
{
    // The process has to end here, before the members go: mFolder is destroyed ahead of mProcess
    // and deletes the database folder. A polite stop may take 30 seconds; only then is the process
    // killed.
    if (mProcess.state() != QProcess::NotRunning && !stop()) {
        mProcess.kill();
        mProcess.waitForFinished(10000);
    }
}

QList<TCloudPeerProcess::Account> TCloudPeerProcess::defaultAccounts()
{
    return {{QStringLiteral("teacher"), QStringLiteral("secret password"), 3}};
}

bool TCloudPeerProcess::prepareDatabase(const QString &path, const QList<Account> &accounts, QString *error,
                                        const QStringList &arguments)
{
    const QTemporaryDir folder;
    const QString seedFile = QDir(folder.path()).filePath(QStringLiteral("accounts"));
    if (!folder.isValid() || !writeSeedFile(seedFile, accounts, error))
        return false;
    QProcess process;
    // With both channels merged, the single readAll below puts errors and ordinary output into the
    // reason.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program(), QStringList{DatabaseOption, path, QStringLiteral("--seed-users"), seedFile,
                                         QStringLiteral("--setup-only")}
                                 + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("cloud_peer could not make %1: %2 %3")
                     .arg(path, process.errorString(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool TCloudPeerProcess::copyPreparedDatabase(const QString &path, const QList<Account> &accounts, QString *error)
{
    // The databases made so far, by the service's program and the accounts, in a folder
    // that lives as long as the test program: each service started without a database of
    // its own gets a fresh copy of one, instead of the service's first start being run for
    // each.
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    // The program is part of the key because the environment variable read by program() can name
    // another build, whose database must not be mixed up with this one's.
    const QString key = program() + QChar(0) + accountsKey(accounts);
    QString prepared = made.value(key);
    if (prepared.isEmpty()) {
        if (!folder.isValid()) {
            *error = QStringLiteral("no folder for the prepared databases: %1").arg(folder.errorString());
            return false;
        }
        // The count of finished databases numbers the file: school-0.fdb, then school-1.fdb for
        // the next new key.
        prepared = QDir(folder.path()).filePath(QStringLiteral("school-%1.fdb").arg(made.size()));
        if (!prepareDatabase(prepared, accounts, error))
            return false;
        // Entered only after success, so a failed preparation is tried again by the next caller.
        made.insert(key, prepared);
    }
    // QFile::copy does not overwrite, so path must not exist yet; start passes one in a newly made
    // folder.
    if (!QFile::copy(prepared, path)) {
        *error = QStringLiteral("cannot copy %1 to %2").arg(prepared, path);
        return false;
    }
    return true;
}

QString TCloudPeerProcess::program()
{
    // Another build of the service may be named, to compare it with this one.
    return qEnvironmentVariable("KD_CLOUD_PEER_PROGRAM", kdTestPath(KD_CLOUD_PEER_PROGRAM));
}

bool TCloudPeerProcess::start(const QStringList &arguments, QString *error)
{
    static const QByteArray announcement = "cloud_peer listening on ";
    QStringList all = arguments;
    // The match is on whole arguments: "--database" followed by its file counts, "--database=file"
    // would not.
    if (!arguments.contains(DatabaseOption) && !arguments.contains(QStringLiteral("--demo-school"))) {
        mFolder = std::make_unique<QTemporaryDir>();
        const QString database = QDir(mFolder->path()).filePath(QStringLiteral("school.fdb"));
        if (!mFolder->isValid() || !copyPreparedDatabase(database, mAccounts, error))
            return false;
        all << DatabaseOption << database;
    }

    mProcess.setProgram(program());
    mProcess.setArguments(all);
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mProcess.start();
    if (!mProcess.waitForStarted(30000)) {
        *error = mProcess.errorString();
        return false;
    }
    // One limit of 60 seconds for all lines together, not for each.
    const QDeadlineTimer deadline(60000);
    for (;;) {
        // Data may arrive in pieces, so the wait repeats until a complete line is buffered.
        while (!mProcess.canReadLine()) {
            if (mProcess.state() == QProcess::NotRunning || deadline.hasExpired()
                || !mProcess.waitForReadyRead(int(deadline.remainingTime()))) {
                *error = QStringLiteral("cloud_peer did not start: %1")
                             .arg(QString::fromLocal8Bit(mProcess.readAllStandardError()));
                return false;
            }
        }
        const QByteArray line = mProcess.readLine();
        if (line.startsWith(announcement)) {
            // Past the 24 characters of the announcement comes the address; trimmed drops the line
            // end.
            mEntryPoint = QUrl(QString::fromUtf8(line.mid(announcement.size()).trimmed()));
            return true;
        }
        mAnnouncementText += QString::fromUtf8(line);
    }
}

bool TCloudPeerProcess::stop()
{
    if (mProcess.state() == QProcess::NotRunning)
        return true;
    mProcess.terminate();
    // True says only that the process ended, whatever its exit code.
    return mProcess.waitForFinished(30000);
}

QString TCloudPeerProcess::launchUrl(const QStringList &school, const QString &loginName, const QStringList &kind,
                                     QString *error) const
{
    QProcess print;
    // Needs a successful start before it, as port() reads the announced entry point.
    print.start(program(), school + QStringList{QStringLiteral("--port"), QString::number(port()),
                                                QStringLiteral("--print-launch-url"), loginName}
                               + kind);
    if (!print.waitForFinished(60000) || print.exitCode() != 0) {
        *error = QString::fromLocal8Bit(print.readAllStandardError());
        if (error->isEmpty())
            *error = QStringLiteral("the service did not print a launch link: %1").arg(print.errorString());
        return QString();
    }
    return QString::fromLatin1(print.readAllStandardOutput()).trimmed();
}

bool TCloudPeerProcess::writeSeedFile(const QString &path, const QList<Account> &accounts, QString *error)
{
    QFile file(path);
    // NewOnly refuses an existing file, and only the owner may read the passwords in it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    for (const Account &account : accounts)
        file.write(QStringLiteral("%1\t%2\t%3\n").arg(account.loginName).arg(account.accessLevel).arg(account.password).toUtf8());
    // Leaving the function closes the file and flushes it, before prepareDatabase starts the
    // process that reads it.
    return true;
}
