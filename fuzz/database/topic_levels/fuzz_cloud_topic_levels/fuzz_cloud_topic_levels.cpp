// Feeds each input to the cloud connection as the body of a topic-level batch's response
// once it has arrived as XML, as the driver reads one for the batch, and then reads the batch
// as the level readers do: every table of the response, for each of the levels of the seeds
// and a few others, through the query the batch gives, row by row and column by column. A
// level's query must hold rows of that level only, or the harness stops.

#include "core/task_result.h"
#include "database/http_ibase/request_transport.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "../../cloud_response_p.h"
#include "fuzz_start.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtSql/QSqlRecord>
#include <QtXml/QDomDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The levels of the seeds, a level without rows and two that no level has.
constexpr int Levels[] = {111001, 111003, 124002, 999999, 0, -1};

// The tables of a response that are read, at most.
constexpr int MaxTables = 32;

void readLevel(const TTopicLevelBatch &batch, int levelNum, const QString &tableName)
{
    TTaskResult result;
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, tableName))
        return;
    const int columns = query->record().count();
    while (query->next()) {
        const QVariant level = query->value(0);
        if (columns == 0 || level.isNull() || level.toLongLong() != levelNum) {
            std::fprintf(stderr, "Table %s: a row of level %s in the rows of level %d\n", qPrintable(tableName),
                         qPrintable(level.toString()), levelNum);
            std::abort();
        }
        for (int column = 1; column < columns; ++column)
            query->value(column);
        query->record();
    }
    query->fetchEnded(result);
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

    connection.transport.resetError();
    QDomDocument response;
    const bool read = connection.transport.parseResponse(body, QEventLoop::ExcludeUserInputEvents,
                                                         QStringLiteral("topiclevels"), response);
    TTopicLevelBatch batch{QSqlDatabase()};
    batch.setResponse(response);
    // A batch whose request failed is not read.
    if (!read)
        return 0;
    int tables = 0;
    for (QDomElement table = response.documentElement().firstChildElement(); !table.isNull() && tables < MaxTables;
         table = table.nextSiblingElement(), ++tables) {
        for (const int levelNum : Levels)
            readLevel(batch, levelNum, table.tagName());
    }
    return 0;
}
