// Feeds each input to the cloud connection as the body of a response once it has arrived as
// XML, as the driver reads one: whole, for a request whose answer is a document (a commit, a
// password change, ...), and as a SELECT's answer, whose rows are read as they are parsed. An
// error document of the service becomes the failure of the request, with the kind and the
// message it carries, and a session that has ended is told to the user. The harness stops
// where a reading breaks that: a failure must leave a kind of failure and the connection's
// last error behind, an error document never passes, and both readings take the same failure
// from it.

#include "core/task_result.h"
#include "database/http_ibase/cloud_interaction.h"
#include "database/http_ibase/request_transport.h"
#include "database/http_ibase_common/request_base.h"
#include "../../cloud_response_p.h"
#include "fuzz_start.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtXml/QDomDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using THttpIBase::TRequestTransport;

namespace {

// The questions of the connection, answered as a user who is never asked would answer them.
class TSilentPrompt : public THttpIBase::ICloudPrompt
{
public:
    bool askRetry(const QString &, const QString &, const QString &) override { return false; }
    void showSessionTimeout(const QString &, const QString &) override { ++timeoutsShown; }

    int timeoutsShown = 0;
};

// A transport as the driver holds it, with the connection's last error (which the other
// cloud harnesses' connection does not keep).
struct Connection
{
    TTaskResult taskResult;
    QSqlError lastError;
    TRequestTransport transport{taskResult, [this](const QSqlError &error) { lastError = error; }};
};

[[noreturn]] void broken(const char *what, const TTaskResult &outcome)
{
    std::fprintf(stderr, "%s: kind %d, '%s'\n", what, int(outcome.errorType()), qPrintable(outcome.message()));
    std::abort();
}

// What every reading must leave: success with no error recorded, or a failure of a kind that
// is one; a failure of the transport's own checks is the connection's last error too (a
// failure the rows' reader records reaches it through the driver's result).
void checkOutcome(const Connection &connection, bool read, bool checkedByTransport)
{
    const TTaskResult &outcome = connection.taskResult;
    if (read != outcome.isOk())
        broken("the reading's answer and its task result disagree", outcome);
    if (read)
        return;
    if (outcome.errorType() <= TErrorTypeNS::etNoError || outcome.errorType() >= TErrorTypeNS::ERROR_TYPE_COUNT)
        broken("a failure without a kind of failure", outcome);
    if (checkedByTransport && !connection.lastError.isValid())
        broken("a failure that is not the connection's last error", outcome);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Every refused input would be logged.
    kdfuzz::start<QCoreApplication>(argc, argv, kdfuzz::TQuiet::ProgramLog, kdfuzz::TLifetime::ToExit);
    static TSilentPrompt prompt;
    THttpIBase::TCloudInteraction::setPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Connection connection;
    auto *prompt = static_cast<TSilentPrompt *>(THttpIBase::TCloudInteraction::prompt());
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!kdfuzz::arrivesAsXml(body))
        return 0;

    // Read whole.
    connection.transport.resetError();
    prompt->timeoutsShown = 0;
    QDomDocument response;
    const bool whole = connection.transport.parseResponse(body, QEventLoop::ExcludeUserInputEvents,
                                                          QStringLiteral("transaction"), response);
    checkOutcome(connection, whole, true);
    const QString rootName = response.documentElement().tagName();
    const bool errorDocument = rootName.compare(QLatin1String("error"), Qt::CaseInsensitive) == 0;
    if (whole && rootName != QLatin1String("transactionResponse"))
        broken("a document of another request passed", connection.taskResult);
    const bool sessionEnded = errorDocument && connection.taskResult.errorType() == TErrorTypeNS::etSessionTimeout;
    if (prompt->timeoutsShown != (sessionEnded ? 1 : 0))
        broken("the end of the session was told wrongly", connection.taskResult);
    const TTaskResult wholeOutcome = connection.taskResult;

    // Read as a SELECT's answer.
    connection.transport.resetError();
    prompt->timeoutsShown = 0;
    QSqlRecord layout;
    QList<THttpIBase::RequestBase::RowValues> rows;
    const TRequestTransport::ResponseReader readRows = [&layout, &rows](QXmlStreamReader &reader) {
        return THttpIBase::RequestBase::readResultSet(connection.taskResult, reader, -1, QVariant(), layout, rows);
    };
    const bool streamed = connection.transport.readStreamedResponse(body, QEventLoop::ExcludeUserInputEvents,
                                                                    QStringLiteral("sql"), readRows);
    checkOutcome(connection, streamed, errorDocument);
    if (errorDocument) {
        if (streamed || connection.taskResult.errorType() != wholeOutcome.errorType()
            || connection.taskResult.message() != wholeOutcome.message())
            broken("the error document read as a SELECT's answer failed otherwise", connection.taskResult);
        if (prompt->timeoutsShown != (sessionEnded ? 1 : 0))
            broken("the end of the session was told wrongly to a SELECT", connection.taskResult);
    }
    return 0;
}
