/*
 * Derives the table definition, the INSERT, the SELECT and the expected text from two static
 * lists, one of columns and one of rows. Both lists are matched by position: entry i of a row
 * belongs to column i, in the SQL as well as in the canonical lines. Writing binds the row values
 * as they are, while reading turns each fetched value into text according to the column's kind, so
 * results from drivers that return different C++ types can be compared as plain strings. Both
 * sides of a cross-check must therefore be built from the same lists.
 */
#include "peer_values.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace PeerValues {

namespace {

// Selects the conversion in canonical(), not the SQL type: SMALLINT, INTEGER and BIGINT share one
// kind, while CHAR and VARCHAR differ because only the first is padded.
enum Kind { Integer, Numeric, Float, Double, Date, Time, Timestamp, Char, Text, Boolean, Blob, TextBlob };

struct Column
{
    const char *name;
    const char *type;
    Kind kind;
};

// The order here is binding for rows(): a column added or moved needs its value and its expected
// text at the same position in each row, or the values are bound to the wrong columns.
const QList<Column> &columns()
{
    static const QList<Column> list = {
        {"V_SMALL", "SMALLINT", Integer},
        {"V_INT", "INTEGER", Integer},
        {"V_BIG", "BIGINT", Integer},
        {"V_N41", "NUMERIC(4,1)", Numeric},
        {"V_N92", "NUMERIC(9,2)", Numeric},
        {"V_N152", "NUMERIC(15,2)", Numeric},
        {"V_N184", "NUMERIC(18,4)", Numeric},
        {"V_FLOAT", "FLOAT", Float},
        {"V_DOUBLE", "DOUBLE PRECISION", Double},
        {"V_DATE", "DATE", Date},
        {"V_TIME", "TIME", Time},
        {"V_TS", "TIMESTAMP", Timestamp},
        {"V_CHAR", "CHAR(6)", Char},
        {"V_VARCHAR", "VARCHAR(30)", Text},
        {"V_BOOL", "BOOLEAN", Boolean},
        {"V_BLOB", "BLOB", Blob},
        {"V_TEXT", "BLOB SUB_TYPE TEXT", TextBlob},
    };
    return list;
}

// Both lists run parallel to columns(), without the ID, which is counted up from firstId at run
// time.
struct Row
{
    QVariantList values;
    QStringList expected;
};

// Each byte value once, from 00 to ff. A blob cut at its zero byte or passed through a text codec
// on the way would not come back the same.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// Scaled values are chosen to be exact in binary, so that a driver which scales through
// double arithmetic still stores exactly them.
const QList<Row> &rows()
{
    // The first row holds ordinary values and upper limits, the second negative values, early
    // dates, an empty string and a single zero byte, the third only nulls: a QVariantList built
    // from a size holds that many invalid variants. The smallest int is written as -2147483647 - 1
    // because the literal 2147483648 does not fit an int, and negating it would give a wider type.
    static const QList<Row> list = {
        {{12345, 2147483647, qlonglong(9223372036854775807LL), 123.5, 1234567.75, -9876543210.25,
          12345678901.0625, 1.5, 3.141592653589793, QDate(2024, 2, 29), QTime(13, 45, 30, 125),
          QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 45)), QStringLiteral("ab"), QStringLiteral("Grüße ♫ 音楽"), true,
          allBytes(), QStringLiteral("Lied ♪ über")},
         {"12345", "2147483647", "9223372036854775807", "123.5", "1234567.75", "-9876543210.25", "12345678901.0625",
          "1.5", "3.1415926535897931", "2024-02-29", "13:45:30.125", "2024-03-05 09:07:02.045", "ab",
          QStringLiteral("Grüße ♫ 音楽"), "true", QString::fromLatin1(allBytes().toHex()),
          QStringLiteral("Lied ♪ über")}},
        {{-32768, -2147483647 - 1, qlonglong(-9223372036854775807LL), -0.5, -0.25, 0.75, -0.0625, -2.25, 1e300,
          QDate(1700, 1, 1), QTime(23, 59, 59, 999), QDateTime(QDate(1858, 11, 17), QTime(0, 0, 0, 1)),
          QStringLiteral("xyzuvw"), QString(""), false, QByteArray(1, '\0'), QStringLiteral("x")},
         {"-32768", "-2147483648", "-9223372036854775807", "-0.5", "-0.25", "0.75", "-0.0625", "-2.25", "1.0000000000000001e+300",
          "1700-01-01", "23:59:59.999", "1858-11-17 00:00:00.001", "xyzuvw", "", "false", "00", "x"}},
        {QVariantList(columns().size()), QStringList(columns().size(), QStringLiteral("NULL"))},
    };
    return list;
}

