// Feeds each input to the reader of the multipart/form-data bodies that the service's media
// and attachment uploads take, as they read them: the first line is the Content-Type header,
// the rest the body; then each part's "name" and "filename", the file name decoded as the
// media upload decodes it. Every part read is a piece of the body.

#include "cloud_peer_form_data.h"
#include "cloud_peer_media.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype end = input.indexOf('\n');
    const QByteArray contentType = end < 0 ? input : input.left(end);
    const QByteArray body = end < 0 ? QByteArray() : input.mid(end + 1);
    for (const TCloudPeerFormData::Part &part : TCloudPeerFormData::parts(contentType, body)) {
        if (!body.contains(part.body) || !body.contains(part.disposition)) {
            std::fprintf(stderr, "a part that is not a piece of the body\n");
            std::abort();
        }
        const QByteArray name = TCloudPeerFormData::dispositionValue(part.disposition, "name");
        const QByteArray fileName = TCloudPeerFormData::dispositionValue(part.disposition, "filename");
        if (!part.disposition.contains(name) || !part.disposition.contains(fileName))
            std::abort();
        TCloudPeerMedia::decodeFormFileName(fileName);
    }
    return 0;
}
