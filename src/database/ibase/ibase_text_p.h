#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace KdIBase {

// The length of the longest prefix of the UTF-8 bytes that fits limit bytes and does not
// split a character.
int utf8PrefixLength(const QByteArray &utf8, int limit);

// Writes text as UTF-8 into a parameter or array element of entryLength bytes and returns
// the position after the element (buffer + entryLength).
// - varying parameter: a 2-byte length, then at most entryLength bytes;
// - varying array element: the bytes, zero-filled to entryLength; the element keeps at least
//   two zero bytes, which is how the server finds the end of the text in a slice;
// - fixed text: the bytes padded with spaces to entryLength.
// Text that does not fit is cut at a character boundary.
char *fillStringBuffer(char *buffer, const QString &text, int entryLength, bool varying, bool arrayElement);

} // namespace KdIBase
