#pragma once

#include <QtCore/QByteArray>

// Stored blobs may or may not have gone through qCompress; these tell them apart.

// The data starts with qCompress's four-byte length followed by a zlib header.
bool isQCompressed(const QByteArray &data);

// The uncompressed data when the input is qCompress output that uncompresses to
// something; otherwise the input unchanged.
QByteArray uncompressIfCompressed(const QByteArray &data);
