// Binding positional parameter values into the statement's input descriptor area.
#include "database/ibase/ibase_result_p.h"

#include "database/ibase/ibase_date_time.h"
#include "database/ibase/ibase_logging_p.h"
#include "database/ibase/ibase_numeric_p.h"
#include "database/ibase/ibase_text_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>

#include <cstring>
#include <limits>

namespace KdIBase {

namespace {

template<typename T>
void writeValue(char *buffer, T value)
{
    std::memcpy(buffer, &value, sizeof value);
}

// An integer parameter of the given width: scaled when the entry has a negative scale.
template<typename T>
bool integerOf(const QVariant &value, int scale, T *result)
{
    qint64 v = 0;
    const qint64 minimum = std::numeric_limits<T>::min();
    const qint64 maximum = std::numeric_limits<T>::max();
    const bool ok = scale < 0 ? scaledParameter(value, scale, minimum, maximum, &v)
                              : integerParameter(value, minimum, maximum, &v);
    if (ok)
        *result = static_cast<T>(v);
    return ok;
}

// Qt takes a date-time that is not valid for NULL. A timestamp is a wall-clock reading
// without a zone, and one in the hour the local zone skips is not a valid local date-time
// yet has its date and time, which are stored: only a value without them is NULL.
bool isNullParameter(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        return !dateTime.date().isValid() || !dateTime.time().isValid();
    }
    return QSqlResultPrivate::isVariantNull(value);
}

} // namespace

bool QIBaseResultPrivate::bindParameter(int index, const QVariant &value)
{
    XSQLVAR &var = inda->sqlvar[index];
    if (!var.sqldata)
        return true;

    const bool isNull = isNullParameter(value);
    if (isNullableType(var.sqltype)) {
        *var.sqlind = isNull ? -1 : 0;
        if (isNull)
            return true;
    } else if (isNull) {
        qCWarning(lcIbase) << "QIBaseResult::exec: Null value replaced by default (zero)"
                           << "value for type of column"
                           << QString::fromLatin1(var.sqlname, var.sqlname_length) << ", which is not nullable.";
    }

    char *buffer = var.sqldata;
    switch (sqlTypeOf(var.sqltype)) {
    case SQL_VARYING:
        fillStringBuffer(buffer, value.toString(), var.sqllen, true, false);
        break;
    case SQL_TEXT:
        fillStringBuffer(buffer, value.toString(), var.sqllen, false, false);
        break;
    case SQL_DOUBLE:
        writeValue(buffer, value.toDouble());
        break;
    case SQL_FLOAT:
        writeValue(buffer, static_cast<float>(value.toDouble()));
        break;
    case SQL_LONG:
        if (var.sqllen == 4) {
            qint32 v = 0;
            if (!isNull && !integerOf(value, var.sqlscale, &v)) {
                setParameterRangeError(index);
                return false;
            }
            writeValue(buffer, v);
        } else {
            qint64 v = 0;
            if (!isNull && !integerOf(value, 0, &v)) {
                setParameterRangeError(index);
                return false;
            }
            writeValue(buffer, v);
        }
        break;
    case SQL_SHORT: {
        qint16 v = 0;
        if (!isNull && !integerOf(value, var.sqlscale, &v)) {
            setParameterRangeError(index);
            return false;
        }
        writeValue(buffer, v);
        break;
    }
    case SQL_INT64: {
        qint64 v = 0;
        if (!isNull && !integerOf(value, var.sqlscale, &v)) {
            setParameterRangeError(index);
            return false;
        }
        writeValue(buffer, v);
        break;
    }
    case SQL_TIMESTAMP:
        encodeTimestamp(value.toDateTime(), buffer);
        break;
    case SqlTimestampTz:
        encodeTimestampTz(value.toDateTime(), buffer);
        break;
    case SQL_TYPE_TIME:
        writeValue(buffer, encodeTime(value.toTime()));
        break;
    case SQL_TYPE_DATE:
        writeValue(buffer, encodeDate(value.toDate()));
        break;
    case SQL_BLOB:
        return writeBlobValue(index, value.toByteArray());
    case SQL_ARRAY:
        return writeArrayValue(index, value.toList());
    case SQL_BOOLEAN:
        writeValue(buffer, static_cast<char>(value.toBool() ? 1 : 0));
        break;
    case SQL_NULL:
        // A parameter the engine only tests for null ("? IS NULL"): the indicator is all it reads.
        break;
    default:
        qCWarning(lcIbase, "QIBaseResult::exec: Unknown datatype %d", sqlTypeOf(var.sqltype));
        var.sqltype = static_cast<ISC_SHORT>(sqlTypeOf(var.sqltype));
        break;
    }
    return true;
}

bool QIBaseResultPrivate::bindParameters(const QList<QVariant> &values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (!bindParameter(i, values.at(i)))
            return false;
    }
    return true;
}

void QIBaseResultPrivate::setParameterRangeError(int index)
{
    Q_Q(QIBaseResult);
    // Storing a value that does not fit would silently write a different number.
    q->setLastError(QSqlError(QCoreApplication::translate("QIBaseResult", "Value of parameter %1 is out of range or not a number").arg(index + 1),
                              QString(), QSqlError::StatementError));
}

} // namespace KdIBase
