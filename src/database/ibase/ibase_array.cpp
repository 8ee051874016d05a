// Array values of the Firebird statement result. A slice holds the elements of all dimensions
// one after another, the last dimension varying fastest. Every element has the same stride:
// the descriptor's element length, plus 2 for varying text, whose elements hold the text
// zero-terminated.
#include "database/ibase/ibase_result_p.h"

#include "database/ibase/ibase_buffer_p.h"
#include "database/ibase/ibase_date_time.h"
#include "database/ibase/ibase_numeric_p.h"
#include "database/ibase/ibase_status_p.h"
#include "database/ibase/ibase_text_p.h"
#include "database/ibase/ibase_type_names.h"

#include <cstring>
#include <limits>

namespace KdIBase {

namespace {

// Larger slices are refused rather than allocated.
constexpr qint64 MaximumSliceBytes = 256 * 1024 * 1024;

// Varying text has two type codes, and both must be recognised here, since the stride and with it
// every element offset depend on the answer.
bool isVaryingElement(const ISC_ARRAY_DESC &desc)
{
    return desc.array_desc_dtype == blr_varying || desc.array_desc_dtype == blr_varying2;
}

// A varying element of declared length 10 takes 12 bytes, while a fixed text of length 10 takes
// 10. The slice size, the reads and the writes all use this one figure, so they stay in step.
int elementStride(const ISC_ARRAY_DESC &desc)
{
    return desc.array_desc_length + (isVaryingElement(desc) ? 2 : 0);
}

// Both bounds are inclusive, hence the + 1: bounds 1 to 3 give 3 elements, bounds -1 to 1 also
// give 3. An upper bound below the lower one gives 0 instead of a negative count.
qint64 dimensionCount(const ISC_ARRAY_DESC &desc, int dimension)
{
    const ISC_ARRAY_BOUND &bound = desc.array_desc_bounds[dimension];
    return qMax<qint64>(0, qint64(bound.array_bound_upper) - bound.array_bound_lower + 1);
}

// Multiplies the dimension counts but stops as soon as the product passes the limit, so it cannot
// overflow however many dimensions follow. The value returned then is one above the limit, which
// makes the size check of both callers fail for any stride of at least 1.
qint64 elementTotal(const ISC_ARRAY_DESC &desc)
{
    qint64 total = 1;
    for (int i = 0; i < desc.array_desc_dimensions; ++i) {
        total *= dimensionCount(desc, i);
        if (total > MaximumSliceBytes)
            return MaximumSliceBytes + 1;
    }
    return total;
}

template<typename T>
bool writeValue(char *buffer, int stride, T value)
{
    // A value wider than its element would run into the next one, or past the slice at the last
    // element. An 8-byte value for a stride of 4 is therefore refused, and pack() turns that into
    // its error.
    if (int(sizeof value) > stride)
        return false;
    std::memcpy(buffer, &value, sizeof value);
    return true;
}

// Reads go through readValue or the decoders, which copy the bytes out, because an element's
// offset need not be aligned for its type.
QVariant unpackArrayElement(const char *p, const ISC_ARRAY_DESC &desc, int stride)
{
    switch (desc.array_desc_dtype) {
    case blr_short:
        return int(readValue<qint16>(p));
    case blr_long:
        return int(readValue<qint32>(p));
    case blr_float:
        return readValue<float>(p);
    case blr_sql_date:
        return decodeDate(readValue<ISC_DATE>(p));
    case blr_sql_time:
        return decodeTime(readValue<ISC_TIME>(p));
    case blr_int64:
        return qlonglong(readValue<qint64>(p));
    case blr_bool:
        return readValue<char>(p) != 0;
    case blr_double:
        return readValue<double>(p);
    case BlrTimestampTz:
        return decodeTimestampTz(p);
    case blr_timestamp:
        return decodeTimestamp(p);
    case blr_text:
    case blr_text2:
    case blr_varying:
    case blr_varying2:
        // A text that fills its element has no terminating zero, so the search for one must end at
        // the stride.
        return QString::fromUtf8(p, qstrnlen(p, stride));
    default:
        return QVariant();
    }
}

// Lists the same codes as unpackArrayElement and must be kept in step with it. For a code left out
// here, readArrayValue returns an empty list instead of one invalid QVariant per element.
bool hasKnownElementType(const ISC_ARRAY_DESC &desc)
{
    switch (desc.array_desc_dtype) {
    case blr_short:
    case blr_long:
    case blr_float:
    case blr_sql_date:
    case blr_sql_time:
    case blr_int64:
    case blr_bool:
    case blr_double:
    case BlrTimestampTz:
    case blr_timestamp:
    case blr_text:
    case blr_text2:
    case blr_varying:
    case blr_varying2:
        return true;
    default:
        return false;
    }
}

// Walks the nested lists dimension by dimension; each list must match its bounds.
struct ArrayPacker
{
    const ISC_ARRAY_DESC &desc;
    int stride;
    // The QMetaType id that selects the conversion in element(); the descriptor's own type then
    // decides how many bytes are stored.
    int metaType;
    // Receives the message when packing fails. It keeps a %1 for the field name, which only
    // writeArrayValue fills in.
    QString *error;

