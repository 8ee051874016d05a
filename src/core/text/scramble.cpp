#include "core/text/scramble.h"

QString scrambleToHexText(const QString &text, const QByteArray &key)
{
    QByteArray data = text.toUtf8();
    xorWithKey(data, key);
    return QString::fromLatin1(data.toHex());
}

QString unscrambleHexText(const QString &hexText, const QByteArray &key)
{
    QByteArray data = QByteArray::fromHex(hexText.toLatin1());
    xorWithKey(data, key);
    const qsizetype end = data.indexOf('\0');
    return QString::fromUtf8(data.constData(), end < 0 ? data.size() : end);
}

void xorWithKey(QByteArray &data, const QByteArray &key)
{
    // A missing key is a setup fault; the data is left alone rather than divided by zero.
    const qsizetype keyLength = key.size();
    if (keyLength == 0)
        return;
    char *bytes = data.data();
    const qsizetype length = data.size();
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char(bytes[i] ^ key.at(i % keyLength));
}
