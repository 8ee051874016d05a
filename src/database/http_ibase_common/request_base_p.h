#pragma once

#include "core/task_result.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtXml/QDomElement>

class QSqlQuery;

// Helpers that the parts of THttpIBase::RequestBase share; not for other code.
namespace THttpIBase::Private {

// The rows of a reply are reserved ahead up to this many; the record count comes from
// the other side.
inline constexpr qsizetype MaxReservedRows = 65536;

// Whether values of the type travel under a protocol type name of their own (a float
// travels as a double and is not one of them).
bool isProtocolType(int typeId);

// A value's text: the attribute "v", or the element's text when "v" is missing or empty.
QString valueText(const QDomElement &element);

// Reads a value's text as the type. An empty text leaves the value as it was. Returns
// why the text could not be read, or an empty text when it could.
QString readValueText(const QString &text, QMetaType type, QVariant &value);

// The protocol text of a non-null value of a column of the type, and where it travels:
// in the "v" attribute (always written, even empty) or as the element's text (left out
// when empty). False for a type the protocol does not carry.
bool valueTextOf(QMetaType type, const QVariant &value, QString &text, bool &inAttribute);

// Replaces each character of the text that XML cannot carry (a control character other than
// tab, line feed and carriage return, a lone surrogate, U+FFFE and U+FFFF) with U+FFFD, so
// that a document holding the text stays readable; the text is copied only when one is found.
void makeXmlCarriable(QString &text);

// The kind of an error a peer sent; an error never reads as success, whatever number it
// carries.
TErrorType peerErrorType(int kind);

// Records a response that breaks the protocol (etInvalidServerResponse); returns false.
bool failResponse(TTaskResult &result, const QString &message);

// One column of a result set as it travels.
struct ResultColumn
{
    QString name;
    QString typeName;
    QMetaType type;
    int length = 0;
    int precision = 0;
};

// The columns of an executed query; false with the reason for a query without columns
// or with a column of a type the protocol does not carry (both etInvalidRequest).
bool resultColumns(TTaskResult &result, const QSqlRecord &record, QList<ResultColumn> &columns);

// The remaining rows of an executed query as the Base64 text of a compressed block
// (empty without rows), counting them.
bool compressedRowsText(TTaskResult &result, QSqlQuery &query, const QList<ResultColumn> &columns, int &written,
                        QString &text);

// The two forms the readers give a row in: a record of the layout, or its values alone in
// column order (RequestBase::RowValues). A new row holds the layout's values, all NULL.
template <typename Row>
Row emptyRow(const QSqlRecord &layout);

template <>
inline QSqlRecord emptyRow<QSqlRecord>(const QSqlRecord &layout)
{
    return layout;
}

template <>
inline QList<QVariant> emptyRow<QList<QVariant>>(const QSqlRecord &layout)
{
    QList<QVariant> values;
    values.reserve(layout.count());
    for (int column = 0; column < layout.count(); ++column)
        values.append(layout.value(column));
    return values;
}

// A row is read value by value in column order: startRow gives it room, then takeRowValue
// or takeRowNull gives it the next column (a record starts as the layout, so it holds the
// NULLs already).
inline QSqlRecord startRow(const QSqlRecord &empty)
{
    return empty;
}

inline QList<QVariant> startRow(const QList<QVariant> &empty)
{
    QList<QVariant> row;
    row.reserve(empty.size());
    return row;
}

inline void takeRowValue(QSqlRecord &row, int column, const QVariant &value)
{
    row.setValue(column, value);
}

inline void takeRowValue(QList<QVariant> &row, int column, QVariant value)
{
    Q_ASSERT(column == row.size());
    Q_UNUSED(column)
    row.append(std::move(value));
}

inline void takeRowNull(QSqlRecord &, const QSqlRecord &, int)
{
}

inline void takeRowNull(QList<QVariant> &row, const QList<QVariant> &empty, int column)
{
    row.append(empty.at(column));
}

// Whether a row read passes the filter of a result-set reader.
bool keepRow(const QSqlRecord &row, int filterColumn, const QVariant &filterValue);
bool keepRow(const QList<QVariant> &row, int filterColumn, const QVariant &filterValue);

// Appends the rows of a compressed block to rows (of either form).
template <typename Row>
bool readCompressedRows(TTaskResult &result, const QString &base64Text, int recordCount, int filterColumn,
                        const QVariant &filterValue, const QSqlRecord &fieldLayout, QList<Row> &rows);

// The layout column of a "field" element's attributes; false with the reason.
bool layoutField(TTaskResult &result, const QString &name, const QString &typeText, int length, int precision,
                 QSqlField &field);

} // namespace THttpIBase::Private
