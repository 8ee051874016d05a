/*
 * Turns an executed query into the fields and rows of a SELECT answer in a document tree, and
 * reads such an answer back into records. Rows travel either as one element per record or as a
 * single Base64 block of a compressed QDataStream, and the code for that block also serves the
 * token-by-token reader. Reading goes from the fields, which give the layout, to the rows, which
 * are converted by that layout, filtered by one column and then counted against the numbers on the
 * source element. Writing goes the other way and sets those numbers last, once the rows are
 * through. A failure is stored in the TTaskResult and passed up as false.
 */
#include "database/http_ibase_common/request_base.h"

#include "database/http_ibase_common/request_base_p.h"
#include "database/zlib/qz_decompressor.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QTimeZone>
#include <QtCore/QtEndian>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

using THttpIBase::Private::failResponse;

// The data stream of compressed rows is that of Qt 6.0 to 6.5.
constexpr QDataStream::Version RowStreamVersion = QDataStream::Qt_6_0;

// The length header of qCompress in front of the zlib stream.
constexpr qsizetype LengthHeaderSize = 4;

// Inflated in pieces, so memory grows with what really arrives, not with the size the
// sender claims.
constexpr qint64 InflateChunk = 64 * 1024;

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

// The constant false lets a caller store the error and leave in one statement, "return fail(...)".
bool fail(TTaskResult &result, const QString &message, TErrorType errorType)
{
    result.setError(message, errorType);
    return false;
}

// The values as they come from the database, converted to the type the column travels as.
QVariant rowValue(const QVariant &value, QMetaType columnType)
{
    // A float column sends doubles, so the type id in the stream is that of double while the field
    // list still says float.
    const QMetaType travelType = columnType.id() == QMetaType::Float ? QMetaType::fromType<double>() : columnType;
    // The NULL keeps the travel type, so its type id in the stream is one the reader knows and not
    // that of an invalid variant.
    if (value.isNull())
        return QVariant(travelType);
    QVariant converted = value;
    // QVariant::convert changes the variant in place, and a value it cannot convert becomes a NULL
    // of the travel type.
    if (converted.metaType() != travelType)
        converted.convert(travelType);
    return converted;
}

// A date-time of a time zone carries the zone's name (a zone of a fixed offset, the name it
// is tried by first), and Qt opens the file of that name below the system's zone folder to
// read the zone: a name that leads out of it could have a device or a pipe opened, which may
// never answer. A name passes that the system lists, or that names no folder. The stream is
// left where it was.
bool dateTimeZoneListed(QDataStream &in, QString &unlistedZone)
{
    QIODevice *device = in.device();
    // QDataStream reads without a buffer of its own, so the device's position is the stream's
    // position and can be restored by a seek. The device has to be seekable, as the byte array
    // under readCompressedRows is.
    const qint64 start = device->pos();
    QDate date;
    QTime time;
    qint8 spec = 0;
    in >> date >> time >> spec;
    bool listed = true;
    // The other time specs carry no zone name, so they pass without a further look.
    if (in.status() == QDataStream::Ok && spec == qint8(Qt::TimeZone)) {
        QString zoneName;
        in >> zoneName;
        // Qt writes this marker in front of a zone of a fixed offset, and the zone's id follows as
        // the next string.
        if (zoneName == QLatin1String("OffsetFromUtc"))
            in >> zoneName;
        // The tests run from cheap to dear: "UTC+02:00" has no slash and passes without a lookup,
        // while "Europe/Berlin" is passed once the system is found to know it. A name that could
        // not be read counts as listed here, because the real reading will fail on the same bytes.
        listed = in.status() != QDataStream::Ok || !zoneName.contains(QLatin1Char('/'))
                 || QTimeZone::isTimeZoneIdAvailable(zoneName.toUtf8());
        if (!listed)
            unlistedZone = zoneName;
    }
    // What does not read here fails in Qt's own reading.
    in.resetStatus();
    // Type.load reads the date-time from its first byte again, so the look ahead must not use up
    // anything.
    device->seek(start);
    return listed;
}