// Makes equal decimals equal as text: "123.500000" becomes "123.5" and "5.000000" becomes "5".
// Zeros are cut only behind a decimal point, so "100" stays as it is. A negative zero loses its
// sign.
QString normalizedDecimal(QString text)
{
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// Null is tested before the kind, because the conversions below would turn a null into 0, false or
// an empty text and hide the difference. An empty string is not null and stays empty.
QString canonical(const QVariant &value, Kind kind)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (kind) {
    case Integer:
        return QString::number(value.toLongLong());
    case Numeric:
        // A driver may hand over a scaled number as double or as text. Six fixed decimals exceed
        // the largest scale in the table, 4, and format 'f' keeps large amounts free of exponents;
        // the surplus zeros are cut afterwards.
        if (value.typeId() == QMetaType::Double)
            return normalizedDecimal(QString::number(value.toDouble(), 'f', 6));
        return normalizedDecimal(value.toString());
    case Float:
        return QString::number(value.toFloat(), 'g', 7);
    case Double:
        // 17 significant digits tell any two doubles apart, so a value off by one bit shows. That
        // is why 3.141592653589793 is expected as 3.1415926535897931.
        return QString::number(value.toDouble(), 'g', 17);
    case Date:
        return value.toDate().toString(Qt::ISODate);
    case Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case Timestamp: {
        // Date and time are formatted separately to get a blank between them and always three
        // digits of milliseconds, as in "2024-03-05 09:07:02.045".
        const QDateTime dateTime = value.toDateTime();
        return dateTime.date().toString(Qt::ISODate) + QLatin1Char(' ')
               + dateTime.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    case Char: {
        // Fixed text comes padded with blanks; the padding is how it is stored, not its value.
        QString text = value.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }
    case Text:
        return value.toString();
    case Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Blob:
        return QString::fromLatin1(value.toByteArray().toHex());
    case TextBlob:
        // Text blobs are accepted as a string or as raw bytes, which are then read as UTF-8.
        return value.typeId() == QMetaType::QString ? value.toString() : QString::fromUtf8(value.toByteArray());
    }
    return QString();
}

QString columnList()
{
    QStringList names;
    for (const Column &column : columns())
        names << QString::fromLatin1(column.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

// Only ID is NOT NULL; the other columns must accept the row of nulls.
QString createTableSql()
{
    QStringList definitions{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY")};
    for (const Column &column : columns())
        definitions << QStringLiteral("%1 %2").arg(QString::fromLatin1(column.name), QString::fromLatin1(column.type));
    return QStringLiteral("CREATE TABLE PEER_VALUES (%1)").arg(definitions.join(QStringLiteral(", ")));
}

// Has the same layout as readRows: the ID, then the values in column order, separated by '|'.
QStringList expectedLines(int firstId)
{
    QStringList lines;
    for (int i = 0; i < rows().size(); ++i)
        lines << QString::number(firstId + i) + QLatin1Char('|') + rows().at(i).expected.join(QLatin1Char('|'));
    return lines;
}

// On failure the lines read so far are returned and *error is set. On success *error is left
// untouched, so the caller must pass in an empty string to tell the two apart.
QStringList readRows(const QSqlDatabase &db, int firstId, QString *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Asks for exact numerics as text, so that a NUMERIC(18,4) need not pass through a double.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QStringList lines;
    if (!query.exec(QStringLiteral("SELECT ID, %1 FROM PEER_VALUES WHERE ID >= %2 ORDER BY ID")
                        .arg(columnList())
                        .arg(firstId))) {
        *error = query.lastError().text();
        return lines;
    }
    while (query.next()) {
        QStringList parts{query.value(0).toString()};
        // Result column 0 is the ID, so column i of the list is found at i + 1.
        for (int i = 0; i < columns().size(); ++i)
            parts << canonical(query.value(i + 1), columns().at(i).kind);
        lines << parts.join(QLatin1Char('|'));
    }
    // next() returns false at the end of the rows and also on a fetch error; only lastError tells
    // which it was.
    if (query.lastError().isValid())
        *error = query.lastError().text();
    return lines;
}

// Prepares one statement and runs it once for each row. The first failure ends the loop, with the
// row's id in the message.
bool writeRows(const QSqlDatabase &db, int firstId, QString *error)
{
    QStringList placeholders;
    // The <= adds one placeholder for the ID: 17 columns give 18 question marks.
    for (int i = 0; i <= columns().size(); ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO PEER_VALUES (ID, %1) VALUES (%2)")
                           .arg(columnList(), placeholders.join(QStringLiteral(", "))))) {
        *error = query.lastError().text();
        return false;
    }
    for (int i = 0; i < rows().size(); ++i) {
        // Values are bound by position, so the ID must come first, as in the column list. After
        // each exec the binding starts again at the first placeholder.
        query.addBindValue(firstId + i);
        for (const QVariant &value : rows().at(i).values)
            query.addBindValue(value);
        if (!query.exec()) {
            *error = QStringLiteral("row %1: %2").arg(firstId + i).arg(query.lastError().text());
            return false;
        }
    }
    return true;
}

} // namespace PeerValues
