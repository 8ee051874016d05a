// Blob values of the Firebird statement result: read whole while a row is fetched, written
// while parameters are bound.
#include "database/ibase/ibase_result_p.h"

#include "database/ibase/ibase_status.h"

#include <algorithm>

namespace KdIBase {

namespace {

constexpr int SegmentSize = 16383;

} // namespace

bool QIBaseResultPrivate::readBlobValue(const ISC_QUAD &blobId, QVariant *value)
{
    Q_Q(QIBaseResult);
    isc_blob_handle handle = 0;
    ISC_QUAD id = blobId;
    isc_open_blob2(status, &ibase, &trans, &handle, &id, 0, nullptr);
    if (checkStatus("Unable to open BLOB", QSqlError::StatementError))
        return false;

    QByteArray bytes;
    qsizetype read = 0;
    unsigned short length = 0;
    ISC_STATUS stat = 0;
    for (;;) {
        bytes.resize(read + SegmentSize);
        stat = isc_get_segment(status, &handle, &length, SegmentSize, bytes.data() + read);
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
    isc_create_blob2(status, &ibase, &trans, &handle, id, 0, nullptr);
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
