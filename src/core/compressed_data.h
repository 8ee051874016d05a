#pragma once

#include <QtCore/QByteArray>

// Stored blobs may or may not have gone through qCompress; these tell them apart.

// The largest blob that uncompressIfCompressed inflates; anything larger is left as it is.
constexpr qsizetype kMaxUncompressedBlobSize = qsizetype(256) * 1024 * 1024;

// The data starts with qCompress's four-byte length followed by a zlib header.
bool isQCompressed(const QByteArray &data);

// The uncompressed data when the input is qCompress output that uncompresses to
// something of at most maxSize bytes; otherwise the input unchanged. The length that
// the data declares is not trusted for sizing: stored blobs come from outside.
QByteArray uncompressIfCompressed(const QByteArray &data, qsizetype maxSize = kMaxUncompressedBlobSize);
