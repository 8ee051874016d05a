/*
 * Builds both extension lists once, on the first call, and returns the one asked for.
 */
#include "sound/media/audio_file_extensions.h"

QStringList audioFileExtensions(bool withPrefix)
{
    static const QStringList plain = {QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("opus"),
                                      QStringLiteral("mp3"), QStringLiteral("mp4"), QStringLiteral("m4a"),
                                      QStringLiteral("aac"), QStringLiteral("wma")};
    // Derived from the plain list, which must therefore stay declared first; a new extension is
    // added there alone.
    static const QStringList prefixed = [] {
        QStringList list;
        for (const QString &extension : plain)
            list.append(QStringLiteral("*.") + extension);
        return list;
    }();
    return withPrefix ? prefixed : plain;
}
