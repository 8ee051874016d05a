/*
 * Cuts UTF-8 text to a byte limit at a character boundary and lays it out in a parameter or array
 * element.
 */
#include "database/ibase/ibase_text_p.h"

#include <cstring>

namespace KdIBase {

int utf8PrefixLength(const QByteArray &utf8, int limit)
{
    if (limit < 0)
        return 0;
    if (utf8.size() <= limit)
        return static_cast<int>(utf8.size());
    // The byte at n is the first one cut off. With "aé" (61 C3 A9) and limit 2 that is A9, a
    // continuation byte, so n drops to 1 and "a" remains.
    int n = limit;
    // Continuation bytes look like 10xxxxxx: back off to the start of the cut character.
    while (n > 0 && (static_cast<unsigned char>(utf8.at(n)) & 0xC0) == 0x80)
        --n;
    return n;
}

char *fillStringBuffer(char *buffer, const QString &text, int entryLength, bool varying, bool arrayElement)
{
    const QByteArray utf8 = text.toUtf8();
    // Bytes after the text keep their old content here; the length in front tells where the text
    // ends.
    if (varying && !arrayElement) {
        const int n = utf8PrefixLength(utf8, entryLength);
        const auto length = static_cast<short>(n);
        std::memcpy(buffer, &length, sizeof length);
        std::memcpy(buffer + sizeof length, utf8.constData(), n);
    } else if (varying) {
        // An entryLength below 2 gives a negative limit, hence n = 0 and an element of zeros.
        const int n = utf8PrefixLength(utf8, entryLength - 2);
        std::memcpy(buffer, utf8.constData(), n);
        std::memset(buffer + n, 0, entryLength - n);
    } else {
        const int n = utf8PrefixLength(utf8, entryLength);
        std::memcpy(buffer, utf8.constData(), n);
        std::memset(buffer + n, ' ', entryLength - n);
    }
    return buffer + entryLength;
}

} // namespace KdIBase
