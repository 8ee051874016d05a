#pragma once

#include "core/task_result.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class QDomDocument;
class QUrl;

// Brings the supplied content of the local database to a wanted content version, from the
// versions file and the downloads of the support folder: a complete content database of
// that version when one is offered, otherwise the content updates one version after the
// other. The versions file is read once per run. Only addresses of the support folder's
// host or of the cloud service are fetched, and downloads are size-capped, since an
// update's statements run on the local database. While the task lives the shared progress
// window shows, and Cancel marks the result as cancelled. GUI thread only.
class TContentUpdate : public TLongRunningTask
{
    Q_OBJECT

public:
    // The database version whose content range applies.
    static constexpr int programDbVersion = 760;

    TContentUpdate(QWidget *parent, const QSqlDatabase &database);
    ~TContentUpdate() override;

    // Runs the whole update to the target (0 or less: the newest allowed) and returns the
    // outcome; a database already at the target is left as it is, with an ok result.
    TTaskResult checkForUpdates(int targetVersion);
    // Applies one content update of the current step's version.
    bool applyUpdate(const QByteArray &update);
    // Tries the complete content database of the target version.
    bool replaceContentDatabase();

    int contentVersion() const { return mContentVersion; }
    const TTaskResult &result() const { return mResult; }

    // Whether an address may be fetched from: https (or plain http to a loopback host behind
    // the developer setting) on the support folder's host or one of the service's hosts.
    static bool isSupportAddress(const QUrl &url);

public Q_SLOTS:
    void update_cancelled();

private:
    bool loadVersions();
    bool download(const QString &url, const QString &message, QByteArray &data);

    int mContentVersion = 0;
    QSqlDatabase mDatabase;
    QWidget *mParent;
    TTaskResult mResult;
    int mTargetVersion = 0;
};
