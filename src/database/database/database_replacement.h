#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// A database file's replacement, made beside it while the file stays as it was: the new
// database is written and filled at freshPath(); putInPlace() sets the file aside at
// previousPath() and moves the new one to its place. The old file goes only when the
// caller has opened the new one (settle), or comes back to its place (putBack). A fresh
// file that never took the place is removed at the end.
class TDatabaseReplacement
{
    Q_DECLARE_TR_FUNCTIONS(TDatabaseReplacement)

public:
    explicit TDatabaseReplacement(const QString &path);
    ~TDatabaseReplacement();
    TDatabaseReplacement(const TDatabaseReplacement &) = delete;
    TDatabaseReplacement &operator=(const TDatabaseReplacement &) = delete;

    // A file that was set aside and never came back, as after a stop between the two moves
    // of putInPlace(), is put back where it belongs; false when it was there and cannot be.
    static bool recover(TTaskResult &result, const QString &path);
    // The file opens at this build's schema: a file set aside by a replacement that stopped
    // after its new file took the place and before it settled (as after a stop between
    // putInPlace() and settle()) is no longer needed, and goes. True when one went.
    static bool settleLeftOver(const QString &path);

    const QString &path() const { return mPath; }
    QString freshPath() const;
    QString previousPath() const;

    // The file copied as it is to freshPath(), to be changed there.
    bool copyFile(TTaskResult &result);
    // freshPath() on a connection of its own, reaching the file as the given connection does
    // (host, user, password and port); not open, with the reason in the result, on failure.
    // The handle stays the replacement's: held by reference, it leaves no copy alive when
    // closeFresh() removes the connection.
    const QSqlDatabase &openFresh(TTaskResult &result, const QSqlDatabase &like);
    void closeFresh();
    // The file set aside and the fresh one in its place; on failure everything is as it was.
    bool putInPlace(TTaskResult &result);
    // The new file is in use: the old one goes.
    void settle();
    // The new file cannot be used: it goes, and the old one comes back.
    bool putBack(TTaskResult &result);

private:
    QString mPath;
    QString mFreshConnection;
    QSqlDatabase mFresh;
    bool mInPlace = false;
};
