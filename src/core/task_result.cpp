/*
 * Carries the outcome of an operation as a kind, a message, a detail and a code, and logs errors
 * as they are stored. The constructor and both wrapping methods store through setError(), while
 * setDatabaseError() and setUserCancelled() set the fields themselves. The kind alone decides
 * success; an empty message only keeps the log quiet.
 */
#include "core/task_result.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcTaskResult, "kd.task_result")

namespace {

// Kinds that are expected in normal use (a wrong password, an answer that can't be
// assessed) are logged as information rather than as warnings.
bool logsAsInfo(TErrorType errorType)
{
    // Switched on as int because 23 and 32 have no enumerator in TErrorType.
    switch (int(errorType)) {
    case TErrorTypeNS::etLoginFailed:
    case TErrorTypeNS::etUserNoProgram:
    case 23:
    case 32:
    case TErrorTypeNS::etResourceNotFound:
    case TErrorTypeNS::etInvalidUserAnswer:
    case TErrorTypeNS::etInvalidUserContent:
    case TErrorTypeNS::etUserEmailNotVerified:
    case TErrorTypeNS::etUnauthorizedContent:
        return true;
    default:
        return false;
    }
}

} // namespace

TTaskResult::TTaskResult(const QString &message, TErrorType errorType, const QString &detail, int code)
{
    setError(message, errorType, detail, code);
}

TTaskResult &TTaskResult::clear()
{
    mDetail.clear();
    mErrorType = TErrorTypeNS::etNoError;
    mMessage.clear();
    mCode = 0;
    return *this;
}

QString TTaskResult::fullMessage() const
{
    if (mDetail.isEmpty())
        return mMessage;
    return mMessage + QStringLiteral("\n\n") + mDetail;
}

bool TTaskResult::isNetworkError() const
{
    return mErrorType == TErrorTypeNS::etNetworkError || mErrorType == TErrorTypeNS::etNetworkKilled;
}

bool TTaskResult::isOkOrCancelled() const
{
    return mErrorType == TErrorTypeNS::etNoError || mErrorType == TErrorTypeNS::etUserCancelled;
}

TTaskResult &TTaskResult::setDatabaseError(const QString &message, const QString &detail, int code)
{
    mMessage = message;
    mDetail = detail;
    mCode = code;
    mErrorType = TErrorTypeNS::etDatabaseError;
    if (!mMessage.isEmpty())
        qCWarning(lcTaskResult).noquote() << fullMessage();
    return *this;
}

TTaskResult &TTaskResult::setError(const QString &message, TErrorType errorType, const QString &detail, int code)
{
    mDetail = detail;
    mErrorType = errorType;
    mMessage = message;
    mCode = code;
    if (mMessage.isEmpty())
        return *this;
    // Only the warning includes the detail; the debug and information lines show the message
    // alone.
    if (errorType == TErrorTypeNS::etNoError)
        qCDebug(lcTaskResult).noquote() << mMessage;
    else if (logsAsInfo(errorType))
        qCInfo(lcTaskResult).noquote() << mMessage;
    else
        qCWarning(lcTaskResult).noquote() << fullMessage();
    return *this;
}

TTaskResult &TTaskResult::setUserCancelled()
{
    // Drops the text and code of an earlier error, so that a cancelled result does not show them.
    clear();
    mErrorType = TErrorTypeNS::etUserCancelled;
    return *this;
}

// Keeps the kind, so wrapping a result that is still etNoError leaves it a success.
TTaskResult &TTaskResult::wrapError(const QString &message)
{
    return wrapErrorType(message, mErrorType);
}

// The old message moves to the front of the detail, so repeated wrapping lists the causes from the
// outermost inwards: wrapping message "B" with detail "C" in "A" gives message "A" and detail "B",
// line feed, "C". The code is carried over.
TTaskResult &TTaskResult::wrapErrorType(const QString &message, TErrorType errorType)
{
    QString detail = mDetail;
    if (detail.isEmpty())
        detail = mMessage;
    else if (!mMessage.isEmpty())
        detail = mMessage + QLatin1Char('\n') + detail;
    return setError(message, errorType, detail, mCode);
}
