/*
 * Gathers level numbers and table names, fetches the rows in one exchange and hands them out by
 * table and level. addLevel() comes first for the wanted levels, then run() fills the response
 * from the local copy, through the cloud driver, or by running the request worker on the batch's
 * own connection. Whichever path ran, the rows are looked up as one element per table under the
 * response root, so tableQuery() need not know the source. tableRows() splits a table when it is
 * first asked for and keeps the result until setResponse() replaces the response.
 */
#include "database/topic_levels/topic_level_batch.h"

#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "database/http_ibase_common/request_base.h"
#include "database/http_ibase_common/row_set_result_p.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <vector>

namespace {

// The local database of a cloud session, which holds the supplied content.
const QString LocalCopyConnection = QStringLiteral("koldar5local");

// The two topics with cadence tables, which the local copy cannot serve.
constexpr int CadenceTopic = 137;
constexpr int CadenceTopicYarvela = 218;

// Both ends belong to the range, so a single topic is written with its number twice, as in {137,
// 137}.
struct TopicRange
{
    int first;
    int last;
};

// Tables that are needed together. The first one stands for the whole group in appendGroup(), so
// it must not lead another group as well.
struct TableGroup
{
    std::vector<const char *> tables;
    std::vector<TopicRange> topics;
    // When true, the group also serves topics whose number is not built in, whatever the ranges
    // say.
    bool customTopics = false;
};

// Groups in the alphabetical order of their first tables; the group every topic needs
// (with G_LEVEL_OPTIONS when the schema has it) comes before them.
const std::vector<TableGroup> TableGroups = {
    {{"L_CAD_NAME", "L_CAD_NUMBER"}, {{137, 137}, {218, 218}}},
    {{"L_CHORD", "L_CHORD_CONTEXT"},
     {{124, 124}, {127, 127}, {134, 134}, {211, 212}, {215, 216}, {220, 220}, {240, 240}}},
    {{"L_CONCEPT"}, {{133, 133}}},
    {{"L_CONTROLLER"},
     {{112, 115}, {124, 124}, {127, 127}, {202, 207}, {211, 212}, {215, 216}, {244, 245}},
     true},
    {{"L_DRUSTI_PATTERN"}, {{146, 146}}},
    {{"L_DURATION"}, {{121, 121}, {129, 129}}},
    {{"L_GUITAR_SYMBOL"}, {{147, 147}}},
    {{"L_HARMONY_CHORD", "L_HARMONY_CAD_INTERNAL", "L_HARMONY_CAD_FINAL", "L_HARMONY_VOCAB"},
     {{128, 128}, {157, 158}, {213, 213}, {219, 219}, {248, 249}}},
    {{"L_INSTRUMENT"}, {{142, 145}, {151, 151}}},
    {{"L_INTERVAL"}, {{114, 114}, {201, 203}, {208, 208}}},
    {{"L_JAZHARMONY_PROG"}, {{217, 217}}},
    {{"L_KEY"},
     {{111, 111}, {113, 114}, {123, 125}, {127, 127}, {134, 134}, {202, 202}, {211, 212}, {215, 216},
      {220, 220}, {240, 240}}},
    {{"L_MELODY_TONALITY", "L_MELODY_SCADEG", "L_MELODY_NOTESET"}, {{130, 130}, {234, 234}, {244, 245}, {247, 247}}},
    {{"L_ORNAMENT"}, {{152, 152}}},
    {{"L_POLRHY_PATTERN"}, {{156, 156}}},
    {{"L_RHYTHM_TIME", "L_RHYTHM_NOTE", "L_RHYTHM_FRAGMENT"},
     {{122, 122}, {126, 126}, {155, 155}, {221, 223}, {226, 226}, {243, 243}, {246, 246}}},
    {{"L_SCALE"}, {{112, 112}, {115, 115}, {204, 207}}},
    {{"L_SYMBOL"}, {{131, 131}}},
    {{"L_TERM"}, {{132, 132}}},
    {{"Z_CHOSCAREL_RELATION"}, {{116, 116}}},
    {{"Z_SCAHOMKEY_L"}, {{117, 117}}},
};

bool groupHasTopic(const TableGroup &group, int topicNum)
{
    if (group.customTopics && !isBuiltInNum(topicNum))
        return true;
    for (const TopicRange &range : group.topics) {
        if (topicNum >= range.first && topicNum <= range.last)
            return true;
    }
    return false;
}

// Only the first name is looked up: its presence counts as the whole group being listed. The group
// must have at least one table, since front() is read unchecked.
void appendGroup(QStringList &tables, const std::vector<const char *> &group)
{
    const QString first = QString::fromLatin1(group.front());
    if (tables.contains(first))
        return;
    for (const char *table : group)
        tables.append(QString::fromLatin1(table));
}

} // namespace

TTopicLevelBatch::TTopicLevelBatch(const QSqlDatabase &database)
    : mDatabase(database)
{
}

void TTopicLevelBatch::addLevel(int levelNum, int topicNum, const QString &topicTable)
{
    // One such level rules out the local copy for the whole batch, because all levels are fetched
    // from a single source. Nothing sets the flag back to true.
    if (!isBuiltInNum(levelNum) || topicNum == CadenceTopic || topicNum == CadenceTopicYarvela)
        mLocalCopyUsable = false;
    // Levels 12 and 15 give "12,15". Repeated levels are not filtered out.
    if (!mLevelNums.isEmpty())
        mLevelNums += QLatin1Char(',');
    mLevelNums += QString::number(levelNum);
    if (!topicTable.isEmpty() && !mTables.contains(topicTable))
        mTables.append(topicTable);
    topicLevelTables(topicNum, mTables, mDatabase);
}

