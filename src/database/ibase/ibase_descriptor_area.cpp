#include "database/ibase/ibase_descriptor_area_p.h"

#include "database/ibase/ibase_logging_p.h"

#include <firebird/Interface.h>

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

void releaseEntries(XSQLDA *&area)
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

bool hasBufferType(short sqltype)
{
    switch (sqlTypeOf(sqltype)) {
    case SQL_VARYING:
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
    case SQL_ARRAY:
        return true;
    default:
        return false;
    }
}

// Points every entry into one zeroed block laid out as the client library lays out the
// message of these entries: each value at its offset, each null indicator at its own. False,
// with nothing changed, when the library cannot describe the message (a type it does not know).
bool layOutAsMessage(XSQLDA *area, MessageBlock &block)
{
    const unsigned count = static_cast<unsigned>(area->sqld);
    for (unsigned i = 0; i < count; ++i) {
        if (!hasBufferType(area->sqlvar[i].sqltype))
            return false;
    }
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    if (!master)
        return false;
    Firebird::CheckStatusWrapper status(master->getStatus());
    auto failed = [&status] { return (status.getState() & Firebird::IStatus::STATE_ERRORS) != 0; };
    std::vector<unsigned> offsets(2 * count);
    unsigned length = 0;
    Firebird::IMetadataBuilder *builder = master->getMetadataBuilder(&status, count);
    Firebird::IMessageMetadata *metadata = nullptr;
    if (!failed()) {
        for (unsigned i = 0; i < count && !failed(); ++i) {
            const XSQLVAR &var = area->sqlvar[i];
            builder->setType(&status, i, static_cast<unsigned>(var.sqltype));
            if (!failed())
                builder->setLength(&status, i, static_cast<unsigned>(var.sqllen));
        }
        if (!failed())
            metadata = builder->getMetadata(&status);
        for (unsigned i = 0; i < count && !failed(); ++i) {
            offsets[2 * i] = metadata->getOffset(&status, i);
            if (!failed())
                offsets[2 * i + 1] = metadata->getNullOffset(&status, i);
        }
        if (!failed())
            length = metadata->getMessageLength(&status);
    }
    const bool ok = !failed() && length > 0;
    if (metadata)
        metadata->release();
    if (builder)
        builder->release();
    status.dispose();
    if (!ok)
        return false;

    block.assign(length, 0);
    for (unsigned i = 0; i < count; ++i) {
        XSQLVAR &var = area->sqlvar[i];
        var.sqldata = block.data() + offsets[2 * i];
        // Every entry has its indicator in the message, also one that cannot be null.
        var.sqlind = reinterpret_cast<ISC_SHORT *>(block.data() + offsets[2 * i + 1]);
    }
    return true;
}

} // namespace

bool createDA(XSQLDA *&area)
{
    if (area)
        releaseEntries(area);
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
        releaseEntries(area);
    area = allocateArea(n);
    return area != nullptr;
}

void initDA(XSQLDA *area, MessageBlock &block)
{
    block.clear();
    if (!area)
        return;
    if (area->sqld > 0 && layOutAsMessage(area, block))
        return;
    for (int i = 0; i < area->sqld; ++i) {
        XSQLVAR &var = area->sqlvar[i];
        var.sqldata = nullptr;
        var.sqlind = nullptr;
        if (!hasBufferType(var.sqltype)) {
            qCWarning(lcIbase, "initDA: unknown sqltype: %d", sqlTypeOf(var.sqltype));
            var.sqltype = static_cast<ISC_SHORT>(sqlTypeOf(var.sqltype));
            continue;
        }
        switch (sqlTypeOf(var.sqltype)) {
        case SQL_VARYING:
            var.sqldata = static_cast<ISC_SCHAR *>(std::calloc(1, var.sqllen + 2));
            break;
        case SQL_ARRAY:
            // The array id, zeroed so that a value that is never written reads as no array.
            var.sqldata = static_cast<ISC_SCHAR *>(std::calloc(1, sizeof(ISC_QUAD)));
            break;
        default:
            var.sqldata = static_cast<ISC_SCHAR *>(std::calloc(1, qMax<int>(var.sqllen, 1)));
            break;
        }
        if (isNullableType(var.sqltype))
            var.sqlind = static_cast<ISC_SHORT *>(std::calloc(1, sizeof(ISC_SHORT)));
    }
}

void releaseDA(XSQLDA *&area, MessageBlock &block)
{
    if (area && !block.empty()) {
        std::free(area);
        area = nullptr;
    }
    releaseEntries(area);
    block = MessageBlock();
}

} // namespace KdIBase
