#include "database/ibase/ibase_descriptor_area_p.h"

#include "database/ibase/ibase_logging_p.h"

#include <cstdlib>
#include <cstring>

namespace KdIBase {

namespace {

XSQLDA *allocateArea(int n)
{
    auto *area = static_cast<XSQLDA *>(std::malloc(XSQLDA_LENGTH(n)));
    if (!area)
        return nullptr;
    std::memset(area, 0, XSQLDA_LENGTH(n));
    area->sqln = static_cast<ISC_SHORT>(n);
    area->sqld = 0;
    area->version = SQLDA_VERSION1;
    return area;
}

} // namespace

bool createDA(XSQLDA *&area)
{
    if (area)
        releaseDA(area);
    area = allocateArea(1);
    if (!area)
        return false;
    area->sqlvar[0].sqldata = nullptr;
    area->sqlvar[0].sqlind = nullptr;
    return true;
}

bool enlargeDA(XSQLDA *&area, int n)
{
    if (area)
        releaseDA(area);
    area = allocateArea(n);
    return area != nullptr;
}

void initDA(XSQLDA *area)
{
    if (!area)
        return;
    for (int i = 0; i < area->sqld; ++i) {
        XSQLVAR &var = area->sqlvar[i];
        var.sqldata = nullptr;
        var.sqlind = nullptr;
        switch (sqlTypeOf(var.sqltype)) {
        case SQL_VARYING:
            var.sqldata = static_cast<ISC_SCHAR *>(std::calloc(1, var.sqllen + 2));
            break;
        case SQL_TEXT:
        case SQL_DOUBLE:
        case SQL_FLOAT:
        case SQL_LONG:
        case SQL_SHORT:
        case SQL_TIMESTAMP:
        case SQL_BLOB:
        case SQL_TYPE_TIME:
        case SQL_TYPE_DATE:
        case SQL_INT64:
        case SqlTimestampTz:
        case SQL_BOOLEAN:
            var.sqldata = static_cast<ISC_SCHAR *>(std::calloc(1, qMax<int>(var.sqllen, 1)));
            break;
        case SQL_ARRAY:
            // The array id, zeroed so that a value that is never written reads as no array.
            var.sqldata = static_cast<ISC_SCHAR *>(std::calloc(1, sizeof(ISC_QUAD)));
            break;
        default:
            qCWarning(lcIbase, "initDA: unknown sqltype: %d", sqlTypeOf(var.sqltype));
            var.sqltype = static_cast<ISC_SHORT>(sqlTypeOf(var.sqltype));
            continue;
        }
        if (isNullableType(var.sqltype))
            var.sqlind = static_cast<ISC_SHORT *>(std::calloc(1, sizeof(ISC_SHORT)));
    }
}

void releaseDA(XSQLDA *&area)
{
    if (!area)
        return;
    for (int i = 0; i < area->sqld && i < area->sqln; ++i) {
        std::free(area->sqlvar[i].sqldata);
        std::free(area->sqlvar[i].sqlind);
    }
    std::free(area);
    area = nullptr;
}

} // namespace KdIBase
