/*
 * Records which rows a statement writes, by way of database triggers that add a line to a
 * temporary table. install compares the triggers wanted for the recorded tables with those the
 * database holds and changes only what differs. mark then gives a transaction a statement number,
 * under which the triggers file their lines; without a mark they record nothing. The table has to
 * exist before install, and mark has to run in the same transaction as the statement and ahead of
 * it.
 */
#include "cloud_peer_written_rows.h"

#include "cloud_peer_rights.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QCryptographicHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>

Q_LOGGING_CATEGORY(lcCloudPeerWrittenRows, "kd.cloud_peer.written_rows")

namespace {

// Marks a trigger as managed here: install drops those with this prefix that it does not want, so
// no other trigger may carry it.
const QString TriggerPrefix = QStringLiteral("SERVICE_W_");
// The context variable of a transaction that holds the number of the statement running.
const QString StatementVariable = QStringLiteral("SERVICE_STATEMENT");

// Names are at most 31 characters: the table's name is told by a digest of it.
QString triggerName(const QString &table)
{
    // The prefix's 10 characters and 12 hex digits make 22. Upper case matches the name as the
    // engine stores it, since the statements give it without quotes.
    return TriggerPrefix
        + QString::fromLatin1(QCryptographicHash::hash(table.toUtf8(), QCryptographicHash::Sha1).toHex().left(12))
              .toUpper();
}

// The engine's numbers of the text types in RDB$FIELDS: CHAR, VARCHAR and a text BLOB.
bool isText(int fieldType, int subType)
{
    return fieldType == 14 || fieldType == 37 || (fieldType == 261 && subType == 1);
}

// The columns of the school's tables with whether each holds text.
bool readColumns(TTaskResult &result, const QSqlDatabase &database, QMap<QString, QMap<QString, bool>> &columns)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                                           "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) "
                                           "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                           "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                           "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0")))
        return false;
    while (query.next())
        columns[query.valueStringAt(0)].insert(query.valueStringAt(1), isText(query.valueIntAt(2), query.valueIntAt(3)));
    // next is false both at the end and on an error. A list cut short must not pass for a whole
    // one, or install would drop the triggers of the tables missing from it.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

// A column the table lacks, or an empty name, gives NULL, as a trigger that names an unknown
// column would not compile.
QString orNull(const QMap<QString, bool> &columns, const QString &row, const QString &column)
{
    return columns.contains(column) ? row + QLatin1Char('.') + column : QStringLiteral("NULL");
}

// The trigger's source: one line of the table of written rows for each row written.
QString triggerSource(const QString &table, const TCloudPeerWrittenRows::Recorded &recorded,
                      const QMap<QString, bool> &columns)
{
    QStringList judged = recorded.changed;
    // The columns whose changes alone give FLAG 2.
    QStringList excepted;
    // The split applies only when neither changed nor beyond is given. For columns A, B and C with
    // changedBut holding C, A and B are judged and C is excepted: an update of C alone flags 2,
    // one of A and C flags 1.
    if (judged.isEmpty() && recorded.beyond.isEmpty() && !recorded.changedBut.isEmpty()) {
        for (auto column = columns.cbegin(); column != columns.cend(); ++column)
            (recorded.changedBut.contains(column.key()) ? excepted : judged) << column.key();
    }
    const auto changesOf = [&columns](const QStringList &names) {
        QStringList changes;
        for (const QString &column : names) {
            if (!columns.contains(column))
                continue;
            // For text, NULL and '' count as the same, so going from one to the other is no
            // change. For other types NULL to 0 is a change, while NULL to NULL is not.
            if (columns.value(column))
                changes << QStringLiteral("COALESCE(OLD.%1, '') IS DISTINCT FROM COALESCE(NEW.%1, '')").arg(column);
            else
                changes << QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1").arg(column);
        }
        return changes.join(QStringLiteral(" OR "));
    };
    const QString changes = changesOf(judged);
    const QString exceptedChanges = changesOf(excepted);
    // The flag stays 0 for inserts and deletes when it is judged by changes, whereas beyond is a
    // condition tested on inserts and updates alike.
    QString flag = QStringLiteral("0");
    if (!changes.isEmpty() && !exceptedChanges.isEmpty())
        flag = QStringLiteral("IIF(UPDATING AND (%1), 1, IIF(UPDATING AND (%2), 2, 0))").arg(changes, exceptedChanges);
    else if (!changes.isEmpty())
        flag = QStringLiteral("IIF(UPDATING AND (%1), 1, 0)").arg(changes);
    else if (!recorded.beyond.isEmpty())
        flag = QStringLiteral("IIF(NOT DELETING AND (%1), 1, 0)").arg(recorded.beyond);
    // Wraps the flag found so far: a delete is judged by removedWhere alone, the other actions as
    // before.
    if (!recorded.removedWhere.isEmpty())
        flag = QStringLiteral("IIF(DELETING, IIF(%1, 1, 0), %2)").arg(recorded.removedWhere, flag);
    // valueOf is an expression with %1 in place of the row and goes before a plain column: "%1.A +
    // 1" becomes (OLD.A + 1) for the old value and (NEW.A + 1) for the new one.
    const auto valueAt = [&](const QString &row) {
        if (!recorded.valueOf.isEmpty())
            return QStringLiteral("(%1)").arg(recorded.valueOf.arg(row));
        return recorded.value.isEmpty() ? QStringLiteral("NULL") : orNull(columns, row, recorded.value);
    };
    // The texts go in with one arg call, which replaces in a single pass, so a percent sign inside
    // a condition is not taken for a place marker. On an insert the OLD columns read as NULL, and
    // on a delete the NEW ones do.
    return QStringLiteral(
               "AS\n"
               "BEGIN\n"
               "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', '%1') IS NOT NULL) THEN\n"
               "    INSERT INTO %2 (STATEMENT_NUM, TABLE_NAME, ACTION, OLD_KEY, NEW_KEY, OLD_VALUE, NEW_VALUE, FLAG)\n"
               "    VALUES (CAST(RDB$GET_CONTEXT('USER_TRANSACTION', '%1') AS INTEGER), '%3', "
               "IIF(INSERTING, 'I', IIF(UPDATING, 'U', 'D')), %4, %5, %6, %7, %8);\n"
               "END")
        .arg(StatementVariable, TCloudPeerWrittenRows::table(), table, orNull(columns, QStringLiteral("OLD"), recorded.key),
             orNull(columns, QStringLiteral("NEW"), recorded.key),
             valueAt(QStringLiteral("OLD")), valueAt(QStringLiteral("NEW")), flag);
}

} // namespace

