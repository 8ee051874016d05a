#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The byte container of native notation documents: either the plain XML, or "KDML"
// followed by what qCompress makes of the XML (its length as four big-endian bytes, then
// a zlib stream). Blobs come from files, content records and peers, so the declared
// length is never trusted for sizing.

// The largest XML a compressed document may hold; larger ones are refused unread.
constexpr qsizetype kNativeXmlSizeCap = qsizetype(64) * 1024 * 1024;

// How far the XML may run past the length the document declares before inflating stops.
constexpr qsizetype kNativeDeclaredLengthMargin = qsizetype(64) * 1024;

// The bytes begin with "KDML".
bool hasNativeMagic(const QByteArray &data);

// The XML after "KDML", or the input unchanged when it does not begin with the magic.
// Empty when the compressed data is corrupt, cut short or exceeds the cap.
QByteArray nativeUncompress(const QByteArray &data);
// The same, with the reason for an empty result in error (empty on success). A declared
// length above cap fails before anything is allocated; inflation stops at cap bytes, or
// at the declared length and its margin when that comes first.
QByteArray nativeUncompress(const QByteArray &data, QString &error, qsizetype cap = kNativeXmlSizeCap);

// "KDML" and the XML compressed at zlib's default level, as qCompress does.
QByteArray nativeCompress(const QByteArray &xml);