    // Stores one value at p, which must have stride bytes of room. False means the value could not
    // be converted or is too wide for the element.
    bool element(char *p, const QVariant &value) const
    {
        const int type = desc.array_desc_dtype;
        switch (metaType) {
        case QMetaType::Bool:
            return writeValue(p, stride, static_cast<char>(value.toBool() ? 1 : 0));
        case QMetaType::Int:
        case QMetaType::UInt: {
            qint64 v = 0;
            // The limits passed must match the width stored: the narrowing cast that follows
            // relies on v lying within them. 40000 is outside the 16-bit range but inside the
            // 32-bit one used for the other types of this case.
            if (type == blr_short) {
                if (!integerParameter(value, std::numeric_limits<qint16>::min(),
                                      std::numeric_limits<qint16>::max(), &v))
                    return false;
                return writeValue(p, stride, static_cast<qint16>(v));
            }
            if (!integerParameter(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                                  &v))
                return false;
            return writeValue(p, stride, static_cast<qint32>(v));
        }
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            qint64 v = 0;
            if (!integerParameter(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                                  &v))
                return false;
            return writeValue(p, stride, v);
        }
        case QMetaType::Double: {
            // Scaled integer elements (NUMERIC, DECIMAL) keep their integer width.
            const int scale = desc.array_desc_scale;
            qint64 v = 0;
            // A NUMERIC(9,2) element holds 12.34 as the integer 1234 with scale -2, so the
            // descriptor's type, not the Double conversion, decides what is written. Writing eight
            // bytes of floating point there would store a different number or overrun the element.
            switch (type) {
            case blr_short:
                if (!scaledParameter(value, scale, std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max(), &v))
                    return false;
                return writeValue(p, stride, static_cast<qint16>(v));
            case blr_long:
                if (!scaledParameter(value, scale, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max(), &v))
                    return false;
                return writeValue(p, stride, static_cast<qint32>(v));
            case blr_int64:
                if (!scaledParameter(value, scale, std::numeric_limits<qint64>::min(),
                                     std::numeric_limits<qint64>::max(), &v))
                    return false;
                return writeValue(p, stride, v);
            case blr_float:
                return writeValue(p, stride, static_cast<float>(value.toDouble()));
            default:
                return writeValue(p, stride, value.toDouble());
            }
        }
        case QMetaType::QString:
            // The room given is the stride, not the declared length, so that a varying element
            // includes its two extra bytes.
            fillStringBuffer(p, value.toString(), stride, type == blr_varying || type == blr_varying2, true);
            return true;
        case QMetaType::QDate:
            return writeValue(p, stride, encodeDate(value.toDate()));
        case QMetaType::QTime:
            return writeValue(p, stride, encodeTime(value.toTime()));
        case QMetaType::QDateTime:
            // The encoders know nothing of the element's size and write 12 or 8 bytes regardless,
            // so the stride has to be compared before they are called.
            if (type == BlrTimestampTz && stride >= TimestampTzSize)
                encodeTimestampTz(value.toDateTime(), p);
            else if (type == blr_timestamp && stride >= TimestampSize)
                encodeTimestamp(value.toDateTime(), p);
            return true;
        default:
            return true;
        }
    }

    // Returns the position after the last element written, or null with *error set. For bounds 1:2
    // by 1:3 and a stride of 4, the first inner list fills offsets 0, 4 and 8, the second 12, 16
    // and 20, and the result is p + 24.
    char *pack(char *p, const QVariantList &list, int dimension) const
    {
        const qint64 expected = dimensionCount(desc, dimension);
        // An exact match in every dimension is what keeps the writes inside the slice, which was
        // sized from the same bounds. In the message, the two arg() calls apply to the second
        // literal only, so the %1 of the first survives for the field name.
        if (list.size() != expected) {
            *error = QStringLiteral("Array size mismatch. Fieldname: %1 ")
                     + QStringLiteral("Expected size: %1. Supplied size: %2").arg(expected).arg(list.size());
            return nullptr;
        }
        // Every dimension but the last holds lists; a one-dimensional array goes straight to the
        // elements below.
        if (dimension + 1 < desc.array_desc_dimensions) {
            for (const QVariant &entry : list) {
                if (entry.typeId() != QMetaType::QVariantList) {
                    *error = QStringLiteral("Array dimensons mismatch. Fieldname: %1");
                    return nullptr;
                }
                // Each inner call hands back where it stopped, and the next sibling list starts
                // there.
                p = pack(p, entry.toList(), dimension + 1);
                if (!p)
                    return nullptr;
            }
            return p;
        }
        for (const QVariant &entry : list) {
            if (!element(p, entry)) {
                *error = QStringLiteral("Array element of %1 is out of range or not a number");
                return nullptr;
            }
            p += stride;
        }
        return p;
    }
};

} // namespace