// Reads one QVariant in Qt's stream form (type id, null flag, value), accepting only the
// protocol's value types, so that nothing else is ever constructed from the data.
// Returns false with the stream left in error, or with unsupportedType or unknownZone set.
bool readValue(QDataStream &in, QMetaType columnType, QVariant &value, quint32 &unsupportedType,
               QString &unknownZone)
{
    quint32 typeId = 0;
    qint8 isNull = 0;
    in >> typeId >> isNull;
    if (in.status() != QDataStream::Ok)
        return false;
    // An invalid variant has no value bytes after the null flag, so nothing more is read and the
    // column gets a NULL of its own type. As type 0 leaves here, unsupportedType is nonzero
    // whenever it is set below, and readCompressedRows tells the failures apart by that.
    if (typeId == QMetaType::UnknownType) {
        value = QVariant(columnType);
        return true;
    }
    if (!THttpIBase::Private::isProtocolType(int(typeId))) {
        unsupportedType = typeId;
        return false;
    }
    const QMetaType type{int(typeId)};
    // This has to come before the load, since the load itself is what makes Qt look the zone up.
    if (typeId == QMetaType::QDateTime && !dateTimeZoneListed(in, unknownZone))
        return false;
    QVariant read(type);
    if (!type.load(in, read.data()) || in.status() != QDataStream::Ok) {
        // A load can fail without marking the stream. Setting the status keeps the promise that a
        // plain false comes with a stream in error.
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // A NULL still has value bytes behind its flag. They were read above to bring the stream to
    // the next value, and are dropped here.
    value = isNull ? QVariant(type) : read;
    return true;
}

// The whole zlib stream of a compressed block, after its length header.
bool inflateBlock(TTaskResult &result, QByteArray block, QByteArray &data)
{
    // The block must hold at least these four bytes, which readCompressedRows checks before the
    // call. Header bytes 00 00 01 00 declare 256 bytes of data.
    const quint32 declaredSize = qFromBigEndian<quint32>(block.constData());
    // The block came by value, so cutting off the header leaves the caller's array as it was.
    block.remove(0, LengthHeaderSize);
    QBuffer source(&block);
    source.open(QIODevice::ReadOnly);
    QZDecompressor inflater(&source, qint64(declaredSize));
    if (!inflater.open(QIODevice::ReadOnly))
        return fail(result, s("unable to open compressed data: %1").arg(inflater.errorString()),
                    TErrorTypeNS::etGeneralError);
    // Data has to come in empty, because its whole size is compared with the declared one after
    // the loop.
    for (;;) {
        const qsizetype before = data.size();
        // Each round grows the array by a full chunk, reads into the new part and cuts off what
        // was not filled. With 100000 bytes and full reads that is 65536, then 34464, then a round
        // of 0 that ends the loop. The pointer is taken after the resize, which may move the
        // array.
        data.resize(before + InflateChunk);
        const qint64 got = inflater.read(data.data() + before, InflateChunk);
        // A failed read returns a negative number, which must not shrink the array below what it
        // held before.
        data.resize(before + std::max<qint64>(got, 0));
        if (got < 0)
            return fail(result, s("unable to open compressed data: %1").arg(inflater.errorString()),
                        TErrorTypeNS::etGeneralError);
        if (got == 0)
            break;
    }
    // A stream that ends short of what its header declares was cut off.
    if (data.size() != qsizetype(declaredSize))
        return fail(result,
                    s("unable to open compressed data: %1 bytes declared, %2 inflated").arg(declaredSize).arg(data.size()),
                    TErrorTypeNS::etGeneralError);
    return true;
}

bool readPlainRows(TTaskResult &result, const QDomElement &source, int recordCount, int filterColumn,
                   const QVariant &filterValue, const QSqlRecord &fieldLayout, QList<QSqlRecord> &rows,
                   QEventLoop::ProcessEventsFlags eventFlags)
{
    const QString valueTag = s("value");
    const QString recordTag = s("record");
    const int columns = fieldLayout.count();
    // QSqlRecord::field returns a copy, so the fields are taken out once instead of once per
    // value.
    QList<QSqlField> fields;
    fields.reserve(columns);
    for (int column = 0; column < columns; ++column)
        fields.append(fieldLayout.field(column));
    // The count comes from the answer, so the nodes really present cap it: a recordcount of
    // 1000000 over 5 child nodes reserves room for 5, and a negative one for none.
    rows.reserve(rows.size() + std::clamp(recordCount, 0, source.childNodes().count()));
    int number = 0;
    for (QDomElement record = source.firstChildElement(recordTag); !record.isNull();
         record = record.nextSiblingElement(recordTag)) {
        ++number;
        // Reading a long answer would otherwise block the thread's events. Whatever runs here can
        // put an error into result, which is why result is looked at before the record is read.
        if (number % 10 == 0)
            QCoreApplication::processEvents(eventFlags);
        if (!result.isOk())
            return false;

        QSqlRecord row = fieldLayout;
        QDomElement element = record.firstChildElement(valueTag);
        // Values are matched to columns by position. The name attribute of a value is used in a
        // message and not to find its column.
        for (int column = 0; column < columns; ++column, element = element.nextSiblingElement(valueTag)) {
            const QSqlField &field = fields.at(column);
            if (element.isNull())
                return failResponse(result, s("record %1 field %2 missing").arg(number).arg(field.name()));
            if (element.hasAttribute(s("null")))
                continue; // the layout's values are NULL
            QVariant value(field.metaType());
            // An empty return means success; otherwise the text is the end of the message, after
            // the record number and the field name.
            const QString failure =
                THttpIBase::Private::readValueText(THttpIBase::Private::valueText(element), field.metaType(), value);
            if (!failure.isEmpty())
                return failResponse(result, s("record %1 field %2 %3").arg(number).arg(field.name(), failure));
            row.setValue(column, value);
        }
        // The loop has moved on once per column, so an element still standing here is one value
        // too many for the layout.
        if (!element.isNull())
            return failResponse(result, s("record %1 field %2 extra").arg(number).arg(element.attribute(s("name"))));
        if (THttpIBase::Private::keepRow(row, filterColumn, filterValue))
            rows.append(row);
    }
    return true;
}

} // namespace