bool TTopicLevelBatch::hasTable(const QString &tableName) const
{
    // Before a run the document has no root element; the lookup then yields a null element and the
    // answer is false.
    return !mResponse.documentElement().firstChildElement(tableName).isNull();
}

void TTopicLevelBatch::processLocally(TTaskResult &result, const QSqlDatabase &connection)
{
    QDomDocument scratch;
    QDomElement request = scratch.createElement(QStringLiteral("request"));
    request.setAttribute(QStringLiteral("level_nums"), mLevelNums);
    request.setAttribute(QStringLiteral("topic_tables"), tableNamesText());

    // Reset here as well as in run(), since this method is public and can be called alone. The
    // root is a shared handle, so what the worker adds to it appears in mResponse.
    setResponse(QDomDocument());
    QDomElement root = mResponse.createElement(QStringLiteral("response"));
    mResponse.appendChild(root);

    THttpIBase::RequestBase worker;
    worker.processTopicLevels(request, root, connection);
    result = worker;
}

bool TTopicLevelBatch::run(TTaskResult &result, bool readSuppliedLocally)
{
    // Clearing first keeps rows of an earlier run from being taken for this one's if the fetch
    // fails.
    setResponse(QDomDocument());
    // Checking contains() first keeps database() from being asked for a connection that was never
    // added.
    if (readSuppliedLocally && mLocalCopyUsable && QSqlDatabase::contains(LocalCopyConnection)) {
        processLocally(result, QSqlDatabase::database(LocalCopyConnection));
        return result.isOk();
    }
    // One request for every table of every level, whatever the session reads locally.
    if (auto *driver = qobject_cast<THttpIBase::Driver *>(mDatabase.driver())) {
        result = driver->sendBatch(*this);
        return result.isOk();
    }
    // Any other driver can run the statements directly, so the same worker answers over the
    // batch's own connection.
    processLocally(result, mDatabase);
    return result.isOk();
}

void TTopicLevelBatch::setResponse(const QDomDocument &response)
{
    mResponse = response;
    // The cached rows were split from the previous response and would otherwise hide the new one.
    mTableRows.clear();
}

QString TTopicLevelBatch::tableNamesText() const
{
    return mTables.join(QLatin1Char(','));
}

bool TTopicLevelBatch::tableQuery(TTaskResult &result, std::unique_ptr<TSqlQuery> &query, int levelNum,
                                  const QString &tableName) const
{
    const TableRows *table = tableRows(result, tableName);
    if (!table)
        return false;
    auto rows = std::make_unique<THttpIBase::RowSetResult>();
    // A level without rows in a fetched table gives an empty query, not an error; only a table
    // that cannot be read fails, and then query is left untouched.
    rows->setRows(table->fieldLayout, table->rowsByLevel.value(levelNum));
    query = std::make_unique<TSqlQuery>(rows.release());
    return true;
}

// Rows whose level is NULL or not a whole number belong to no level.
const TTopicLevelBatch::TableRows *TTopicLevelBatch::tableRows(TTaskResult &result, const QString &tableName) const
{
    // The returned pointer refers into the hash, so a later insertion or setResponse() may
    // invalidate it; tableQuery() uses it at once. The cache changes inside a const method without
    // a lock, so one batch must not be read from several threads at the same time.
    if (const auto found = mTableRows.constFind(tableName); found != mTableRows.constEnd())
        return &found.value();

    const QDomElement source = mResponse.documentElement().firstChildElement(tableName);
    if (source.isNull()) {
        result.setError(tr("Table name %1 not found in results").arg(tableName),
                        TErrorTypeNS::etInvalidServerResponse);
        return nullptr;
    }
    TableRows table;
    QList<QSqlRecord> rows;
    // A failed read is not cached, so the next call for the table reads it again.
    if (!THttpIBase::RequestBase::readResultSet(result, source, -1, QVariant(), table.fieldLayout, rows))
        return nullptr;
    for (const QSqlRecord &row : std::as_const(rows)) {
        // The first column of each fetched table has to be the level number, because rows are
        // split by it.
        const QVariant level = row.value(0);
        bool isNumber = false;
        const qlonglong levelNum = level.toLongLong(&isNumber);
        // toLongLong() also succeeds for the text "12" or a floating-point 12.7, so the stored
        // type is checked as well.
        const bool wholeNumber = level.metaType().id() == QMetaType::Int || level.metaType().id() == QMetaType::LongLong;
        if (!level.isNull() && isNumber && wholeNumber)
            table.rowsByLevel[levelNum].append(row);
    }
    return &mTableRows.insert(tableName, table).value();
}

void TTopicLevelBatch::topicLevelTables(int topicNum, QStringList &tables, const QSqlDatabase &database)
{
    // L_CONTENT_QUESTION marks the common tables as listed, so later topics skip them and the
    // schema lookup.
    if (!tables.contains(QLatin1String("L_CONTENT_QUESTION"))) {
        tables.append(QStringLiteral("L_CONTENT_QUESTION"));
        tables.append(QStringLiteral("L_QUESTION_FIGURED_CHORD"));
        if (TSqlSchema::hasTable(database, QStringLiteral("G_LEVEL_OPTIONS")))
            tables.append(QStringLiteral("G_LEVEL_OPTIONS"));
    }
    // For an empty list, topic 114 adds L_CONTROLLER, L_INTERVAL and L_KEY after the common
    // tables. Topic 124 then adds only L_CHORD and L_CHORD_CONTEXT at the end, as its other two
    // groups are already there.
    for (const TableGroup &group : TableGroups) {
        if (groupHasTopic(group, topicNum))
            appendGroup(tables, group.tables);
    }
}
