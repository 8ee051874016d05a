// Schema questions, SQL literals and identifiers of the Firebird driver.
#include "database/ibase/ibase_driver.h"

#include "database/ibase/ibase_type_names.h"

#include <QtCore/QDateTime>

#include <QtSql/QSqlField>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace KdIBase {

namespace {

constexpr int MaximumIdentifierLength = 31;

// Parts are not padded: 7 March 2024 gives 2024-3-7.
QString dateLiteral(const QDate &date)
{
    return QString::number(date.year()) + QLatin1Char('-') + QString::number(date.month()) + QLatin1Char('-')
           + QString::number(date.day());
}

// Milliseconds are padded to three digits because they form a decimal fraction: 40 ms must read
// .040, as .40 would mean 400 ms. The other parts stay unpadded, so 09:05:07.040 becomes
// 9:5:7.040.
QString timeLiteral(const QTime &time)
{
    return QString::number(time.hour()) + QLatin1Char(':') + QString::number(time.minute()) + QLatin1Char(':')
           + QString::number(time.second()) + QLatin1Char('.')
           + QString::number(time.msec()).rightJustified(3, QLatin1Char('0'), true);
}

} // namespace

QString QIBaseDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    // Only a name that both starts and ends with a double quote is taken as already quoted.
    if (identifier.isEmpty()
        || (identifier.size() >= 2 && identifier.startsWith(QLatin1Char('"'))
            && identifier.endsWith(QLatin1Char('"'))))
        return identifier;
    QString quoted = identifier;
    // Inner quotes are doubled before the outer ones are added, which would otherwise be doubled
    // too.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // A dot separates qualified parts, each of which needs quotes of its own: A.B becomes "A"."B".
    // An unquoted name that contains a literal dot is therefore split as well.
    quoted.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return quoted;
}

// Dates and times are written as quoted literals, and an invalid one, such as that of a null
// field, becomes the bare word NULL. Other types are left to Qt's own formatting.
QString QIBaseDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    switch (field.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = field.value().toDateTime();
        if (!dateTime.isValid())
            return QStringLiteral("NULL");
        return QLatin1Char('\'') + dateLiteral(dateTime.date()) + QLatin1Char(' ') + timeLiteral(dateTime.time())
               + QLatin1Char('\'');
    }
    case QMetaType::QTime: {
        const QTime time = field.value().toTime();
        if (!time.isValid())
            return QStringLiteral("NULL");
        return QLatin1Char('\'') + timeLiteral(time) + QLatin1Char('\'');
    }
    case QMetaType::QDate: {
        const QDate date = field.value().toDate();
        if (!date.isValid())
            return QStringLiteral("NULL");
        return QLatin1Char('\'') + dateLiteral(date) + QLatin1Char('\'');
    }
    default:
        return QSqlDriver::formatValue(field, trimStrings);
    }
}

int QIBaseDriver::maximumIdentifierLength(IdentifierType) const
{
    return MaximumIdentifierLength;
}

// Firebird stores unquoted names in upper case, so "orders" is looked up as ORDERS, while a quoted
// "Orders" loses its quotes and keeps its case. The system table queries compare exactly and would
// find nothing otherwise.
QString QIBaseDriver::normalizedTableName(const QString &tableName) const
{
    if (isIdentifierEscaped(tableName, QSqlDriver::TableName))
        return stripDelimiters(tableName, QSqlDriver::TableName);
    return tableName.toUpper();
}