namespace THttpIBase {

bool Private::failResponse(TTaskResult &result, const QString &message)
{
    return fail(result, message, TErrorTypeNS::etInvalidServerResponse);
}

// Decides whether a read row is handed to the caller. A negative filterColumn means no filter and
// keeps the row; a column past the end matches nothing, so with 3 columns a filterColumn of 3
// drops the row.
bool Private::keepRow(const QSqlRecord &row, int filterColumn, const QVariant &filterValue)
{
    if (filterColumn < 0)
        return true;
    if (filterColumn >= row.count())
        return false;
    // A NULL never matches: a null int still compares equal to 0.
    const QVariant value = row.value(filterColumn);
    return !value.isNull() && value == filterValue;
}

// The same rules for rows held as bare value lists. Both forms must stay alike, or the same answer
// would give different rows depending on the row type asked for.
bool Private::keepRow(const QList<QVariant> &row, int filterColumn, const QVariant &filterValue)
{
    if (filterColumn < 0)
        return true;
    if (filterColumn >= row.size())
        return false;
    const QVariant &value = row.at(filterColumn);
    return !value.isNull() && value == filterValue;
}

template <typename Row>
bool Private::readCompressedRows(TTaskResult &result, const QString &base64Text, int recordCount, int filterColumn,
                                 const QVariant &filterValue, const QSqlRecord &fieldLayout, QList<Row> &rows)
{
    // The strict decoding below stops at any character outside the Base64 alphabet, blanks and
    // line breaks included, so those that XML layout may have added are taken out first.
    QByteArray base64 = base64Text.toLatin1();
    base64.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return fail(result, s("unable to open compressed data: %1").arg(s("invalid Base64 text")),
                    TErrorTypeNS::etGeneralError);
    // With four bytes or fewer there is no zlib stream behind the header. No row is added and no
    // error set here; without a filter, the caller's count check still refuses the answer if it
    // announced rows.
    if (decoded.decoded.size() <= LengthHeaderSize)
        return true; // an empty block

    QByteArray data;
    if (!inflateBlock(result, decoded.decoded, data))
        return false;
    QDataStream in(data);
    // Must be the version compressedRowsText writes with, as the byte form of some types differs
    // between versions.
    in.setVersion(RowStreamVersion);
    const int columns = fieldLayout.count();
    // Built once for the block; each row is started from it. At least 4 bytes per row limit the
    // reservation below, so 4000 inflated bytes reserve at most 1000 rows whatever recordCount
    // says.
    const Row empty = emptyRow<Row>(fieldLayout);
    // Every row takes at least its element count.
    rows.reserve(rows.size() + std::clamp<qsizetype>(recordCount, 0, data.size() / 4));
    for (int number = 0; number < recordCount; ++number) {
        // A row is a streamed QVariantList: a 32-bit element count, then the values one after
        // another with no mark between them. A wrong count is refused, because the values read
        // after it would land in the wrong columns and rows.
        quint32 count = 0;
        in >> count;
        if (in.status() != QDataStream::Ok)
            return fail(result, s("record %1 could not be read").arg(number), TErrorTypeNS::etGeneralError);
        if (count != quint32(columns))
            return failResponse(result, s("field count mismatch, expected %1, received %2").arg(columns).arg(count));
        Row row = startRow(empty);
        for (int column = 0; column < columns; ++column) {
            QVariant value;
            quint32 unsupportedType = 0;
            QString unknownZone;
            if (!readValue(in, fieldLayout.field(column).metaType(), value, unsupportedType, unknownZone)) {
                // Of the three ways readValue can fail, an unsupported type and an unknown zone
                // have left a trace in their own variable. What remains is a stream that ended
                // early or held bytes that do not load.
                if (unsupportedType != 0)
                    return failResponse(result, s("record %1 field %2 unrecognised variant type %3")
                                                    .arg(number)
                                                    .arg(fieldLayout.fieldName(column))
                                                    .arg(unsupportedType));
                // A refused zone name contains a slash, so it is not null once set. Its first 40
                // characters go into the message.
                if (!unknownZone.isNull())
                    return failResponse(result, s("record %1 field %2 unknown time zone '%3'")
                                                    .arg(number)
                                                    .arg(fieldLayout.fieldName(column), unknownZone.left(40)));
                return fail(result, s("record %1 could not be read").arg(number), TErrorTypeNS::etGeneralError);
            }
            takeRowValue(row, column, value);
        }
        // The filter comes after the full row, since rows carry no byte length and the start of
        // the next one is found by reading every value of this one.
        if (keepRow(row, filterColumn, filterValue))
            rows.append(std::move(row));
    }
    return true;
}

// The template's body is in this source file while the token-by-token reader calls it from
// another, so the two row types are instantiated here. A further row type needs a line of its own,
// or the program will not link.
template bool Private::readCompressedRows<QSqlRecord>(TTaskResult &, const QString &, int, int, const QVariant &,
                                                      const QSqlRecord &, QList<QSqlRecord> &);
template bool Private::readCompressedRows<QList<QVariant>>(TTaskResult &, const QString &, int, int, const QVariant &,
                                                           const QSqlRecord &, QList<QList<QVariant>> &);

// Builds one column of the layout from its attributes, for both the tree reader and the token
// reader. An unknown type name fails before field is touched.
bool Private::layoutField(TTaskResult &result, const QString &name, const QString &typeText, int length,
                          int precision, QSqlField &field)
{
    const QMetaType type = RequestBase::typeFromName(typeText);
    if (!type.isValid())
        return failResponse(result, s("field '%1' unrecognised type '%2'").arg(name, typeText));
    // A field made from name and type has a NULL value, and the readers count on that when they
    // start a row from the layout.
    field = QSqlField(name, type);
    field.setLength(length);
    field.setPrecision(precision);
    return true;
}

// Describes the query's columns as they will be written, for every form of the answer. It runs
// before the first row, so a column type without a protocol name is refused before any output
// exists.
bool Private::resultColumns(TTaskResult &result, const QSqlRecord &record, QList<ResultColumn> &columns)
{
    columns.clear();
    if (record.isEmpty())
        return fail(result, s("query has not returned any fields"), TErrorTypeNS::etInvalidRequest);
    const int count = record.count();
    columns.reserve(count);
    for (int column = 0; column < count; ++column) {
        const QSqlField field = record.field(column);
        ResultColumn travelling;
        travelling.name = field.name();
        // The name goes into an XML attribute, so characters XML cannot hold are dealt with here
        // once for all writers.
        makeXmlCarriable(travelling.name);
        travelling.typeName = RequestBase::typeName(field.metaType());
        if (travelling.typeName.isEmpty())
            return fail(result,
                        s("field %1 unrecognised variant type %2")
                            .arg(field.name(), QString::fromLatin1(field.metaType().name())),
                        TErrorTypeNS::etInvalidRequest);
        travelling.type = field.metaType();
        travelling.length = field.length();
        travelling.precision = field.precision();
        columns.append(travelling);
    }
    return true;
}

// Streams the remaining rows of the query, compresses them and gives them as Base64, with the
// number of rows in written. With no rows the text stays empty, which the reader takes as an empty
// block.
bool Private::compressedRowsText(TTaskResult &result, QSqlQuery &query, const QList<ResultColumn> &columns,
                                 int &written, QString &text)
{
    written = 0;
    text.clear();
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(RowStreamVersion);
    const int count = int(columns.size());
    // The loop ends the same way at the last row and at a database error, so the caller has to
    // look at the query's lastError afterwards.
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int column = 0; column < count; ++column)
            row.append(rowValue(query.value(column), columns.at(column).type));
        // This writes the element count and then type id, null flag and value per column, the
        // order in which readCompressedRows and readValue take it apart.
        out << row;
        ++written;
        // Readers refuse to inflate more than this.
        if (data.size() > QZDecompressor::MaxUncompressedSize)
            return fail(result, s("compressed rows exceed %1 bytes").arg(QZDecompressor::MaxUncompressedSize),
                        TErrorTypeNS::etInvalidRequest);
    }
    // qCompress puts the uncompressed size in front as four big-endian bytes, the header
    // inflateBlock checks against.
    if (written > 0)
        text = QString::fromLatin1(qCompress(data).toBase64());
    return true;
}

