#pragma once

#include <ibase.h>

// The Firebird client API as the driver uses it, plus the codes of newer servers that the
// Firebird 3 client header does not define yet: the driver must still understand them when
// it talks to such a server.
namespace KdIBase {

constexpr int StatusVectorLength = 20;
using StatusVector = ISC_STATUS[StatusVectorLength];

constexpr short SqlDialect = 3;

constexpr short SqlTimestampTz = 32754;       // SQL_TIMESTAMP_TZ
constexpr unsigned char BlrTimestampTz = 29;  // blr_timestamp_tz
constexpr unsigned char DpbSetBind = 93;      // isc_dpb_set_bind

// The SQL type code of a descriptor entry without its nullable bit.
inline int sqlTypeOf(short sqltype)
{
    return sqltype & ~1;
}

inline bool isNullableType(short sqltype)
{
    return (sqltype & 1) != 0;
}

// A status vector reports an error when its first entry is 1 and its second is not 0.
inline bool statusHasError(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

} // namespace KdIBase