QString TCloudPeerWrittenRows::table()
{
    return QStringLiteral("SERVICE_WRITTEN");
}

// Each transaction sees only its own rows in this table and loses them at commit, so they have to
// be read before that. The index serves reads by statement number.
QStringList TCloudPeerWrittenRows::tableStatements()
{
    return {QStringLiteral("CREATE GLOBAL TEMPORARY TABLE SERVICE_WRITTEN (STATEMENT_NUM INTEGER NOT NULL, "
                           "TABLE_NAME VARCHAR(31) NOT NULL, ACTION CHAR(1) NOT NULL, OLD_KEY INTEGER, NEW_KEY INTEGER, "
                           "OLD_VALUE INTEGER, NEW_VALUE INTEGER, FLAG SMALLINT) ON COMMIT DELETE ROWS"),
            QStringLiteral("CREATE INDEX SERVICE_WRITTEN_STATEMENT ON SERVICE_WRITTEN (STATEMENT_NUM)")};
}

bool TCloudPeerWrittenRows::install(TTaskResult &result, const QSqlDatabase &owner, const TCloudPeerRights &rights)
{
    QMap<QString, QMap<QString, bool>> columns;
    if (!readColumns(result, owner, columns))
        return false;
    // name: table and source
    QMap<QString, QPair<QString, QString>> wanted;
    const QMap<QString, Recorded> recorded = rights.recordedTables();
    for (auto table = recorded.cbegin(); table != recorded.cend(); ++table) {
        // A recorded table this database lacks gets no trigger.
        if (columns.contains(table.key()))
            wanted.insert(triggerName(table.key()),
                          {table.key(), triggerSource(table.key(), table.value(), columns.value(table.key()))});
    }
    TSqlQuery query(owner);
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE "
                                           "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH '%1'")
                                .arg(TriggerPrefix)))
        return false;
    QMap<QString, QPair<QString, QString>> held;
    while (query.next())
        held.insert(query.valueStringAt(0), {query.valueStringAt(1), query.valueStringAt(2)});
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    QStringList statements;
    // An unwanted name yields an empty table name here, which differs from the held one, so the
    // trigger is dropped. One that sits on another table is dropped too and made anew below.
    for (auto trigger = held.cbegin(); trigger != held.cend(); ++trigger) {
        if (wanted.value(trigger.key()).first != trigger->first)
            statements << QStringLiteral("DROP TRIGGER %1").arg(trigger.key());
    }
    for (auto trigger = wanted.cbegin(); trigger != wanted.cend(); ++trigger) {
        // Table and source are compared as text, so a new column in a table judged by changedBut
        // alters the source and brings the trigger up to date.
        if (held.value(trigger.key()) == trigger.value())
            continue;
        // The highest position makes it fire after the table's AFTER triggers with lower ones.
        statements << QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE "
                                     "POSITION 32767\n%3")
                          .arg(trigger.key(), trigger->first, trigger->second);
    }
    if (statements.isEmpty())
        return true;
    // The changes are committed together; a statement that fails returns before the commit.
    TSqlTransaction transaction(owner);
    for (const QString &statement : std::as_const(statements)) {
        if (!query.exec(result, statement))
            return false;
    }
    if (!transaction.commit(result))
        return false;
    qCInfo(lcCloudPeerWrittenRows) << statements.size() << "changes of the triggers that record written rows";
    return true;
}

bool TCloudPeerWrittenRows::mark(TTaskResult &result, const QSqlDatabase &database, int &statementNum)
{
    // Numbers are unique in the service's process, whatever thread or transaction asks.
    static QAtomicInteger<int> last = 0;
    // fetchAndAddRelaxed returns the value before the addition, so the first number is 1. Relaxed
    // order is enough, as nothing but the number's uniqueness depends on it.
    statementNum = last.fetchAndAddRelaxed(1) + 1;
    // The variable lasts as long as the transaction: a later statement that is not marked anew is
    // recorded under this number too.
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', '%1', :STATEMENT_NUM) "
                                              "FROM RDB$DATABASE")
                                   .arg(StatementVariable)))
        return false;
    query.bindInt(QStringLiteral(":STATEMENT_NUM"), statementNum);
    if (!query.exec(result))
        return false;
    // The row is fetched because the engine runs the function that sets the variable as it
    // produces the row.
    if (!query.next() && query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}
