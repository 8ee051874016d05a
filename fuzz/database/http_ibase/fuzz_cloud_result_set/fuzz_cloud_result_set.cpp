// Feeds each input to the cloud connection as the body of a SELECT's response, as the driver
// reads one once it has arrived as XML: the transport checks the root, then the rows are
// read straight from the bytes or, where that reader declines, token by token, into the
// columns and rows that the program's query reads. The byte reader must read a body as the
// token reader reads it: the same body read without it must end alike, with the same columns
// and rows, or the harness stops.

#include "core/task_result.h"
#include "database/http_ibase/request_transport.h"
#include "database/http_ibase_common/request_base.h"
#include "../../cloud_response_p.h"
#include "fuzz_start.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using THttpIBase::RequestBase;
using THttpIBase::TRequestTransport;

namespace {

// What a reading leaves for the program: the outcome, and the columns and rows its query gives.
struct Reading
{
    bool read = false;
    TTaskResult outcome;
    QSqlRecord layout;
    QList<RequestBase::RowValues> rows;
};

// The driver's result reads the rows into a layout and a list of rows' values, each reader
// from nothing (RowSetResult).
Reading readBody(kdfuzz::TCloudConnection &connection, const QByteArray &body, bool withByteReader)
{
    connection.transport.resetError();
    Reading reading;
    const TRequestTransport::ResponseReader readRows = [&connection, &reading](QXmlStreamReader &reader) {
        reading.layout = QSqlRecord();
        reading.rows.clear();
        return RequestBase::readResultSet(connection.taskResult, reader, -1, QVariant(), reading.layout,
                                          reading.rows);
    };
    TRequestTransport::BodyReader readRowBytes;
    if (withByteReader) {
        readRowBytes = [&connection, &reading](const QByteArray &bytes,
                                               const TRequestTransport::BodyProgress &progress) {
            reading.layout = QSqlRecord();
            reading.rows.clear();
            return RequestBase::readResultSetBody(connection.taskResult, bytes, -1, QVariant(), reading.layout,
                                                  reading.rows, progress);
        };
    }
    reading.read = connection.transport.readStreamedResponse(body, QEventLoop::ExcludeUserInputEvents,
                                                             QStringLiteral("sql"), readRows, readRowBytes);
    reading.outcome = connection.taskResult;
    if (!reading.read) {
        reading.layout = QSqlRecord();
        reading.rows.clear();
    }
    return reading;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    if (a.metaType().id() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    return a == b;
}

bool sameLayout(const QSqlRecord &a, const QSqlRecord &b)
{
    if (a.count() != b.count())
        return false;
    for (int column = 0; column < a.count(); ++column) {
        const QSqlField x = a.field(column);
        const QSqlField y = b.field(column);
        if (x.name() != y.name() || x.metaType() != y.metaType() || x.length() != y.length()
            || x.precision() != y.precision())
            return false;
    }
    return true;
}

bool sameRows(const QList<RequestBase::RowValues> &a, const QList<RequestBase::RowValues> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (a.at(row).size() != b.at(row).size())
            return false;
        for (qsizetype column = 0; column < a.at(row).size(); ++column) {
            if (!sameValue(a.at(row).at(column), b.at(row).at(column)))
                return false;
        }
    }
    return true;
}

[[noreturn]] void differ(const char *what, const Reading &withBytes, const Reading &tokens)
{
    std::fprintf(stderr, "The byte reader and the token reader differ in %s: %d '%s' against %d '%s'\n", what,
                 int(withBytes.read), qPrintable(withBytes.outcome.message()), int(tokens.read),
                 qPrintable(tokens.outcome.message()));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Every refused input would be logged.
    kdfuzz::start<QCoreApplication>(argc, argv, kdfuzz::TQuiet::ProgramLog, kdfuzz::TLifetime::ToExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static kdfuzz::TCloudConnection connection;
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!kdfuzz::arrivesAsXml(body))
        return 0;
    const Reading withBytes = readBody(connection, body, true);
    const Reading tokens = readBody(connection, body, false);
    if (withBytes.read != tokens.read || withBytes.outcome.errorType() != tokens.outcome.errorType()
        || withBytes.outcome.message() != tokens.outcome.message())
        differ("the outcome", withBytes, tokens);
    if (!sameLayout(withBytes.layout, tokens.layout))
        differ("the columns", withBytes, tokens);
    if (!sameRows(withBytes.rows, tokens.rows))
        differ("the rows", withBytes, tokens);
    return 0;
}
