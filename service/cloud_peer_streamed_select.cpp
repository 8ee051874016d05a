#include "cloud_peer_streamed_select.h"

#include "cloud_peer_answer_stream.h"
#include "core/task_result.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"

using THttpIBase::RequestBase;

namespace {

// Rows go to the connection in pieces of about this size.
constexpr qsizetype PieceBytes = 64 * 1024;

bool stopWith(RequestBase &base, TErrorType type, const QString &message)
{
    base.setError(message, type);
    return false;
}

} // namespace

namespace TCloudPeerStreamedSelect {

bool sendRows(RequestBase &base, TSqlQuery &query, const QString &requestName, const QString &version, qsizetype limit,
              TCloudPeerAnswerStream &stream, const std::function<bool()> &cancelled)
{
    const auto readFailed = [&] {
        return cancelled() ? false : stopWith(base, TErrorTypeNS::etDatabaseError, query.lastError().databaseText());
    };
    RequestBase::QueryResponseWriter writer(base, query, requestName, version);
    if (!writer.readColumns())
        return false;
    int count = 0;
    while (query.next())
        ++count;
    if (query.hasError())
        return readFailed();
    if (!query.exec(base)) {
        cancelled();
        return false;
    }

    stream.begin();
    QByteArray piece = writer.head(count);
    qsizetype rowBytes = 0;
    int sent = 0;
    // False, with the reason, when the client has gone.
    const auto pass = [&stream, &piece, &base] {
        const bool written = stream.write(piece);
        piece.clear();
        return written
            || stopWith(base, TErrorTypeNS::etGeneralError, QStringLiteral("The client went before the answer was sent."));
    };
    while (query.next()) {
        const qsizetype before = piece.size();
        if (!writer.appendRow(piece))
            return false;
        ++sent;
        rowBytes += piece.size() - before;
        if (limit >= 0 && rowBytes > limit)
            return stopWith(base, TErrorTypeNS::etGeneralError, RequestBase::answerLimitText(limit));
        if (piece.size() >= PieceBytes && !pass())
            return false;
    }
    if (query.hasError())
        return readFailed();
    if (sent != count)
        return stopWith(base, TErrorTypeNS::etDatabaseError,
                      QStringLiteral("The rows of the select changed while they were sent; ask again."));
    return pass();
}

void end(TCloudPeerAnswerStream &stream, const QString &requestName, const TTaskResult &outcome)
{
    QByteArray last;
    if (!outcome.isOk())
        last = RequestBase::QueryResponseWriter::errorElement(outcome.errorType(), outcome.message());
    last += "</" + requestName.toUtf8() + "Response>\n";
    stream.write(last);
    stream.finish();
}

} // namespace TCloudPeerStreamedSelect
