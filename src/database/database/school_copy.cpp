#include "database/database/school_copy.h"

#include "core/task_result.h"
#include "database/sql/sql_identifier.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtSql/QSqlError>

Q_LOGGING_CATEGORY(lcSchoolCopy, "kd.database.school_copy")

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
// every table has come over: the school's copies of a supplied level that still hold what the
// earlier build supplied are mended again, while a school's own edits stay as they are.
constexpr const char *MendingProcedures[] = {"PROC_PROGRESSION_LEVEL_MENDS", "PROC_SEC_DOMINANT_LEVEL_MENDS"};

// Record numbers below this are the supplied content's; the school's records are numbered from it.
constexpr int FirstSchoolNumber = 1000000;

// The tables of the levels, syllabi and courses that a build supplies beside the content library
// (C_ tables) and the level tables (L_ and Z_ tables of a level): their supplied rows are the
// build's. Every other table is the school's.
constexpr const char *SuppliedTables[] = {"G_LEVEL", "G_SYLLABUS", "G_SYLLABUS_COUNTRY", "G_COURSE", "G_COURSE_ENTRY"};

// Tables of the content library whose rows are the school's all the same: its alternative
// names of chords, supplied ones included.
constexpr const char *SchoolContentTables[] = {"C_CHORD_USER"};

// The columns of a supplied row that a school may change; their values are the school's on
// the build's row: whether a supplied syllabus is hidden from the administration, the school's
// own tags of a supplied library question.
struct SchoolColumn
{
    const char *table;
    const char *column;
};
constexpr SchoolColumn SchoolColumns[] = {{"G_SYLLABUS", "ADMIN_HIDDEN"}, {"C_CONTENT_QUESTION", "USER_TAGS"}};

struct Table
{
    QStringList columns;    // stored columns (not computed), in position order
    QStringList primaryKey; // empty when the table has none
    QSet<QString> stamped;  // columns whose default the engine fills with the time of the insert
};

bool readTables(TTaskResult &result, const QSqlDatabase &database, QMap<QString, Table> &tables)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral(
                                "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                                "CASE WHEN COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) CONTAINING 'CURRENT_' "
                                "OR COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) CONTAINING 'NOW' "
                                "OR COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) CONTAINING 'LOCALTIME' "
                                "THEN 1 ELSE 0 END FROM RDB$RELATIONS R "
                                "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                                "AND R.RDB$RELATION_TYPE IN (0, 3) AND F.RDB$COMPUTED_BLR IS NULL "
                                "ORDER BY 1, RF.RDB$FIELD_POSITION")))
        return false;
    while (query.next()) {
        Table &table = tables[query.valueStringAt(0)];
        table.columns << query.valueStringAt(1);
        if (query.valueIntAt(2) != 0)
            table.stamped.insert(query.valueStringAt(1));
    }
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

// The quoted names, joined by commas.
QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << quotedSqlName(name);
    return quoted.join(QStringLiteral(", "));
}

// Each quoted name set to the placeholder of its place, ":<prefix><position>".
QString assignments(const QStringList &names, const QString &prefix, const QString &separator)
{
    QStringList parts;
    for (qsizetype i = 0; i < names.size(); ++i)
        parts << QStringLiteral("%1 = :%2%3").arg(quotedSqlName(names.at(i)), prefix).arg(i);
    return parts.join(separator);
}

// Where a row of the school's table goes.
enum class RowFate {
    School,        // the school's row comes over
    Build,         // the build's row stays
    SchoolColumns, // the build's row stays, with the school's values of the columns a school may change
};

// How the rows of one table, present in both databases, come over: the columns both have
// (the fresh database's order), the primary key's and the owner's positions among them, and
// for a supplied table the columns of a supplied row that are the school's.
struct TableRule
{
    QString name;
    QStringList columns;
    QStringList primaryKey;
    QList<int> keyPositions; // empty when the table has no key among the columns
    bool supplied = false;
    int ownerPosition = -1;      // the column whose number tells a supplied row from the school's
    QStringList schoolColumns;   // of a supplied row
    QStringList compared;        // the columns that tell two rows apart: every one but the stamped

    bool keyed() const { return !keyPositions.isEmpty(); }