// Reads an answer held as a tree. Rows are appended to those already in the list, and after a
// failure the list may hold the rows read before it.
bool RequestBase::readResultSet(TTaskResult &result, const QDomElement &source, int filterColumn,
                                const QVariant &filterValue, QSqlRecord &fieldLayout, QList<QSqlRecord> &rows,
                                QEventLoop::ProcessEventsFlags eventFlags)
{
    const QDomElement fields = source.firstChildElement(s("fields"));
    if (fields.isNull())
        return failResponse(result, s("select missing fields node"));

    QSqlRecord layout;
    int counted = 0;
    for (QDomElement element = fields.firstChildElement(s("field")); !element.isNull();
         element = element.nextSiblingElement(s("field"))) {
        if (!result.isOk())
            return false;
        QSqlField field;
        if (!Private::layoutField(result, element.attribute(s("name")), element.attribute(s("type")),
                                  intAttribute(element, s("len"), 0), intAttribute(element, s("prec"), 0), field))
            return false;
        layout.append(field);
        ++counted;
    }
    // A missing attribute counts as 0, so an answer that lists fields has to state their number
    // too.
    const int fieldCount = intAttribute(source, s("fieldcount"), 0);
    if (fieldCount != counted)
        return failResponse(result, s("mismatching field count, expected %1, received %2").arg(fieldCount).arg(counted));
    // The caller's layout is replaced once the fields are known to be complete; until then it
    // keeps its old content.
    fieldLayout = layout;

    const int recordCount = intAttribute(source, s("recordcount"), 0);
    const qsizetype rowsBefore = rows.size();
    bool ok = true;
    // Record elements win over a compressed block. An answer with neither is valid if it announces
    // 0 records.
    if (!source.firstChildElement(s("record")).isNull()) {
        ok = readPlainRows(result, source, recordCount, filterColumn, filterValue, fieldLayout, rows, eventFlags);
    } else if (const QDomElement records = source.firstChildElement(s("records")); !records.isNull()) {
        ok = Private::readCompressedRows(result, records.text(), recordCount, filterColumn, filterValue, fieldLayout,
                                         rows);
    }
    if (!ok)
        return false;

    const qsizetype kept = rows.size() - rowsBefore;
    // A filter drops rows, so kept can be compared with recordcount only without one: 10 announced
    // and 9 kept is an error with filterColumn -1 and normal with filterColumn 2.
    if (filterColumn < 0 && kept != recordCount)
        return failResponse(result, s("mismatching record count, expected %1, received %2").arg(recordCount).arg(kept));
    return true;
}

