/*
 * Ties a deadline to the life of each Running object: the constructor sets it, the destructor
 * clears it, and if it comes first the callback asks the engine to cancel the attachment's work
 * and records whether that was accepted.
 */
#include "cloud_peer_statement_watch.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlDriver>

#include <ibase.h>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

TCloudPeerStatementWatch::TCloudPeerStatementWatch(std::chrono::milliseconds limit)
    : mLimit(limit)
{
}

TCloudPeerStatementWatch::Running::Running(TCloudPeerStatementWatch *watch, const QSqlDatabase &database)
    : mWatch(watch)
{
    if (!mWatch)
        return;
    // Read here so that the callback holds a plain number and does not touch the connection object
    // from the watch's thread.
    const unsigned handle = database.driver() ? database.driver()->handle().value<uint>() : 0;
    const qint64 limitMs = mWatch->mLimit.count();
    // Done while the statement is still watched (see TCloudPeerDeadlines): a cancel that
    // came after it had ended would fail whatever the attachment runs next.
    mWatch->mDeadlines.set(this, TCloudPeerDeadlines::Clock::now() + mWatch->mLimit, [this, handle, limitMs] {
        ISC_STATUS_ARRAY status = {};
        FB_API_HANDLE attachment = handle;
        mCancelled = fb_cancel_operation(status, &attachment, fb_cancel_raise) == 0;
        if (mCancelled)
            qCInfo(lcCloudPeer) << "statement cancelled after" << limitMs << "ms";
        else
            qCWarning(lcCloudPeer) << "a statement over the time limit could not be cancelled:" << status[1];
    });
}

TCloudPeerStatementWatch::Running::~Running()
{
    // The callback writes mCancelled through this pointer, so the deadline must be gone before the
    // object is.
    if (mWatch)
        mWatch->mDeadlines.clear(this);
}
