/*
 * Builds XSQLDA areas from a statement's message metadata and ties their entries to one block of
 * memory. describeDA comes first and leaves the entries without buffers; initDA then sizes the
 * block and points the entries into it; releaseDA frees both. The same metadata must be given to
 * both steps, because entries are matched by index. As entries hold raw pointers into the block,
 * it must not be resized or replaced while the area is in use.
 */
#include "database/ibase/ibase_descriptor_area_p.h"

#include "database/ibase/ibase_logging_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace KdIBase {

namespace {

// Tests the error bit alone, so a status that carries only warnings does not count as a failure.
bool failed(Firebird::CheckStatusWrapper *status)
{
    return (status->getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

// The memory comes from malloc and must be released with std::free. Zeroing leaves every sqldata
// and sqlind null until initDA sets them.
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

// The nullable bit is removed before the comparison: a nullable SQL_LONG arrives as 497 and is
// matched as 496.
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
    case SQL_NULL:
        return true;
    default:
        return false;
    }
}

// A name of the metadata in one of the area's fixed-size name fields, cut as the client
// library cuts it; the length stored.
ISC_SHORT copyName(char *field, std::size_t size, const char *name)
{
    // One byte is kept for the terminator: a 40-byte name in a 32-byte field is stored as 31
    // bytes. A null name becomes an empty one of length 0.
    const std::size_t length = name ? std::min(std::strlen(name), size - 1) : 0;
    if (length)
        std::memcpy(field, name, length);
    field[length] = '\0';
    return static_cast<ISC_SHORT>(length);
}

} // namespace

// On failure the area is null if the count or the allocation failed, but only partly filled if an
// entry could not be read; it still belongs to the caller, who frees it with releaseDA.
bool describeDA(XSQLDA *&area, Firebird::IMessageMetadata *metadata, Firebird::CheckStatusWrapper *status)
{
    std::free(area);
    area = nullptr;
    const unsigned count = metadata->getCount(status);
    if (failed(status))
        return false;
    // Room for at least one entry, so that a statement without any still gets an area, with sqld
    // 0, and null is left to mean failure.
    area = allocateArea(qMax(1, static_cast<int>(count)));
    if (!area)
        return false;
    area->sqld = static_cast<ISC_SHORT>(count);
    for (unsigned i = 0; i < count; ++i) {
        XSQLVAR &var = area->sqlvar[i];
        const unsigned type = metadata->getType(status, i);
        const bool nullable = metadata->isNullable(status, i);
        const int subType = metadata->getSubType(status, i);
        const unsigned length = metadata->getLength(status, i);
        const int scale = metadata->getScale(status, i);
        const unsigned charSet = metadata->getCharSet(status, i);
        // One test covers the six reads above, before any of their values is stored.
        if (failed(status))
            return false;
        // The area keeps nullability in the lowest bit of the type: 496 becomes 497.
        var.sqltype = static_cast<ISC_SHORT>(type | (nullable ? 1 : 0));
        var.sqlsubtype = static_cast<ISC_SHORT>(subType);
        var.sqllen = static_cast<ISC_SHORT>(length);
        var.sqlscale = static_cast<ISC_SHORT>(scale);
        // The handle API's rule for character sets: a text's in its subtype, a blob's in
        // its scale.
        switch (sqlTypeOf(var.sqltype)) {
        case SQL_VARYING:
        case SQL_TEXT:
            var.sqlsubtype = static_cast<ISC_SHORT>(charSet);
            break;
        case SQL_BLOB:
            var.sqlscale = static_cast<ISC_SHORT>(charSet);
            break;
        default:
            break;
        }
        var.sqlname_length = copyName(var.sqlname, sizeof var.sqlname, metadata->getField(status, i));
        var.relname_length = copyName(var.relname, sizeof var.relname, metadata->getRelation(status, i));
        var.ownname_length = copyName(var.ownname, sizeof var.ownname, metadata->getOwner(status, i));
        var.aliasname_length = copyName(var.aliasname, sizeof var.aliasname, metadata->getAlias(status, i));
        if (failed(status))
            return false;
    }
    return true;
}

bool initDA(XSQLDA *area, Firebird::IMessageMetadata *metadata, MessageBlock &block,
            Firebird::CheckStatusWrapper *status)
{
    // Pointers left in the area by an earlier call are invalid from here on. With no area or no
    // entries the block stays empty, which counts as success.
    block.clear();
    if (!area || area->sqld == 0)
        return true;
    const unsigned length = metadata->getMessageLength(status);
    if (failed(status))
        return false;
    // The block gets its full size before any pointer into it is taken, since growing it later
    // could move it. The zeroes also set each null indicator to "not null".
    block.assign(length, 0);
    for (int i = 0; i < area->sqld; ++i) {
        XSQLVAR &var = area->sqlvar[i];
        const unsigned offset = metadata->getOffset(status, static_cast<unsigned>(i));
        const unsigned nullOffset = metadata->getNullOffset(status, static_cast<unsigned>(i));
        if (failed(status))
            return false;
        if (!hasBufferType(var.sqltype)) {
            qCWarning(lcIbase, "initDA: unknown sqltype: %d", sqlTypeOf(var.sqltype));
            var.sqltype = static_cast<ISC_SHORT>(sqlTypeOf(var.sqltype));
            // Code that handles values can tell an entry without a buffer by these null pointers.
            var.sqldata = nullptr;
            var.sqlind = nullptr;
            // Its value goes to the engine as null rather than as whatever zero bytes mean.
            *reinterpret_cast<ISC_SHORT *>(block.data() + nullOffset) = -1;
            continue;
        }
        var.sqldata = block.data() + offset;
        // Every entry has its indicator in the message, also one that cannot be null.
        var.sqlind = reinterpret_cast<ISC_SHORT *>(block.data() + nullOffset);
    }
    return true;
}

void releaseDA(XSQLDA *&area, MessageBlock &block)
{
    std::free(area);
    area = nullptr;
    // Assigning a new vector gives the memory back, where clear() would keep the capacity. As the
    // area is null by now, a second call does no harm.
    block = MessageBlock();
}

} // namespace KdIBase