// A closed driver, a failed query and a table without a primary key all give an index without
// fields. The rows arrive in segment order, so a composite key keeps its column order.
QSqlIndex QIBaseDriver::primaryIndex(const QString &tableName) const
{
    QSqlIndex index(tableName);
    if (!isOpen())
        return index;

    const QString table = normalizedTableName(tableName);
    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT a.RDB$INDEX_NAME, b.RDB$FIELD_NAME, d.RDB$FIELD_TYPE, d.RDB$FIELD_SCALE "
        "FROM RDB$RELATION_CONSTRAINTS a, RDB$INDEX_SEGMENTS b, RDB$RELATION_FIELDS c, RDB$FIELDS d "
        "WHERE a.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND a.RDB$RELATION_NAME = ? "
        "AND a.RDB$INDEX_NAME = b.RDB$INDEX_NAME AND c.RDB$RELATION_NAME = a.RDB$RELATION_NAME "
        "AND c.RDB$FIELD_NAME = b.RDB$FIELD_NAME AND d.RDB$FIELD_NAME = c.RDB$FIELD_SOURCE "
        "ORDER BY b.RDB$FIELD_POSITION"));
    query.addBindValue(table);
    if (!query.exec())
        return index;
    while (query.next()) {
        // System table names can come padded with blanks, which simplified removes. A negative
        // scale marks a scaled number and changes the type chosen for the field.
        QSqlField field(query.value(1).toString().simplified(),
                        QMetaType(qIBaseTypeName(query.value(2).toInt(), query.value(3).toInt() < 0)), table);
        index.append(field);
        index.setName(query.value(0).toString());
    }
    return index;
}

QSqlRecord QIBaseDriver::record(const QString &tableName) const
{
    QSqlRecord result;
    if (!isOpen())
        return result;

    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT a.RDB$FIELD_NAME, b.RDB$FIELD_TYPE, b.RDB$FIELD_LENGTH, b.RDB$FIELD_SCALE, b.RDB$FIELD_PRECISION, "
        "a.RDB$NULL_FLAG FROM RDB$RELATION_FIELDS a, RDB$FIELDS b "
        "WHERE b.RDB$FIELD_NAME = a.RDB$FIELD_SOURCE AND a.RDB$RELATION_NAME = ? "
        "ORDER BY a.RDB$FIELD_POSITION"));
    query.addBindValue(normalizedTableName(tableName));
    if (!query.exec())
        return result;
    while (query.next()) {
        const int type = query.value(1).toInt();
        const int scale = query.value(3).toInt();
        QSqlField field(query.value(0).toString().simplified(), QMetaType(qIBaseTypeName(type, scale < 0)),
                        tableName);
        // A negative scale counts decimal places: NUMERIC(10,2) is stored with precision 10 and
        // scale -2 and gives length 10 and precision 2. Where the stored precision is 0 or null,
        // 18 digits are assumed.
        if (scale < 0) {
            const int precision = query.value(4).toInt();
            field.setLength(precision == 0 ? 18 : precision);
            field.setPrecision(-scale);
        } else {
            field.setLength(query.value(2).toInt());
            field.setPrecision(0);
        }
        // The null flag is null for columns that accept nulls; toInt turns that into 0, hence not
        // required.
        field.setRequired(query.value(5).toInt() > 0);
        field.setSqlType(type);
        result.append(field);
    }
    return result;
}

QStringList QIBaseDriver::tables(QSql::TableType type) const
{
    QStringList result;
    if (!isOpen())
        return result;

    QString filter;
    if (type == QSql::SystemTables) {
        // System tables alone, and below together with views, get filters of their own, because
        // the conditions built in the last branch can only narrow the list. For system tables plus
        // views those would leave nothing but views.
        filter = QStringLiteral("RDB$SYSTEM_FLAG != 0");
    } else if (type == (QSql::SystemTables | QSql::Views)) {
        filter = QStringLiteral("RDB$SYSTEM_FLAG != 0 OR RDB$VIEW_BLR IS NOT NULL");
    } else {
        // Each kind that was not asked for adds a condition that excludes it. Tables alone gives
        // "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"; all kinds together add nothing, so the
        // query runs without a where clause.
        if (!(type & QSql::SystemTables))
            filter += QStringLiteral("RDB$SYSTEM_FLAG = 0 AND ");
        if (!(type & QSql::Views))
            filter += QStringLiteral("RDB$VIEW_BLR IS NULL AND ");
        if (!(type & QSql::Tables))
            filter += QStringLiteral("RDB$VIEW_BLR IS NOT NULL AND ");
        // Cuts the trailing " AND ", which is five characters long.
        if (!filter.isEmpty())
            filter.chop(5);
    }
    if (!filter.isEmpty())
        filter.prepend(QStringLiteral("where "));

    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select rdb$relation_name from rdb$relations ") + filter))
        return result;
    while (query.next())
        result.append(query.value(0).toString().simplified());
    return result;
}

} // namespace KdIBase