// Looks up the array's bounds by table and column name, fetches the whole slice and unpacks it.
// The result is one flat list in slice order whatever the number of dimensions: a 2 by 3 array
// gives six entries. *value is left alone on failure.
bool QIBaseResultPrivate::readArrayValue(int index, const ISC_QUAD &arrayId, QVariant *value)
{
    Q_Q(QIBaseResult);
    const XSQLVAR &var = sqlda->sqlvar[index];
    // The copies supply the terminating zero that the lookup needs, at exactly the length the
    // descriptor entry states.
    const QByteArray relation(var.relname, var.relname_length);
    const QByteArray field(var.sqlname, var.sqlname_length);
    ISC_ARRAY_DESC desc;
    isc_tr_handle transaction = transactionHandle();
    isc_array_lookup_bounds(status, &ibase, &transaction, relation.constData(), field.constData(), &desc);
    if (checkStatus("Could not find array", QSqlError::StatementError))
        return false;

    const int stride = elementStride(desc);
    const qint64 total = elementTotal(desc);
    const qint64 bytes = total * stride;
    // Must come before the allocation and the cast to ISC_LONG. An array of 20000 by 20000 has its
    // total cut to 268,435,457, which with a stride of 4 is still over the limit.
    if (bytes > MaximumSliceBytes || bytes > std::numeric_limits<ISC_LONG>::max()) {
        q->setLastError(QSqlError(QStringLiteral("Array %1 is too large").arg(QString::fromLatin1(field)), QString(),
                                  QSqlError::StatementError));
        return false;
    }

    QByteArray slice(bytes, '\0');
    auto sliceLength = static_cast<ISC_LONG>(bytes);
    // The call takes a pointer to a modifiable id, so it gets a copy of the caller's constant one.
    ISC_QUAD id = arrayId;
    isc_array_get_slice(status, &ibase, &transaction, &id, &desc, slice.data(), &sliceLength);
    if (checkStatus("Could not get array data", QSqlError::StatementError))
        return false;

    QVariantList list;
    if (hasKnownElementType(desc)) {
        list.reserve(total);
        for (qint64 i = 0; i < total; ++i)
            list.append(unpackArrayElement(slice.constData() + i * stride, desc, stride));
    }
    *value = list;
    return true;
}

// Packs a nested list into a slice and stores it as a new array. The list must have one level of
// nesting per dimension. Everything is checked and converted before the slice is sent, so a bad
// element leaves nothing stored.
bool QIBaseResultPrivate::writeArrayValue(int index, const QList<QVariant> &list)
{
    Q_Q(QIBaseResult);
    XSQLVAR &var = inda->sqlvar[index];
    const QByteArray relation(var.relname, var.relname_length);
    const QByteArray fieldBytes(var.sqlname, var.sqlname_length);
    ISC_ARRAY_DESC desc;
    isc_tr_handle transaction = transactionHandle();
    isc_array_lookup_bounds(status, &ibase, &transaction, relation.constData(), fieldBytes.constData(), &desc);
    if (checkStatus("Could not find array", QSqlError::StatementError))
        return false;

    const QString fieldName = QString::fromLatin1(desc.array_desc_field_name);
    const int stride = elementStride(desc);
    const qint64 total = elementTotal(desc);
    const qint64 bytes = total * stride;
    if (bytes > MaximumSliceBytes || bytes > std::numeric_limits<ISC_LONG>::max()) {
        q->setLastError(QSqlError(QStringLiteral("Array %1 is too large").arg(fieldName), QString(),
                                  QSqlError::StatementError));
        return false;
    }
    // Only an early test of the outermost list. With bounds 1:3, a list of 4 ends here, while a
    // list of 2 passes and is refused by pack(), which requires the exact size.
    if (list.size() > total) {
        q->setLastError(QSqlError(QStringLiteral("Array size mismatch: size of %1 is %2, size of provided list is %3")
                                      .arg(fieldName)
                                      .arg(total)
                                      .arg(list.size()),
                                  QString(), QSqlError::StatementError));
        return false;
    }

    QByteArray slice(bytes, '\0');
    // The second argument says whether the element is a scaled integer; the result chooses the
    // case in ArrayPacker::element.
    const int metaType = qIBaseTypeName(desc.array_desc_dtype, desc.array_desc_scale < 0);
    QString error;
    const ArrayPacker packer{desc, stride, metaType, &error};
    char *end = packer.pack(slice.data(), list, 0);
    // The end position itself is not needed, only whether packing succeeded.
    if (!end) {
        q->setLastError(QSqlError(error.arg(fieldName), QString(), QSqlError::StatementError));
        return false;
    }

    auto sliceLength = static_cast<ISC_LONG>(bytes);
    // The engine writes the array's id into the parameter's buffer, and that id is what the
    // statement then sends. The entry's sqldata must therefore already point at room for an
    // ISC_QUAD.
    isc_array_put_slice(status, &ibase, &transaction, reinterpret_cast<ISC_QUAD *>(var.sqldata), &desc, slice.data(),
                        &sliceLength);
    return !checkStatus("Could not put array data", QSqlError::StatementError);
}

} // namespace KdIBase
