#include "database/database/school_copy.h"

#include "core/task_result.h"
#include "database/sql/sql_identifier.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlError>

namespace {

// Tables whose rows make one whole: the scoring bands cover the scores from 0 to 100
// together, so the build's bands and the school's never mix. The school's rows replace the
// build's; the build's procedure then brings a set that an earlier build supplied up to
// date, and leaves a set of the school's own as it is.
struct WholeTable
{
    const char *table;
    const char *procedure;
};
constexpr WholeTable WholeTables[] = {{"G_SCORING_BAND", "PROC_SUPPLIED_SCORING_BANDS"}};

const WholeTable *wholeTable(const QString &name)
{
    for (const WholeTable &table : WholeTables) {
        if (name == QLatin1String(table.table))
            return &table;
    }
    return nullptr;
}

// Runs the build's procedure when the fresh database has it.
bool runProcedure(TTaskResult &result, const QSqlDatabase &fresh, const char *procedure)
{
    TSqlQuery query(fresh);
    if (!query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NAME")))
        return false;
    query.bindValue(QStringLiteral(":NAME"), QString::fromLatin1(procedure));
    if (!query.exec(result) || !query.next())
        return false;
    if (query.valueIntAt(0) == 0)
        return true;
    TSqlQuery run(fresh);
    return run.exec(result, QStringLiteral("EXECUTE PROCEDURE %1").arg(quotedSqlName(QString::fromLatin1(procedure))));
}

// Runs the table's procedure when the fresh database has it.
bool followWholeTable(TTaskResult &result, const QSqlDatabase &fresh, const WholeTable &table)
{
    return runProcedure(result, fresh, table.procedure);
}

// Procedures of the build that mend supplied rows which an earlier build got wrong, run once
// every table has come over: the school's rows of the levels replace the build's, and a row
// still holding what the earlier build supplied is mended again, while a school's own edits
// stay as they are.
constexpr const char *MendingProcedures[] = {"PROC_PROGRESSION_LEVEL_MENDS", "PROC_SEC_DOMINANT_LEVEL_MENDS"};

struct Table
{
    QStringList columns;    // stored columns (not computed), in position order
    QStringList primaryKey; // empty when the table has none
};

bool readTables(TTaskResult &result, const QSqlDatabase &database, QMap<QString, Table> &tables)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral(
                                "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATIONS R "
                                "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                                "AND R.RDB$RELATION_TYPE IN (0, 3) AND F.RDB$COMPUTED_BLR IS NULL "
                                "ORDER BY 1, RF.RDB$FIELD_POSITION")))
        return false;
    while (query.next())
        tables[query.valueStringAt(0)].columns << query.valueStringAt(1);
    if (!query.exec(result, QStringLiteral(
                                "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, S.RDB$FIELD_POSITION")))
        return false;
    while (query.next()) {
        const auto table = tables.find(query.valueStringAt(0));
        if (table != tables.end())
            table->primaryKey << query.valueStringAt(1);
    }
    return true;
}

// The tables in an order where a table comes after those its foreign keys name (name order
// otherwise, and where references go round in a circle).
bool insertOrder(TTaskResult &result, const QSqlDatabase &database, const QStringList &names, QStringList &order)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral(
                                "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) "
                                "FROM RDB$RELATION_CONSTRAINTS C "
                                "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                                "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                                "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")))
        return false;
    QHash<QString, QSet<QString>> parents;
    while (query.next()) {
        if (query.valueStringAt(0) != query.valueStringAt(1))
            parents[query.valueStringAt(0)].insert(query.valueStringAt(1));
    }
    QStringList remaining = names;
    while (!remaining.isEmpty()) {
        qsizetype next = -1;
        for (qsizetype i = 0; i < remaining.size() && next < 0; ++i) {
            bool ready = true;
            for (const QString &parent : parents.value(remaining.at(i)))
                ready = ready && !remaining.contains(parent);
            if (ready)
                next = i;
        }
        order << remaining.takeAt(next < 0 ? 0 : next);
    }
    return true;
}

QString keyText(const TSqlQuery &query, const QList<int> &positions)
{
    QStringList parts;
    for (const int position : positions)
        parts << query.value(position).toString();
    return parts.join(QChar(0x1f));
}