    // A supplied table's row is the build's when the record it belongs to (a preset, level,
    // syllabus, course or content record: its number, or the first column of its key) is a
    // supplied one that the build holds; rows of the school's own records, and rows the build
    // does not hold, are the school's.
    RowFate fate(const TSqlQuery &row, const QSet<QString> &freshKeys) const
    {
        if (!supplied || ownerPosition < 0)
            return RowFate::School;
        bool number = false;
        const qint64 owner = row.value(ownerPosition).toLongLong(&number);
        if (number && owner >= FirstSchoolNumber)
            return RowFate::School;
        if (keyed() && !freshKeys.contains(keyText(row, keyPositions)))
            return RowFate::School;
        return schoolColumns.isEmpty() ? RowFate::Build : RowFate::SchoolColumns;
    }
};

TableRule tableRule(const QString &name, const Table &school, const Table &fresh)
{
    TableRule rule;
    rule.name = name;
    for (const QString &column : fresh.columns) {
        if (!school.columns.contains(column))
            continue;
        rule.columns << column;
        if (!school.stamped.contains(column) && !fresh.stamped.contains(column))
            rule.compared << column;
    }
    rule.primaryKey = fresh.primaryKey;
    for (const QString &column : fresh.primaryKey) {
        const int position = int(rule.columns.indexOf(column));
        if (position < 0) {
            rule.keyPositions.clear();
            break;
        }
        rule.keyPositions << position;
    }
    const bool levelTable = (name.startsWith(QLatin1String("L_")) || name.startsWith(QLatin1String("Z_")))
        && rule.columns.contains(QStringLiteral("LEVEL_DEF_NUM"));
    rule.supplied = name.startsWith(QLatin1String("C_")) || levelTable;
    for (const char *table : SuppliedTables)
        rule.supplied = rule.supplied || name == QLatin1String(table);
    for (const char *table : SchoolContentTables)
        rule.supplied = rule.supplied && name != QLatin1String(table);
    if (!rule.supplied)
        return rule;
    if (rule.columns.contains(QStringLiteral("LEVEL_DEF_NUM")))
        rule.ownerPosition = int(rule.columns.indexOf(QStringLiteral("LEVEL_DEF_NUM")));
    else if (rule.keyed())
        rule.ownerPosition = rule.keyPositions.constFirst();
    else if (!rule.columns.isEmpty())
        rule.ownerPosition = 0;
    for (const SchoolColumn &column : SchoolColumns) {
        if (name == QLatin1String(column.table) && rule.columns.contains(QLatin1String(column.column)))
            rule.schoolColumns << QString::fromLatin1(column.column);
    }
    return rule;
}

// The keys of the fresh database's rows of the table.
bool freshKeys(TTaskResult &result, const QSqlDatabase &fresh, const TableRule &rule, QSet<QString> &keys)
{
    if (!rule.supplied || !rule.keyed())
        return true;
    TSqlQuery query(fresh);
    const QString select =
        QStringLiteral("SELECT %1 FROM %2").arg(quotedList(rule.primaryKey), quotedSqlName(rule.name));
    if (!query.exec(result, select))
        return false;
    QList<int> positions;
    for (qsizetype i = 0; i < rule.primaryKey.size(); ++i)
        positions << int(i);
    while (query.next())
        keys.insert(keyText(query, positions));
    return true;
}

bool readFailed(TTaskResult &result, const TSqlQuery &read)
{
    if (!read.lastError().isValid())
        return false;
    result.setError(read.lastError().text(), TErrorTypeNS::etDatabaseError);
    return true;
}

