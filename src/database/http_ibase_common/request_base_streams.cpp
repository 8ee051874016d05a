/*
 * Writes a SELECT answer as UTF-8 bytes straight from the query, and reads one back from a
 * QXmlStreamReader, without a document tree on either side. The writer works in the order
 * readColumns, then head, rows and tail; writeQueryResponse makes the rows first because the head
 * states their number. The reader takes the fields to learn the layout, then converts each record
 * by it, or inflates a compressed block once the whole element is read. Protocol errors go into
 * the TTaskResult at once, while XML errors stay in the reader until the outermost function turns
 * them into a message.
 */
#include "database/http_ibase_common/request_base.h"

#include "database/http_ibase_common/request_base_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <charconv>

// A SELECT's response is the largest document of the protocol by far. The answering side
// writes it as text row by row, and the client reads it token by token, so that neither
// builds a document tree of one node per value. Both keep to the bytes of the tree's own
// form (documentBytes), which other peers of the protocol write and read.

namespace {

using THttpIBase::Private::failResponse;
using THttpIBase::Private::MaxReservedRows;

// Wraps the literal without copying it, so the text passed must outlive the result, as a string
// literal does.
QLatin1String l(const char *text)
{
    return QLatin1String(text);
}

// A text escaped as the document tree writes it: "<" and "&" always, ">" only where it
// would close a CDATA section, a carriage return as a reference; in an attribute also
// the quote, line feed and tab. (QXmlStreamWriter escapes differently, so it would change
// the bytes.) The characters are those of a QString or the UTF-8 bytes of a text: every
// character escaped is ASCII, and no byte of a character beyond ASCII is one of them.
char16_t charCode(QChar c)
{
    return c.unicode();
}

char16_t charCode(char c)
{
    // Plain char may be signed: without the cast the byte 0xC3 could widen to 0xFFC3 instead of
    // 0x00C3.
    return uchar(c);
}

// The two overloads hide how each string type appends Latin-1 text, which lets one template do the
// escaping for both.
void appendReference(QString &out, const char *reference)
{
    out.append(QLatin1String(reference));
}

void appendReference(QByteArray &out, const char *reference)
{
    out.append(reference);
}

template <typename Out, typename Char>
void appendEscapedChars(Out &out, const Char *chars, qsizetype size, bool attribute)
{
    // Plain characters are copied in runs, and plainFrom is the first one not copied yet. For a<b
    // the loop stops at index 1, appends the a and the reference, and sets plainFrom to 2; the b
    // follows after the loop.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char *reference = nullptr;
        switch (charCode(chars[i])) {
        case u'<':
            reference = "&lt;";
            break;
        case u'&':
            reference = "&amp;";
            break;
        case u'>':
            // Two closing brackets must stand directly before it, so a>b stays as it is while ]]>
            // has its last character escaped. The test on i keeps the look back inside the text.
            if (i >= 2 && charCode(chars[i - 1]) == u']' && charCode(chars[i - 2]) == u']')
                reference = "&gt;";
            break;
        case u'\r':
            reference = "&#xd;";
            break;
        case u'"':
            if (attribute)
                reference = "&quot;";
            break;
        case u'\n':
            if (attribute)
                reference = "&#xa;";
            break;
        case u'\t':
            if (attribute)
                reference = "&#x9;";
            break;
        default:
            break;
        }
        if (!reference)
            continue;
        out.append(chars + plainFrom, i - plainFrom);
        appendReference(out, reference);
        plainFrom = i + 1;
    }
    // The run after the last reference, which is the whole text when nothing needed escaping.
    out.append(chars + plainFrom, size - plainFrom);
}

void appendEscaped(QString &out, const QString &text, bool attribute)
{
    appendEscapedChars(out, text.constData(), text.size(), attribute);
}

void appendEscapedUtf8(QByteArray &out, const QByteArray &text, bool attribute)
{
    appendEscapedChars(out, text.constData(), text.size(), attribute);
}

// An integer column's value as QString::number writes it, without a text of its own, in
// one append.
template <typename Integer>
void appendNumberValue(QByteArray &out, Integer number)
{
    static constexpr char Open[] = "  <value v=\"";
    static constexpr char Close[] = "\"/>\n";
    // The longest 64-bit number, -9223372036854775808, has 20 characters, so 24 are enough and
    // to_chars cannot run out of room. A wider integer type would need more.
    constexpr qsizetype Digits = 24;
    char element[sizeof Open + Digits + sizeof Close];
    // The size of a literal's array includes its closing zero byte, hence the minus 1; the zeros
    // must not get into the XML.
    char *end = std::copy_n(Open, sizeof Open - 1, element);
    // Std::to_chars ends its text with no zero byte and returns where it stopped, and the closing
    // part is copied from there.
    end = std::to_chars(end, end + Digits, number).ptr;
    end = std::copy_n(Close, sizeof Close - 1, end);
    out.append(element, end - element);
}