bool copyTable(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh, const QString &name,
               const QStringList &columns, const QStringList &primaryKey, QStringList &report)
{
    // Supplied content keeps the build's rows; the school's own tables keep the school's.
    const bool supplied = name.startsWith(QLatin1String("C_"));
    if (supplied && primaryKey.isEmpty())
        return true;
    QList<int> keyPositions;
    for (const QString &column : primaryKey)
        keyPositions << int(columns.indexOf(column));
    const bool keyed = !primaryKey.isEmpty() && !keyPositions.contains(-1);

    QStringList quotedColumns;
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        quotedColumns << quotedSqlName(columns.at(i));
        placeholders << QStringLiteral(":V%1").arg(i);
    }
    const QString columnList = quotedColumns.join(QStringLiteral(", "));

    TSqlQuery write(fresh);
    QSet<QString> freshKeys;
    if (supplied) {
        if (!keyed)
            return true;
        TSqlQuery keys(fresh);
        QStringList quotedKey;
        QList<int> freshPositions;
        for (qsizetype i = 0; i < primaryKey.size(); ++i) {
            quotedKey << quotedSqlName(primaryKey.at(i));
            freshPositions << int(i);
        }
        if (!keys.exec(result, QStringLiteral("SELECT %1 FROM %2").arg(quotedKey.join(QStringLiteral(", ")), quotedSqlName(name))))
            return false;
        while (keys.next())
            freshKeys.insert(keyText(keys, freshPositions));
    } else if ((!keyed || wholeTable(name)) && !write.exec(result, QStringLiteral("DELETE FROM %1").arg(quotedSqlName(name)))) {
        return false;
    }
    QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedSqlName(name), columnList, placeholders.join(QStringLiteral(", ")));
    if (keyed && !supplied) {
        QStringList quotedKey;
        for (const QString &column : primaryKey)
            quotedKey << quotedSqlName(column);
        statement = QStringLiteral("UPDATE OR ") + statement
            + QStringLiteral(" MATCHING (%1)").arg(quotedKey.join(QStringLiteral(", ")));
    }
    if (!write.prepare(result, statement))
        return false;

    TSqlQuery read(school);
    if (!read.exec(result, QStringLiteral("SELECT %1 FROM %2").arg(columnList, quotedSqlName(name))))
        return false;
    int copied = 0;
    while (read.next()) {
        if (supplied && freshKeys.contains(keyText(read, keyPositions)))
            continue;
        for (qsizetype i = 0; i < columns.size(); ++i)
            write.bindValue(placeholders.at(i), read.value(int(i)));
        if (!write.exec(result))
            return false;
        ++copied;
    }
    if (read.lastError().isValid()) {
        result.setError(read.lastError().text(), TErrorTypeNS::etDatabaseError);
        return false;
    }
    if (copied > 0)
        report << QStringLiteral("%1: %2 rows").arg(name).arg(copied);
    return true;
}

// Key generators never go back: a record the school makes next must not take the number
// of one it made before.
bool moveGenerators(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh, QStringList &report)
{
    const QString list = QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    TSqlQuery names(fresh);
    if (!names.exec(result, list))
        return false;
    QStringList freshNames;
    while (names.next())
        freshNames << names.valueStringAt(0);
    TSqlQuery schoolNames(school);
    if (!schoolNames.exec(result, list))
        return false;
    while (schoolNames.next()) {
        const QString name = schoolNames.valueStringAt(0);
        if (!freshNames.contains(name))
            continue;
        const QString current = QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(quotedSqlName(name));
        TSqlQuery schoolValue(school);
        TSqlQuery freshValue(fresh);
        if (!schoolValue.exec(result, current) || !schoolValue.next() || !freshValue.exec(result, current)
            || !freshValue.next())
            return false;
        const qint64 step = schoolValue.value(0).toLongLong() - freshValue.value(0).toLongLong();
        if (step <= 0)
            continue;
        // The engine steps the generator when the row is fetched.
        TSqlQuery move(fresh);
        if (!move.exec(result, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(quotedSqlName(name)).arg(step))
            || !move.next())
            return false;
        report << QStringLiteral("%1: moved to %2").arg(name).arg(schoolValue.value(0).toLongLong());
    }
    return true;
}

// The SHA-256 of the values of the row the query stands on, each with its length, so that
// no two rows of other values share it.
QByteArray rowHash(const TSqlQuery &query, int columnCount)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int i = 0; i < columnCount; ++i) {
        const QVariant value = query.value(i);
        if (value.isNull()) {
            hash.addData(QByteArrayView("-;"));
            continue;
        }
        const QByteArray bytes =
            value.metaType().id() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        hash.addData(QByteArray(QByteArray::number(bytes.size()) + ':'));
        hash.addData(bytes);
    }
    return hash.result();
}

