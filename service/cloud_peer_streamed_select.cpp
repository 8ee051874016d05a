#include "cloud_peer_streamed_select.h"

#include "cloud_peer_answer_stream.h"
#include "core/task_result.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"

#include <QtCore/QTemporaryFile>

using THttpIBase::RequestBase;

namespace {

// Rows go to the file, and from it to the connection, in pieces of about this size.
constexpr qsizetype PieceBytes = 64 * 1024;

bool stopWith(RequestBase &base, TErrorType type, const QString &message)
{
    base.setError(message, type);
    return false;
}

bool keepFailed(RequestBase &base, const QTemporaryFile &file)
{
    return stopWith(base, TErrorTypeNS::etGeneralError,
                    QStringLiteral("The answer could not be kept until it is sent: %1").arg(file.errorString()));
}

} // namespace

namespace TCloudPeerStreamedSelect {

bool sendRows(RequestBase &base, TSqlQuery &query, const QString &requestName, const QString &version, qsizetype limit,
              TCloudPeerAnswerStream &stream, const std::function<bool()> &cancelled)
{
    RequestBase::QueryResponseWriter writer(base, query, requestName, version);
    if (!writer.readColumns())
        return false;
    // Readable by the service's own user only, and gone when this returns.
    QTemporaryFile kept;
    if (!kept.open())
        return keepFailed(base, kept);

    // One reading of the rows: they are written out as they are counted. Past the size
    // limit the rows are only counted; what was written before the piece that passed the
    // limit is sent, then the reason.
    int count = 0;
    qsizetype rowBytes = 0;
    bool pastLimit = false;
    QByteArray piece;
    piece.reserve(PieceBytes + 4096);
    while (query.next()) {
        ++count;
        if (pastLimit)
            continue;
        const qsizetype before = piece.size();
        if (!writer.appendRow(piece))
            return false;
        rowBytes += piece.size() - before;
        if (limit >= 0 && rowBytes > limit) {
            pastLimit = true;
            piece.clear();
        } else if (piece.size() >= PieceBytes) {
            if (kept.write(piece) != piece.size())
                return keepFailed(base, kept);
            piece.clear();
        }
    }
    if (query.hasError())
        return cancelled() ? false : stopWith(base, TErrorTypeNS::etDatabaseError, query.lastError().databaseText());
    if (!piece.isEmpty() && kept.write(piece) != piece.size())
        return keepFailed(base, kept);
    if (!kept.flush() || !kept.seek(0))
        return keepFailed(base, kept);

    stream.begin();
    // False, with the reason, when the client has gone.
    const auto pass = [&stream, &base](const QByteArray &bytes) {
        return stream.write(bytes)
            || stopWith(base, TErrorTypeNS::etGeneralError, QStringLiteral("The client went before the answer was sent."));
    };
    if (!pass(writer.head(count)))
        return false;
    while (!kept.atEnd()) {
        piece = kept.read(PieceBytes);
        if (piece.isEmpty())
            return keepFailed(base, kept);
        if (!pass(piece))
            return false;
    }
    if (pastLimit)
        return stopWith(base, TErrorTypeNS::etGeneralError, RequestBase::answerLimitText(limit));
    return true;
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