// The name is written as given, so it has to be a valid XML name; the value is escaped, quotes and
// line breaks included.
void appendAttribute(QString &out, QLatin1String name, const QString &value)
{
    out += QLatin1Char(' ');
    out += name;
    out += l("=\"");
    appendEscaped(out, value, true);
    out += QLatin1Char('"');
}

int intAttribute(const QXmlStreamAttributes &attributes, QLatin1String name, int defaultValue)
{
    // Without the attribute the text is empty and toInt fails, so missing and malformed values
    // such as 12x both give the default.
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

// The text of the current element and of its descendants, as the document tree gives it:
// outside CDATA, a text that is only blanks is dropped, as the tree's parser drops it.
// Leaves the reader on the element's end.
QString elementText(QXmlStreamReader &reader)
{
    QString text;
    // The start of the current element has been read already, so depth begins at 1 and the loop
    // ends on that element's own end. Text ab, a child holding cd and then ef give abcdef.
    int depth = 1;
    while (depth > 0) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA() || !reader.text().trimmed().isEmpty())
                text += reader.text();
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            // At a break the text gathered so far is returned with no sign that it is incomplete.
            // Callers have to ask the reader for an error before they use it.
            return text;
        default:
            break;
        }
    }
    return text;
}

bool readFields(TTaskResult &result, QXmlStreamReader &reader, QSqlRecord &layout)
{
    while (reader.readNextStartElement()) {
        // Unknown elements are passed over with all they contain, so additions to the format do
        // not disturb the reading.
        if (reader.name() != l("field")) {
            reader.skipCurrentElement();
            continue;
        }
        if (!result.isOk())
            return false;
        // Taken as a copy while the reader stands on the start element, since moving on replaces
        // the reader's attributes.
        const QXmlStreamAttributes attributes = reader.attributes();
        QSqlField field;
        if (!THttpIBase::Private::layoutField(result, attributes.value(l("name")).toString(),
                                              attributes.value(l("type")).toString(),
                                              intAttribute(attributes, l("len"), 0),
                                              intAttribute(attributes, l("prec"), 0), field))
            return false;
        layout.append(field);
        // Moves to the end of this field, so that the next step finds its sibling and not
        // something inside it.
        reader.skipCurrentElement();
    }
    // The loop also ends when the XML breaks off, and this tells that from the end of the fields.
    // No error is put into result here; readResultSetRows does that.
    return !reader.hasError();
}

// One record element's values into row (started from empty, the layout's values, all NULL).
template <typename Row>
bool readRecord(TTaskResult &result, QXmlStreamReader &reader, int number, const QSqlRecord &layout,
                const QList<QMetaType> &types, const Row &empty, Row &row)
{
    const int columns = int(types.size());
    // Counts the value elements seen, NULLs among them, and is thereby the column the next one
    // belongs to.
    int column = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() != l("value")) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        // Checked before anything is stored, as types and row have no place for this column.
        if (column >= columns)
            return failResponse(result, QStringLiteral("record %1 field %2 extra")
                                            .arg(number)
                                            .arg(attributes.value(l("name")).toString()));
        if (attributes.hasAttribute(l("null"))) {
            // the layout's values are NULL
            reader.skipCurrentElement();
            // The column has to move on for a NULL as well, or the values after it would slip one
            // column to the left.
            THttpIBase::Private::takeRowNull(row, empty, column);
            ++column;
            continue;
        }
        // A value stands in the v attribute or, when that is missing or empty, in the element's
        // text. Either way the reader ends up on the value's end element, where the search for the
        // next one must start.
        QString text = attributes.value(l("v")).toString();
        if (text.isEmpty())
            text = elementText(reader);
        else
            reader.skipCurrentElement();
        // Must come before the conversion: if 1234 were cut off after 12, the rest would still
        // read as a valid number.
        if (reader.hasError())
            return false;
        const QMetaType type = types.at(column);
        QVariant value(type);
        const QString failure = THttpIBase::Private::readValueText(text, type, value);
        if (!failure.isEmpty())
            return failResponse(result, QStringLiteral("record %1 field %2 %3")
                                            .arg(number)
                                            .arg(layout.fieldName(column), failure));
        THttpIBase::Private::takeRowValue(row, column, std::move(value));
        ++column;
    }
    // Asked before the count of columns, so that a document that breaks off is reported as broken
    // XML and not as a missing field.
    if (reader.hasError())
        return false;
    // Column now is the index of the first column without a value, which gives the name for the
    // message.
    if (column < columns)
        return failResponse(result,
                            QStringLiteral("record %1 field %2 missing").arg(number).arg(layout.fieldName(column)));
    return true;
}

