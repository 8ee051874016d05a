#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Reversible obfuscation of stored values and of cloud responses; not encryption.
// The keys are settings of the installation, handed in by the caller; a value is read
// back only under the key it was written with.

// XORs every byte with the key byte at the same position modulo the key's length.
// An empty key leaves the data unchanged.
void xorWithKey(QByteArray &data, const QByteArray &key);

// The text's UTF-8 bytes XORed with the key, as lower-case hexadecimal.
QString scrambleToHexText(const QString &text, const QByteArray &key);

// The reverse of scrambleToHexText; the text ends at the first zero byte.
QString unscrambleHexText(const QString &hexText, const QByteArray &key);
