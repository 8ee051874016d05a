/*
 * Turns the response bytes of a SELECT into a column layout and rows in one forward pass. Both
 * readResultSetBody overloads go through readBodyRows, which notes the layout and the row count,
 * runs one BodyRows object and restores both when the outcome is Declined. BodyRows::read walks
 * the root's children; the fields element has to come before the first record because it fills
 * mTypes and mEmptyRow, which readRecord relies on. The caller's task result is only asked whether
 * it holds an error: reasons for declining go into throwaway results.
 */
#include "database/http_ibase_common/request_base.h"

#include "database/http_ibase_common/request_base_p.h"
#include "database/http_ibase_common/xml_byte_reader_p.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <limits>

// The rows of a SELECT read straight from the bytes of its response. An XML reader spends
// most of a large response on tokens and texts that are thrown away again (the blanks
// between elements, a text for every number); here only the texts of string values are
// made, and integers are read from their digits. Every rule of the token reader
// (request_base_streams.cpp) holds as it is: where this reader cannot be sure of reading
// as that one does, or where that one fails, it declines and that one reads the document.

namespace {

using THttpIBase::Private::MaxReservedRows;
using THttpIBase::Private::XmlByteReader;
using BodyRead = THttpIBase::RequestBase::BodyRead;

// Decimal digits with an optional minus, as the writer gives an integer; false for any
// other text, and for a number beyond the type, which the general reading then takes.
template <typename Integer>
bool plainInteger(QByteArrayView raw, Integer &value)
{
    const bool negative = !raw.isEmpty() && raw.front() == '-';
    const QByteArrayView digits = negative ? raw.sliced(1) : raw;
    // A lone minus leaves no digits and is refused here. digits10 is the number of digits that fit
    // whatever they are, 9 for a 32-bit int, so the sum below cannot overflow; a ten-digit number
    // such as 2147483647 fits the type but still takes the general way.
    if (digits.isEmpty() || digits.size() > std::numeric_limits<Integer>::digits10)
        return false;
    Integer magnitude = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return false;
        // For "-405" the magnitude grows 4, 40, 405 and the sign is applied once at the end.
        magnitude = magnitude * 10 + Integer(digit - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// A value's text read as its column's type, as the token reader reads it.
bool readValue(QByteArrayView raw, bool plain, bool fromContent, QMetaType type, QVariant &value)
{
    // The shortcut serves the two integer types only. Text that plainInteger refuses is not an
    // error yet: it falls through to readValueText, which decides.
    if (plain) {
        if (type.id() == QMetaType::Int) {
            int number = 0;
            if (plainInteger(raw, number)) {
                value = QVariant(number);
                return true;
            }
        } else if (type.id() == QMetaType::LongLong) {
            qlonglong number = 0;
            if (plainInteger(raw, number)) {
                value = QVariant(number);
                return true;
            }
        }
    }
    QString text = XmlByteReader::text(raw, plain);
    // A text of blanks only is no text, as the parser drops it.
    if (fromContent && QStringView(text).trimmed().isEmpty())
        text = QString();
    // readValueText returns the reason for a failure, so an empty return means success. An empty
    // text also succeeds and leaves the value as the caller prepared it.
    return THttpIBase::Private::readValueText(text, type, value).isEmpty();
}

// A missing attribute and one that is not a whole base-10 number, such as "12x", both give the
// default, so a bad count shows up later as a mismatch instead of failing here.
int intAttribute(const XmlByteReader &xml, QByteArrayView name, int defaultValue)
{
    const XmlByteReader::Attribute *attribute = xml.attribute(name);
    if (!attribute)
        return defaultValue;
    bool ok = false;
    const int value = XmlByteReader::text(attribute->raw, attribute->plain).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

QString textAttribute(const XmlByteReader &xml, QByteArrayView name)
{
    const XmlByteReader::Attribute *attribute = xml.attribute(name);
    return attribute ? XmlByteReader::text(attribute->raw, attribute->plain) : QString();
}

// The text of the element whose start tag was read last, as the token reader's elementText
// gives it.
bool contentText(XmlByteReader &xml, QString &text)
{
    QByteArrayView raw;
    bool plain = false;
    if (!xml.readTextContent(raw, plain))
        return false;
    text = XmlByteReader::text(raw, plain);
    if (QStringView(text).trimmed().isEmpty())
        text = QString();
    return true;
}

// One pass over one body, for either row form. The result, layout and rows belong to the caller
// and are changed in place; the body is only viewed, so its bytes must stay alive and unchanged
// until read returns, even while events are processed. The reader's position and mTypes carry on
// from call to call, so an object serves a single read.
template <typename Row>
class BodyRows
{
public:
    BodyRows(TTaskResult &result, QByteArrayView body, QSqlRecord &fieldLayout, QList<Row> &rows)
        : mResult(result)
        , mXml(body)
        , mFieldLayout(fieldLayout)
        , mRows(rows)
    {
    }

    BodyRead read(int filterColumn, const QVariant &filterValue, QEventLoop::ProcessEventsFlags eventFlags,
                  const std::function<void(qsizetype)> &progress);

private:
    BodyRead readFields(QSqlRecord &layout);
    BodyRead readRecord(Row &row);

    TTaskResult &mResult;
    XmlByteReader mXml;
    QSqlRecord &mFieldLayout;
    QList<Row> &mRows;
    // Column types in layout order, filled once when the fields are accepted; their number is also
    // the number of values a record must have.
    QList<QMetaType> mTypes;
    Row mEmptyRow;
};

// Appends one layout column per field element until the closing tag and skips other elements. It
// is called only for a fields element that is not empty.
template <typename Row>
BodyRead BodyRows<Row>::readFields(QSqlRecord &layout)
{
    for (;;) {
        switch (mXml.readNextChild("fields")) {
        case XmlByteReader::Token::EndTag:
            return BodyRead::Read;
        case XmlByteReader::Token::Declined:
            return BodyRead::Declined;
        case XmlByteReader::Token::StartTag:
            break;
        }
        if (mXml.name() != "field") {
            if (!mXml.skipElement())
                return BodyRead::Declined;
            continue;
        }
        // Checked before each column, so an error already recorded ends the reading as Failed, not
        // Declined, and the caller does not start over with the other reader.
        if (!mResult.isOk())
            return BodyRead::Failed;
        // Takes the reason for a refused column, which is dropped: the reader that takes over
        // reports it in the caller's result.
        TTaskResult refused;
        QSqlField field;
        if (!THttpIBase::Private::layoutField(refused, textAttribute(mXml, "name"), textAttribute(mXml, "type"),
                                              intAttribute(mXml, "len", 0), intAttribute(mXml, "prec", 0), field)
            || !mXml.skipElement())
            return BodyRead::Declined;
        layout.append(field);
    }
}

// Fills one row from the value elements in order. The position alone ties a value to its column,
// so each value must move column on by exactly one, NULLs included.
template <typename Row>
BodyRead BodyRows<Row>::readRecord(Row &row)
{
    const int columns = int(mTypes.size());
    int column = 0;
    if (!mXml.isEmptyElement()) {
        for (;;) {
            const XmlByteReader::Token token = mXml.readNextChild("record");
            if (token == XmlByteReader::Token::EndTag)
                break;
            if (token == XmlByteReader::Token::Declined)
                return BodyRead::Declined;
            if (mXml.name() != "value") {
                if (!mXml.skipElement())
                    return BodyRead::Declined;
                continue;
            }
            if (column >= columns)
                return BodyRead::Declined; // an extra value
            // The presence of the attribute is enough; what it says is not looked at.
            if (mXml.attribute("null")) {
                // the layout's values are NULL
                if (!mXml.skipElement())
                    return BodyRead::Declined;
                THttpIBase::Private::takeRowNull(row, mEmptyRow, column);
                ++column;
                continue;
            }
            const QMetaType type = mTypes.at(column);
            // Starts as a NULL of the column's type, which is what remains when the element
            // carries no text.
            QVariant value(type);
            const XmlByteReader::Attribute *v = mXml.attribute("v");
            bool read = false;
            // An empty "v" counts as missing and the element's text is read instead. The attribute
            // is read before skipElement moves the reader past the element.
            if (v && !v->raw.isEmpty()) {
                read = readValue(v->raw, v->plain, false, type, value) && mXml.skipElement();
            } else {
                QByteArrayView raw;
                bool plain = false;
                read = mXml.readTextContent(raw, plain) && readValue(raw, plain, true, type, value);
            }
            if (!read)
                return BodyRead::Declined;
            THttpIBase::Private::takeRowValue(row, column, std::move(value));
            ++column;
        }
    }
    // Too few values decline as well: with three columns, a record of two values ends here with
    // column at 2. An empty record element passes only for a layout without columns.
    return column < columns ? BodyRead::Declined : BodyRead::Read;
}

template <typename Row>
BodyRead BodyRows<Row>::read(int filterColumn, const QVariant &filterValue, QEventLoop::ProcessEventsFlags eventFlags,
                        const std::function<void(qsizetype)> &progress)
{
    if (!mXml.readProlog() || !mXml.readStartTag() || mXml.isEmptyElement())
        return BodyRead::Declined;
    // Kept now because name() changes with each start tag, while the loop needs the root's name to
    // recognise its end.
    const QByteArrayView rootName = mXml.name();
    const int fieldCount = intAttribute(mXml, "fieldcount", 0);
    const int recordCount = intAttribute(mXml, "recordcount", 0);
    // The list may already hold rows of the caller; the final count looks only at those added
    // here.
    const qsizetype rowsBefore = mRows.size();

    bool haveFields = false;
    bool haveCompressed = false;
    QString compressedText;
    int number = 0;
    for (;;) {
        const XmlByteReader::Token token = mXml.readNextChild(rootName);
        if (token == XmlByteReader::Token::EndTag)
            break;
        if (token == XmlByteReader::Token::Declined)
            return BodyRead::Declined;
        const QByteArrayView tag = mXml.name();
        if (tag == "record") {
            if (!haveFields)
                return BodyRead::Declined;
            // The announced count is only a hint for memory and is bounded: -5 reserves nothing
            // extra, 1000000 reserves 65536.
            if (number == 0)
                mRows.reserve(mRows.size() + std::clamp<qsizetype>(recordCount, 0, MaxReservedRows));
            ++number;
            // Handlers run here, or the progress callback below, may record an error in the
            // result, so isOk is asked after both and before the row is read.
            if (number % 10 == 0)
                QCoreApplication::processEvents(eventFlags);
            if (progress)
                progress(mXml.position());
            if (!mResult.isOk())
                return BodyRead::Failed;
            Row row = THttpIBase::Private::startRow(mEmptyRow);
            if (const BodyRead read = readRecord(row); read != BodyRead::Read)
                return read;
            // number has already counted this row, so a filter that drops every plain row does not
            // make the compressed block count instead.
            if (THttpIBase::Private::keepRow(row, filterColumn, filterValue))
                mRows.append(std::move(row));
        } else if (tag == "fields" && !haveFields) {
            QSqlRecord layout;
            if (!mXml.isEmptyElement()) {
                if (const BodyRead read = readFields(layout); read != BodyRead::Read)
                    return read;
            }
            if (fieldCount != layout.count())
                return BodyRead::Declined;
            haveFields = true;
            // Set only once the announced field count matches. A later decline still undoes it in
            // readBodyRows.
            mFieldLayout = layout;
            mEmptyRow = THttpIBase::Private::emptyRow<Row>(layout);
            for (int column = 0; column < layout.count(); ++column)
                mTypes.append(layout.field(column).metaType());
        } else if (tag == "error") {
            // Rows that stop short with the reason: the reader above reports it.
            return BodyRead::Declined;
        } else if (tag == "records" && !haveCompressed) {
            // The text is unpacked only after the root has ended, when it is known whether plain
            // rows came and the layout is there. A second block is skipped like an unknown
            // element.
            haveCompressed = true;
            if (!contentText(mXml, compressedText))
                return BodyRead::Declined;
        } else if (!mXml.skipElement()) {
            return BodyRead::Declined;
        }
    }
    if (!haveFields || !mXml.readEnd())
        return BodyRead::Declined;
    // Plain rows win over a compressed block beside them.
    TTaskResult refused;
    if (number == 0 && haveCompressed
        && !THttpIBase::Private::readCompressedRows(refused, compressedText, recordCount, filterColumn, filterValue,
                                                    mFieldLayout, mRows))
        return BodyRead::Declined;
    // The announced count covers all rows sent, so it can be compared only without a filter: of 10
    // announced rows a filter may rightly keep 3. Rows from a compressed block are counted here
    // too.
    if (filterColumn < 0 && mRows.size() - rowsBefore != recordCount)
        return BodyRead::Declined;
    return BodyRead::Read;
}

// Gives the caller the promise that Declined leaves no trace: the old layout comes back and
// appended rows are cut off, so another reader can start afresh. After Failed, the layout and rows
// read so far stay.
template <typename Row>
BodyRead readBodyRows(TTaskResult &result, QByteArrayView body, int filterColumn, const QVariant &filterValue,
                      QSqlRecord &fieldLayout, QList<Row> &rows, const std::function<void(qsizetype)> &progress,
                      QEventLoop::ProcessEventsFlags eventFlags)
{
    const QSqlRecord layoutBefore = fieldLayout;
    const qsizetype rowsBefore = rows.size();
    const BodyRead read =
        BodyRows<Row>(result, body, fieldLayout, rows).read(filterColumn, filterValue, eventFlags, progress);
    if (read == BodyRead::Declined) {
        fieldLayout = layoutBefore;
        rows.resize(rowsBefore);
    }
    return read;
}

} // namespace

namespace THttpIBase {

RequestBase::BodyRead RequestBase::readResultSetBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                                     const QVariant &filterValue, QSqlRecord &fieldLayout,
                                                     QList<QSqlRecord> &rows,
                                                     const std::function<void(qsizetype)> &progress,
                                                     QEventLoop::ProcessEventsFlags eventFlags)
{
    return readBodyRows(result, body, filterColumn, filterValue, fieldLayout, rows, progress, eventFlags);
}

RequestBase::BodyRead RequestBase::readResultSetBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                                     const QVariant &filterValue, QSqlRecord &fieldLayout,
                                                     QList<RowValues> &rows,
                                                     const std::function<void(qsizetype)> &progress,
                                                     QEventLoop::ProcessEventsFlags eventFlags)
{
    return readBodyRows(result, body, filterColumn, filterValue, fieldLayout, rows, progress, eventFlags);
}

} // namespace THttpIBase