bool RequestBase::writeQueryResults(QSqlQuery &query, QDomElement target, RowForm rowForm)
{
    QList<Private::ResultColumn> columns;
    if (!Private::resultColumns(*this, query.record(), columns))
        return false;

    QDomDocument document = target.ownerDocument();
    QDomElement fields = document.createElement(s("fields"));
    // The fields go in ahead of the rows, because the token reader refuses a record that comes
    // before them. The element can be filled after it is attached, as QDom handles share their
    // node.
    target.appendChild(fields);
    for (const Private::ResultColumn &column : std::as_const(columns)) {
        QDomElement element = document.createElement(s("field"));
        fields.appendChild(element);
        element.setAttribute(s("name"), column.name);
        element.setAttribute(s("type"), column.typeName);
        element.setAttribute(s("len"), QString::number(column.length));
        // Readers take a missing prec as 0, so leaving it out loses nothing.
        if (column.precision != 0)
            element.setAttribute(s("prec"), QString::number(column.precision));
    }

    const int count = int(columns.size());
    int written = 0;
    if (rowForm == PlainRows) {
        while (query.next()) {
            QDomElement row = document.createElement(s("record"));
            target.appendChild(row);
            for (int column = 0; column < count; ++column) {
                QDomElement element = document.createElement(s("value"));
                row.appendChild(element);
                QVariant value = query.value(column);
                // A text XML cannot carry whole travels with U+FFFD in place of what it cannot.
                if (columns.at(column).type.id() == QMetaType::QString && !value.isNull()) {
                    QString text = value.toString();
                    Private::makeXmlCarriable(text);
                    value = text;
                }
                // Readers look for the presence of the null attribute, which tells a NULL from an
                // empty text.
                if (value.isNull())
                    element.setAttribute(s("null"), s("true"));
                else if (!encodeValue(document, element, columns.at(column).type, value, columns.at(column).precision))
                    return false;
            }
            ++written;
        }
    } else {
        QString text;
        if (!Private::compressedRowsText(*this, query, columns, written, text))
            return false;
        QDomElement records = document.createElement(s("records"));
        target.appendChild(records);
        if (!text.isEmpty())
            records.appendChild(document.createTextNode(text));
    }

    // Asked after both row forms, since a next() that failed looks just like the end of the rows.
    if (query.lastError().isValid()) {
        setError(query.lastError().databaseText(), TErrorTypeNS::etDatabaseError);
        return false;
    }
    // The counts are set when everything has worked, so a target left by a failure has rows or
    // fields but no new counts.
    target.setAttribute(s("fieldcount"), QString::number(count));
    target.setAttribute(s("recordcount"), QString::number(written));
    return true;
}

} // namespace THttpIBase