template <typename Row>
bool readRows(TTaskResult &result, QXmlStreamReader &reader, int filterColumn, const QVariant &filterValue,
              QSqlRecord &fieldLayout, QList<Row> &rows, QEventLoop::ProcessEventsFlags eventFlags)
{
    // The reader must stand on the start of the answer's root element. Its attributes are read
    // now, as the first step forward would lose them.
    const QXmlStreamAttributes sourceAttributes = reader.attributes();
    const int fieldCount = intAttribute(sourceAttributes, l("fieldcount"), 0);
    const int recordCount = intAttribute(sourceAttributes, l("recordcount"), 0);
    const qsizetype rowsBefore = rows.size();

    QSqlRecord layout;
    QList<QMetaType> types;
    // Stays without columns until the fields are read; records are refused before that point, so
    // no row is started from it too early.
    Row empty;
    bool haveFields = false;
    bool haveCompressed = false;
    QString compressedText;
    int number = 0;
    while (reader.readNextStartElement()) {
        const QStringView tag = reader.name();
        if (tag == l("record")) {
            // The fields come first in every response; rows without them cannot be read.
            if (!haveFields)
                return failResponse(result, QStringLiteral("select missing fields node"));
            // The reader cannot tell how many records will follow, so a fixed limit caps the
            // announced count. Larger answers still fit, as the list grows when needed.
            if (number == 0)
                rows.reserve(rows.size() + std::clamp<qsizetype>(recordCount, 0, MaxReservedRows));
            ++number;
            // Lets the application handle events during a long answer. An error set meanwhile, by
            // a cancel for example, is noticed right below and stops the reading.
            if (number % 10 == 0)
                QCoreApplication::processEvents(eventFlags);
            if (!result.isOk())
                return false;
            Row row = THttpIBase::Private::startRow(empty);
            if (!readRecord(result, reader, number, fieldLayout, types, empty, row))
                return false;
            if (THttpIBase::Private::keepRow(row, filterColumn, filterValue))
                rows.append(std::move(row));
        } else if (tag == l("fields") && !haveFields) {
            if (!readFields(result, reader, layout))
                return false;
            // Checked before any record is read, as values are matched to columns by position and
            // a short field list would shift their meaning.
            if (fieldCount != layout.count())
                return failResponse(result, QStringLiteral("mismatching field count, expected %1, received %2")
                                                .arg(fieldCount)
                                                .arg(layout.count()));
            // From here on a second fields element is skipped like an unknown one, so the layout
            // cannot change between two records.
            haveFields = true;
            fieldLayout = layout;
            empty = THttpIBase::Private::emptyRow<Row>(layout);
            // The types are gathered once, which saves copying a field out of the layout for every
            // value.
            for (int column = 0; column < layout.count(); ++column)
                types.append(layout.field(column).metaType());
        } else if (tag == l("records") && !haveCompressed) {
            // The block's text is kept and inflated after the loop, because record elements may
            // still follow and would take its place.
            haveCompressed = true;
            compressedText = elementText(reader);
        } else if (tag == l("error")) {
            // An answer sent as it was read stops short with the reason.
            const int kind = intAttribute(reader.attributes(), l("type"), int(TErrorTypeNS::etInvalidServerResponse));
            // The error's type is read before its text, since elementText moves the reader off the
            // start element. Rows taken before it stay in the list, but the false tells the caller
            // that the answer is incomplete.
            result.setError(elementText(reader), THttpIBase::Private::peerErrorType(kind));
            return false;
        } else {
            reader.skipCurrentElement();
        }
    }
    // Returns without an error in result; readResultSetRows adds the message with line and reason.
    if (reader.hasError())
        return false;
    if (!haveFields)
        return failResponse(result, QStringLiteral("select missing fields node"));
    // Plain rows win over a compressed block beside them.
    if (number == 0 && haveCompressed
        && !THttpIBase::Private::readCompressedRows(result, compressedText, recordCount, filterColumn, filterValue,
                                                    fieldLayout, rows))
        return false;

    // Rows the list held before the call are left out of the count. With a filter the number says
    // nothing about completeness, so the check is skipped.
    const qsizetype kept = rows.size() - rowsBefore;
    if (filterColumn < 0 && kept != recordCount)
        return failResponse(result, QStringLiteral("mismatching record count, expected %1, received %2")
                                        .arg(recordCount)
                                        .arg(kept));
    return true;
}

