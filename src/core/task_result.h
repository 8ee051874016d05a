#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// Kinds of failure. The numbers travel in the cloud protocol, so they never move;
// the gaps are kinds that are no longer raised but keep their places.
namespace TErrorTypeNS {
Q_NAMESPACE

enum TErrorType : int {
    etNoError = 0,
    etUserCancelled = 1,
    etTransactionLogic = 2,
    etClientLogic = 3,
    etNetworkError = 4,
    etInvalidRequestHeaders = 5,
    etInvalidRequest = 6,
    etInvalidServerResponse = 7,
    etInvalidSchoolCode = 8,
    etSchoolDisabled = 9,
    etProgramDisabled = 11,
    etLoginFailed = 12,
    etThreadException = 14,
    etDatabaseError = 15,
    etGeneralError = 16,
    etNetworkKilled = 17,
    etSqlErrorConnection = 18,
    etSqlErrorStatement = 19,
    etSqlErrorUnknown = 20,
    etUserNoProgram = 21,
    etSoftError = 22,
    etSessionTimeout = 24,
    etProgramNoStudents = 25,
    etEndOfData = 26,
    etEndOfAvailable = 27,
    etUserDisabled = 28,
    etUserDisabledCrm = 29,
    etCourseExpired = 30,
    etEntryExpired = 31,
    etResourceNotFound = 33,
    etNetworkProxyAuthRequired = 34,
    etNetworkProxyNotFound = 35,
    etNetworkProxyError = 36,
    etInvalidUserAnswer = 37,
    etInvalidContent = 38,
    etInvalidUserContent = 39,
    etUnauthorized = 40,
    etUserEmailNotVerified = 41,
    etUnauthorizedContent = 42,
    ERROR_TYPE_COUNT = 43
};
Q_ENUM_NS(TErrorType)

} // namespace TErrorTypeNS

using TErrorTypeNS::TErrorType;

// The outcome of an operation that can fail. Operations take one by reference and
// return bool; setting an error logs it once, where it happens.
class TTaskResult
{
    Q_GADGET

public:
    TTaskResult() = default;
    TTaskResult(const QString &message, TErrorType errorType, const QString &detail = QString(), int code = 0);

    TTaskResult &clear();
    int code() const { return mCode; }
    const QString &detail() const { return mDetail; }
    TErrorType errorType() const { return mErrorType; }
    QString fullMessage() const;
    bool isNetworkError() const;
    bool isOk() const { return mErrorType == TErrorTypeNS::etNoError; }
    bool isOkOrCancelled() const;
    const QString &message() const { return mMessage; }
    TTaskResult &setDatabaseError(const QString &message, const QString &detail, int code);
    TTaskResult &setError(const QString &message, TErrorType errorType, const QString &detail = QString(), int code = 0);
    TTaskResult &setUserCancelled();
    TTaskResult &wrapError(const QString &message);
    TTaskResult &wrapErrorType(const QString &message, TErrorType errorType);

    operator bool() const { return isOk(); }

private:
    QString mDetail;
    TErrorType mErrorType = TErrorTypeNS::etNoError;
    QString mMessage;
    int mCode = 0;
};

Q_DECLARE_METATYPE(TTaskResult)
