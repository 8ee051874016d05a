/*
 * Maps Firebird's two numberings of data types to Qt meta types: the SQL codes of statement
 * descriptors and the blr codes of system tables and array descriptors. Both functions are plain
 * lookups that log a code they don't know and return UnknownType.
 */
#include "database/ibase/ibase_type_names.h"

#include "database/ibase/ibase_api.h"
#include "database/ibase/ibase_logging_p.h"

namespace KdIBase {

int qIBaseSqlTypeName(int sqltype, bool hasScale)
{
    switch (sqlTypeOf(static_cast<short>(sqltype))) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType::QString;
    case SQL_DOUBLE:
    case SQL_FLOAT:
        return QMetaType::Double;
    case SQL_LONG:
    case SQL_SHORT:
        // A scaled number is stored as an integer: 12.34 with scale -2 is held as 1234, so an
        // integer type would lose the fraction.
        return hasScale ? QMetaType::Double : QMetaType::Int;
    case SQL_INT64:
        return hasScale ? QMetaType::Double : QMetaType::LongLong;
    case SQL_TIMESTAMP:
    case SqlTimestampTz:
        return QMetaType::QDateTime;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_BLOB:
        return QMetaType::QByteArray;
    case SQL_ARRAY:
        return QMetaType::QVariantList;
    case SQL_BOOLEAN:
        return QMetaType::Bool;
    default:
        // The code is logged as it was passed, nullable bit included, so it can be one higher than
        // the SQL constant.
        qCWarning(lcIbase, "qIBaseTypeName: unknown datatype: %d", sqltype);
        return QMetaType::UnknownType;
    }
}

// The numberings don't overlap: a 32-bit integer is 8 (blr_long) here but 496 (SQL_LONG) above. A
// code given to the wrong function ends in its default branch.
int qIBaseTypeName(int fieldType, bool hasScale)
{
    switch (fieldType) {
    case blr_short:
    case blr_long:
    case blr_quad:
        return hasScale ? QMetaType::Double : QMetaType::Int;
    case blr_float:
    case blr_d_float:
    case blr_double:
        return QMetaType::Double;
    case blr_sql_date:
        return QMetaType::QDate;
    case blr_sql_time:
        return QMetaType::QTime;
    case blr_text:
    case blr_varying:
    case blr_varying2:
    case blr_cstring:
    case blr_cstring2:
        return QMetaType::QString;
    case blr_int64:
        return hasScale ? QMetaType::Double : QMetaType::LongLong;
    case blr_bool:
        return QMetaType::Bool;
    case BlrTimestampTz:
    case blr_timestamp:
        return QMetaType::QDateTime;
    case blr_blob:
        return QMetaType::QByteArray;
    default:
        qCWarning(lcIbase, "qIBaseTypeName: unknown datatype: %d", fieldType);
        return QMetaType::UnknownType;
    }
}

} // namespace KdIBase