template <typename Row>
bool readResultSetRows(TTaskResult &result, QXmlStreamReader &reader, int filterColumn, const QVariant &filterValue,
                       QSqlRecord &fieldLayout, QList<Row> &rows, QEventLoop::ProcessEventsFlags eventFlags)
{
    // On false there is either an error in result, which must stand, or one in the reader, which
    // is reported here with its line number.
    if (readRows(result, reader, filterColumn, filterValue, fieldLayout, rows, eventFlags))
        return true;
    // A document that breaks off is reported as such, unless an error came first (a
    // Cancel ends the data that the reader is given).
    if (result.isOk() && reader.hasError())
        failResponse(result,
                     QStringLiteral("invalid xml, line %1 %2").arg(reader.lineNumber()).arg(reader.errorString()));
    return false;
}

} // namespace

namespace THttpIBase {

// The two overloads differ in the row type they collect; the shared template keeps their checks
// and messages the same.
bool RequestBase::readResultSet(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                                const QVariant &filterValue, QSqlRecord &fieldLayout, QList<QSqlRecord> &rows,
                                QEventLoop::ProcessEventsFlags eventFlags)
{
    return readResultSetRows(result, reader, filterColumn, filterValue, fieldLayout, rows, eventFlags);
}

bool RequestBase::readResultSet(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                                const QVariant &filterValue, QSqlRecord &fieldLayout, QList<RowValues> &rows,
                                QEventLoop::ProcessEventsFlags eventFlags)
{
    return readResultSetRows(result, reader, filterColumn, filterValue, fieldLayout, rows, eventFlags);
}

// The query is expected to have been executed already. A requestName of Select makes the root
// element SelectResponse.
RequestBase::QueryResponseWriter::QueryResponseWriter(RequestBase &base, QSqlQuery &query, const QString &requestName,
                                                      const QString &version)
    : mBase(base)
    , mQuery(query)
    , mRootName(requestName + l("Response"))
    , mVersion(version)
{
}

RequestBase::QueryResponseWriter::~QueryResponseWriter() = default;

// Has to run before head and appendRow, as both go by the columns found here and would write none
// without it. On false the error is in the base object.
bool RequestBase::QueryResponseWriter::readColumns()
{
    mColumns.clear();
    return Private::resultColumns(mBase, mQuery.record(), mColumns);
}

// Everything up to the first row: declaration, root with its counts, and the fields. The root is
// left open for tail to close, so the three parts form a document only when joined in that order.
QByteArray RequestBase::QueryResponseWriter::head(int recordCount) const
{
    QString head = l("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + mRootName;
    if (!mVersion.isEmpty())
        appendAttribute(head, l("version"), mVersion);
    appendAttribute(head, l("fieldcount"), QString::number(mColumns.size()));
    appendAttribute(head, l("recordcount"), QString::number(recordCount));
    head += l(">\n <fields>\n");
    for (const Private::ResultColumn &column : std::as_const(mColumns)) {
        head += l("  <field");
        appendAttribute(head, l("name"), column.name);
        appendAttribute(head, l("type"), column.typeName);
        appendAttribute(head, l("len"), QString::number(column.length));
        if (column.precision != 0)
            appendAttribute(head, l("prec"), QString::number(column.precision));
        head += l("/>\n");
    }
    head += l(" </fields>\n");
    // The encoding must be the one the declaration names, as column names may hold characters
    // beyond ASCII.
    return head.toUtf8();
}

// Writes the row the query stands on; moving on with next() is the caller's part. After a false,
// rows ends in an unfinished record and must not be sent.
bool RequestBase::QueryResponseWriter::appendRow(QByteArray &rows)
{
    // The rows are written as UTF-8 bytes straight away: a text of the whole response
    // would be twice its size and be converted again at the end.
    rows += " <record>\n";
    for (qsizetype column = 0; column < mColumns.size(); ++column) {
        const QVariant value = mQuery.value(int(column));
        if (value.isNull()) {
            rows += "  <value null=\"true\"/>\n";
            continue;
        }
        const QMetaType type = mColumns.at(column).type;
        // Integers need no escaping and no intermediate text, so the two integer types skip
        // valueTextOf and are written in one go.
        if (type.id() == QMetaType::Int) {
            appendNumberValue(rows, value.toInt());
            continue;
        }
        if (type.id() == QMetaType::LongLong) {
            appendNumberValue(rows, value.toLongLong());
            continue;
        }
        // As the document form writes it: a text with U+FFFD for what XML cannot carry.
        bool written = false;
        if (type.id() == QMetaType::QString) {
            QString text = value.toString();
            Private::makeXmlCarriable(text);
            written = Private::valueTextOf(type, text, mText, mInAttribute);
        } else {
            // Besides the text, valueTextOf sets mInAttribute, which decides below whether it goes
            // into the v attribute or between the tags.
            written = Private::valueTextOf(type, value, mText, mInAttribute);
        }
        if (!written) {
            mBase.setError(QStringLiteral("unrecognised variant type %1").arg(QString::fromLatin1(type.name())),
                           TErrorTypeNS::etClientLogic);
            return false;
        }
        // In an attribute, line feeds and tabs become references, because an XML parser would turn
        // them into blanks there. In element text they can stay as they are.
        if (mInAttribute) {
            rows += "  <value v=\"";
            appendEscapedUtf8(rows, mText.toUtf8(), true);
            rows += "\"/>\n";
        } else if (mText.isEmpty()) {
            // An empty text has neither content nor a null attribute, and so stays distinct from a
            // NULL.
            rows += "  <value/>\n";
        } else {
            rows += "  <value>";
            appendEscapedUtf8(rows, mText.toUtf8(), false);
            rows += "</value>\n";
        }
    }
    rows += " </record>\n";
    return true;
}

QByteArray RequestBase::QueryResponseWriter::tail() const
{
    return (l("</") + mRootName + l(">\n")).toUtf8();
}

// Gives the element that readRows takes as the end of an answer that failed on the way: the error
// type as a number, the message as escaped text. It belongs among the children of the root, before
// the tail.
QByteArray RequestBase::QueryResponseWriter::errorElement(TErrorType errorType, const QString &message)
{
    QByteArray element = " <error type=\"" + QByteArray::number(int(errorType)) + "\">";
    appendEscapedUtf8(element, message.toUtf8(), false);
    element += "</error>\n";
    return element;
}

bool RequestBase::writeQueryResponse(QSqlQuery &query, const QString &requestName, const QString &version,
                                     RowForm rowForm, QByteArray &body, qsizetype maxRowBytes,
                                     bool *stoppedAtLimit)
{
    // Cleared first, so that after a false the flag tells the row limit from every other failure.
    if (stoppedAtLimit)
        *stoppedAtLimit = false;
    // A negative limit means none, and a size equal to it passes: with 1000, 1000 bytes are fine
    // and 1001 are refused. The error is set here, so callers just return false.
    const auto overLimit = [this, maxRowBytes, stoppedAtLimit](qsizetype size) {
        if (maxRowBytes < 0 || size <= maxRowBytes)
            return false;
        setError(answerLimitText(maxRowBytes), TErrorTypeNS::etGeneralError);
        if (stoppedAtLimit)
            *stoppedAtLimit = true;
        return true;
    };
    // Body is filled at the very end, so it stays empty whenever false is returned.
    body.clear();
    QueryResponseWriter writer(*this, query, requestName, version);
    if (!writer.readColumns())
        return false;

    // The root carries the record count, so the rows are written before it.
    int written = 0;
    QByteArray rows;
    if (rowForm == PlainRows) {
        while (query.next()) {
            if (!writer.appendRow(rows))
                return false;
            ++written;
            // Tested after each row, so rows passes the limit by one row at most before the query
            // is given up. Head and tail are not counted.
            if (overLimit(rows.size()))
                return false;
        }
    } else {
        QString text;
        // The limit applies to the Base64 text as it will be sent, not to the data before
        // compression. It is tested only if the text was made, so an earlier error is not
        // overwritten.
        if (!Private::compressedRowsText(*this, query, writer.columns(), written, text) || overLimit(text.size()))
            return false;
        if (text.isEmpty())
            rows += " <records/>\n";
        else
            rows += " <records>" + text.toLatin1() + "</records>\n";
    }
    // A query that broke off has ended the row loop like a complete one. Without this check a
    // partial answer would go out with a matching record count.
    if (query.lastError().isValid()) {
        setError(query.lastError().databaseText(), TErrorTypeNS::etDatabaseError);
        return false;
    }
    // Written is final now, so the count in the head agrees with the rows that follow it.
    body = writer.head(written);
    body += rows;
    body += writer.tail();
    return true;
}

QString RequestBase::answerLimitText(qsizetype maxRowBytes)
{
    return QStringLiteral("The answer to the select is larger than the %1 bytes that are sent; ask for fewer rows.")
        .arg(maxRowBytes);
}

} // namespace THttpIBase