// Copies the school's rows of the table; keys are those of the build's rows, read before any
// row came over (a record copied before may have added rows by the build's triggers).
bool copyTable(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh, const TableRule &rule,
               const QSet<QString> &keys, QStringList &report)
{
    const QString table = quotedSqlName(rule.name);

    // What the fresh database holds in the school's place: every row of a school's table
    // without a key (and of a whole), the rows of the school's own records in a supplied
    // table without a key (made by the build's triggers for a record copied before).
    TSqlQuery write(fresh);
    if (!rule.supplied && (!rule.keyed() || wholeTable(rule.name))) {
        if (!write.exec(result, QStringLiteral("DELETE FROM %1").arg(table)))
            return false;
    } else if (rule.supplied && !rule.keyed() && rule.ownerPosition >= 0) {
        if (!write.exec(result, QStringLiteral("DELETE FROM %1 WHERE %2 >= %3")
                                    .arg(table, quotedSqlName(rule.columns.at(rule.ownerPosition)))
                                    .arg(FirstSchoolNumber)))
            return false;
    }

    QStringList placeholders;
    for (qsizetype i = 0; i < rule.columns.size(); ++i)
        placeholders << QStringLiteral(":V%1").arg(i);
    QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, quotedList(rule.columns), placeholders.join(QStringLiteral(", ")));
    if (rule.keyed() && !wholeTable(rule.name)) {
        statement = QStringLiteral("UPDATE OR ") + statement
            + QStringLiteral(" MATCHING (%1)").arg(quotedList(rule.primaryKey));
    }
    if (!write.prepare(result, statement))
        return false;
    TSqlQuery update(fresh);
    QList<int> schoolPositions;
    if (!rule.schoolColumns.isEmpty()) {
        for (const QString &column : rule.schoolColumns)
            schoolPositions << int(rule.columns.indexOf(column));
        const QString values = assignments(rule.schoolColumns, QStringLiteral("S"), QStringLiteral(", "));
        const QString key = assignments(rule.primaryKey, QStringLiteral("K"), QStringLiteral(" AND "));
        if (!update.prepare(result, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, values, key)))
            return false;
    }

    TSqlQuery read(school);
    if (!read.exec(result, QStringLiteral("SELECT %1 FROM %2").arg(quotedList(rule.columns), table)))
        return false;
    int copied = 0;
    int changes = 0;
    while (read.next()) {
        switch (rule.fate(read, keys)) {
        case RowFate::Build:
            break;
        case RowFate::SchoolColumns:
            for (qsizetype i = 0; i < schoolPositions.size(); ++i)
                update.bindValue(QStringLiteral(":S%1").arg(i), read.value(schoolPositions.at(i)));
            for (qsizetype i = 0; i < rule.keyPositions.size(); ++i)
                update.bindValue(QStringLiteral(":K%1").arg(i), read.value(rule.keyPositions.at(i)));
            if (!update.exec(result))
                return false;
            ++changes;
            break;
        case RowFate::School:
            for (qsizetype i = 0; i < rule.columns.size(); ++i)
                write.bindValue(QStringLiteral(":V%1").arg(i), read.value(int(i)));
            if (!write.exec(result))
                return false;
            ++copied;
            break;
        }
    }
    if (readFailed(result, read))
        return false;
    if (copied > 0)
        report << QStringLiteral("%1: %2 rows").arg(rule.name).arg(copied);
    if (changes > 0)
        report << QStringLiteral("%1: the school's %2 on %3 supplied rows")
                      .arg(rule.name, rule.schoolColumns.join(QStringLiteral(", ")))
                      .arg(changes);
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