// The hashes of the table's rows over the columns.
bool rowHashes(TTaskResult &result, const QSqlDatabase &database, const QString &name, const QStringList &columns,
               QSet<QByteArray> &hashes)
{
    QStringList quotedColumns;
    for (const QString &column : columns)
        quotedColumns << quotedSqlName(column);
    TSqlQuery read(database);
    if (!read.exec(result, QStringLiteral("SELECT %1 FROM %2")
                               .arg(quotedColumns.join(QStringLiteral(", ")), quotedSqlName(name))))
        return false;
    while (read.next())
        hashes.insert(rowHash(read, int(columns.size())));
    if (read.lastError().isValid()) {
        result.setError(read.lastError().text(), TErrorTypeNS::etDatabaseError);
        return false;
    }
    return true;
}

// Whether the query's single number is above 0.
bool countsAny(TTaskResult &result, const QSqlDatabase &database, const QString &statement, bool &any)
{
    TSqlQuery query(database);
    if (!query.exec(result, statement) || !query.next())
        return false;
    any = query.value(0).toLongLong() > 0;
    return true;
}

// Whether the school's table holds a row or a value that the fresh database lacks.
bool tableHoldsOwnRows(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh,
                       const QString &name, const Table &schoolTable, const Table *freshTable, bool &holds)
{
    if (!freshTable)
        return countsAny(result, school, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedSqlName(name)), holds);
    QStringList columns;
    for (const QString &column : schoolTable.columns) {
        if (freshTable->columns.contains(column)) {
            columns << column;
            continue;
        }
        if (!countsAny(result, school, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL")
                                           .arg(quotedSqlName(name), quotedSqlName(column)), holds))
            return false;
        if (holds)
            return true;
    }
    if (columns.isEmpty())
        return true;
    QSet<QByteArray> schoolRows;
    if (!rowHashes(result, school, name, columns, schoolRows))
        return false;
    if (schoolRows.isEmpty())
        return true;
    QSet<QByteArray> freshRows;
    if (!rowHashes(result, fresh, name, columns, freshRows))
        return false;
    holds = !freshRows.contains(schoolRows);
    return true;
}

} // namespace

bool TSchoolCopy::holdsRowsOfItsOwn(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh,
                                    bool &holds, const Progress &progress, const QStringList &passedOver)
{
    holds = false;
    QMap<QString, Table> schoolTables;
    QMap<QString, Table> freshTables;
    if (!readTables(result, school, schoolTables) || !readTables(result, fresh, freshTables))
        return false;
    int done = 0;
    for (auto table = schoolTables.cbegin(); table != schoolTables.cend() && !holds; ++table) {
        // The version table is the build's.
        if (table.key() != QLatin1String("G_VERSION") && !passedOver.contains(table.key())) {
            const auto freshTable = freshTables.constFind(table.key());
            if (!tableHoldsOwnRows(result, school, fresh, table.key(), *table,
                                   freshTable == freshTables.cend() ? nullptr : &*freshTable, holds))
                return false;
        }
        if (progress)
            progress(++done, int(schoolTables.size()));
    }
    return true;
}

bool TSchoolCopy::copy(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh,
                       QStringList &report, const Progress &progress)
{
    QMap<QString, Table> schoolTables;
    QMap<QString, Table> freshTables;
    if (!readTables(result, school, schoolTables) || !readTables(result, fresh, freshTables))
        return false;
    QStringList shared;
    for (auto table = schoolTables.cbegin(); table != schoolTables.cend(); ++table) {
        const auto freshTable = freshTables.constFind(table.key());
        if (freshTable == freshTables.cend()) {
            report << QStringLiteral("%1: no longer in the schema, not copied").arg(table.key());
            continue;
        }
        for (const QString &column : table->columns) {
            if (!freshTable->columns.contains(column))
                report << QStringLiteral("%1.%2: no longer in the schema, not copied").arg(table.key(), column);
        }
        if (table.key() != QLatin1String("G_VERSION"))
            shared << table.key();
    }
    QStringList order;
    if (!insertOrder(result, fresh, shared, order))
        return false;

    TSqlTransaction transaction(fresh);
    int done = 0;
    for (const QString &name : std::as_const(order)) {
        QStringList columns;
        for (const QString &column : freshTables.value(name).columns) {
            if (schoolTables.value(name).columns.contains(column))
                columns << column;
        }
        if (!copyTable(result, school, fresh, name, columns, freshTables.value(name).primaryKey, report))
            return false;
        const WholeTable *whole = wholeTable(name);
        if (whole && !followWholeTable(result, fresh, *whole))
            return false;
        if (progress)
            progress(++done, int(order.size()));
    }
    for (const char *procedure : MendingProcedures) {
        if (!runProcedure(result, fresh, procedure))
            return false;
    }
    if (!moveGenerators(result, school, fresh, report))
        return false;
    return transaction.commit(result);
}
