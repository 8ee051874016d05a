// Blob values of the Firebird statement result: read whole while a row is fetched, written
// while parameters are bound.
#include "database/ibase/ibase_result_p.h"

#include "database/ibase/ibase_status_p.h"

#include <algorithm>

namespace KdIBase {

namespace {

// Segments are written at this size; other writers may have used up to MaxReadSize.
constexpr int SegmentSize = 16383;
constexpr int MaxReadSize = 65535;
// A longer blob is not allocated in one piece from the length the engine reports.
constexpr qint64 MaxPreallocation = 256 * 1024 * 1024;

// The total length of an open blob as the engine reports it, or -1 when it does not say.
qint64 blobTotalLength(isc_blob_handle *handle)
{
    const char items[] = {isc_info_blob_total_length};
    char reply[32] = {};
    StatusVector local = {};
    if (isc_blob_info(local, handle, sizeof items, items, sizeof reply, reply) != 0)
        return -1;
    // The reply: the item, a 2-byte length and a value of that length, then the end item.
    if (reply[0] != isc_info_blob_total_length)
        return -1;
    const auto length = static_cast<short>(isc_vax_integer(reply + 1, 2));
    if (length < 1 || length > 8 || 3 + length > int(sizeof reply))
        return -1;
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(reply + 3), length);
}

} // namespace

bool QIBaseResultPrivate::readBlobValue(const ISC_QUAD &blobId, QVariant *value)
{
    Q_Q(QIBaseResult);
    isc_blob_handle handle = 0;
    ISC_QUAD id = blobId;
    isc_tr_handle transaction = transactionHandle();
    isc_open_blob2(status, &ibase, &transaction, &handle, &id, 0, nullptr);
    if (checkStatus("Unable to open BLOB", QSqlError::StatementError))
        return false;

    // Sized once for the whole blob when the engine tells its length, so that the segments
    // land in place; the byte beyond is room for the call that finds the end. A blob that
    // turns out longer grows as it is read.
    QByteArray bytes;
    const qint64 total = blobTotalLength(&handle);
    if (total > 0 && total < MaxPreallocation)
        bytes.resize(total + 1);
    qsizetype read = 0;
    unsigned short length = 0;
    ISC_STATUS stat = 0;
    for (;;) {
        if (bytes.size() == read)
            bytes.resize(read + SegmentSize);
        const auto room = static_cast<unsigned short>(std::min<qsizetype>(bytes.size() - read, MaxReadSize));
        stat = isc_get_segment(status, &handle, &length, room, bytes.data() + read);
        if (stat != 0 && status[1] != isc_segment)
            break;
        read += length;
    }
    bytes.resize(read);

    if (status[1] == isc_segstr_eof) {
        StatusVector local = {};
        isc_close_blob(local, &handle);
        *value = bytes;
        return true;
    }

    // The read error is what the caller must see, so it is recorded before the blob closes.
    QString text;
    int code = 0;
    const bool failed = interpretStatus(&text, &code);
    if (failed)
        q->setLastError(makeSqlError("QIBaseResult", "Unable to read BLOB", text, QSqlError::StatementError, code));
    StatusVector local = {};
    isc_close_blob(local, &handle);
    if (failed)
        return false;
    *value = bytes;
    return true;
}

bool QIBaseResultPrivate::writeBlobValue(int index, const QByteArray &bytes)
{
    Q_Q(QIBaseResult);
    isc_blob_handle handle = 0;
    auto *id = reinterpret_cast<ISC_QUAD *>(inda->sqlvar[index].sqldata);
    isc_tr_handle transaction = transactionHandle();
    isc_create_blob2(status, &ibase, &transaction, &handle, id, 0, nullptr);
    if (checkStatus("Unable to create BLOB", QSqlError::StatementError))
        return false;

    for (qsizetype written = 0; written < bytes.size();) {
        const auto piece = static_cast<unsigned short>(std::min<qsizetype>(bytes.size() - written, SegmentSize));
        isc_put_segment(status, &handle, piece, bytes.constData() + written);
        QString text;
        int code = 0;
        if (interpretStatus(&text, &code)) {
            q->setLastError(makeSqlError("QIBaseResult", "Unable to write BLOB", text, QSqlError::UnknownError, code));
            StatusVector local = {};
            isc_cancel_blob(local, &handle);
            return false;
        }
        written += piece;
    }

    isc_close_blob(status, &handle);
    return !checkStatus("Unable to write BLOB", QSqlError::UnknownError);
}

} // namespace KdIBase