// The SHA-256 of the values at the positions of the row the query stands on, each with its
// length, so that no two rows of other values share it.
QByteArray rowHash(const TSqlQuery &query, const QList<int> &positions)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const int position : positions) {
        const QVariant value = query.value(position);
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

QList<int> positionsOf(const QStringList &columns, const QStringList &names)
{
    QList<int> positions;
    for (const QString &name : names)
        positions << int(columns.indexOf(name));
    return positions;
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

// The school's values that the fresh database has no place for: a table it lacks that holds
// rows, a column it lacks that holds a value. One line each, "TABLE" or "TABLE.COLUMN".
bool valuesWithoutPlace(TTaskResult &result, const QSqlDatabase &school, const QString &name, const Table &schoolTable,
                        const Table *freshTable, QStringList &names)
{
    bool any = false;
    if (!freshTable) {
        if (!countsAny(result, school, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedSqlName(name)), any))
            return false;
        if (any)
            names << name;
        return true;
    }
    for (const QString &column : schoolTable.columns) {
        if (freshTable->columns.contains(column))
            continue;
        if (!countsAny(result, school, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL")
                                           .arg(quotedSqlName(name), quotedSqlName(column)), any))
            return false;
        if (any)
            names << name + QLatin1Char('.') + column;
    }
    return true;
}

// Whether the school's table holds a row that would come over and that the fresh database
// lacks (compared on the columns that are not stamped), or a school's change to a supplied row.
bool tableHoldsOwnRows(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh,
                       const TableRule &rule, bool &holds)
{
    if (rule.compared.isEmpty())
        return true;
    const QList<int> compared = positionsOf(rule.columns, rule.compared);
    const QList<int> changes = positionsOf(rule.columns, rule.primaryKey + rule.schoolColumns);
    QSet<QString> keys;
    if (!freshKeys(result, fresh, rule, keys))
        return false;
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(quotedList(rule.columns), quotedSqlName(rule.name));
    QSet<QByteArray> schoolRows;
    QSet<QByteArray> schoolChanges;
    TSqlQuery read(school);
    if (!read.exec(result, select))
        return false;
    while (read.next()) {
        switch (rule.fate(read, keys)) {
        case RowFate::Build:
            break;
        case RowFate::SchoolColumns:
            schoolChanges.insert(rowHash(read, changes));
            break;
        case RowFate::School:
            schoolRows.insert(rowHash(read, compared));
            break;
        }
    }
    if (readFailed(result, read))
        return false;
    if (schoolRows.isEmpty() && schoolChanges.isEmpty())
        return true;
    QSet<QByteArray> freshRows;
    QSet<QByteArray> freshChanges;
    TSqlQuery freshRead(fresh);
    if (!freshRead.exec(result, select))
        return false;
    while (freshRead.next()) {
        freshRows.insert(rowHash(freshRead, compared));
        if (!schoolChanges.isEmpty())
            freshChanges.insert(rowHash(freshRead, changes));
    }
    if (readFailed(result, freshRead))
        return false;
    holds = !freshRows.contains(schoolRows) || !freshChanges.contains(schoolChanges);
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
            QStringList withoutPlace;
            if (!valuesWithoutPlace(result, school, table.key(), *table,
                                    freshTable == freshTables.cend() ? nullptr : &*freshTable, withoutPlace))
                return false;
            holds = !withoutPlace.isEmpty();
            if (!holds && freshTable != freshTables.cend()
                && !tableHoldsOwnRows(result, school, fresh, tableRule(table.key(), *table, *freshTable), holds))
                return false;
        }
        if (progress)
            progress(++done, int(schoolTables.size()));
    }
    return true;
}

bool TSchoolCopy::copy(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh,
                       QStringList &report, QStringList &withoutPlace, const Progress &progress)
{
    withoutPlace.clear();
    QMap<QString, Table> schoolTables;
    QMap<QString, Table> freshTables;
    if (!readTables(result, school, schoolTables) || !readTables(result, fresh, freshTables))
        return false;
    QStringList shared;
    for (auto table = schoolTables.cbegin(); table != schoolTables.cend(); ++table) {
        const auto freshTable = freshTables.constFind(table.key());
        if (!valuesWithoutPlace(result, school, table.key(), *table,
                                freshTable == freshTables.cend() ? nullptr : &*freshTable, withoutPlace))
            return false;
        if (freshTable != freshTables.cend() && table.key() != QLatin1String("G_VERSION"))
            shared << table.key();
    }
    for (const QString &name : std::as_const(withoutPlace)) {
        qCWarning(lcSchoolCopy) << "No place in the new schema for the school's values of" << name
                                << "- they stay in the earlier database file";
        report << QStringLiteral("%1: no longer in the schema, not copied").arg(name);
    }
    QStringList order;
    if (!insertOrder(result, fresh, shared, order))
        return false;
    QList<TableRule> rules;
    QList<QSet<QString>> buildKeys;
    for (const QString &name : std::as_const(order)) {
        rules << tableRule(name, schoolTables.value(name), freshTables.value(name));
        buildKeys << QSet<QString>();
        if (!freshKeys(result, fresh, rules.constLast(), buildKeys.last()))
            return false;
    }

    TSqlTransaction transaction(fresh);
    int done = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString &name = order.at(i);
        if (!copyTable(result, school, fresh, rules.at(i), buildKeys.at(i), report))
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
