#include "sound/media/audio_file_extensions.h"

const QStringList &mediaFoundationExtensions()
{
    static const QStringList extensions{QStringLiteral("mp3"), QStringLiteral("mp4"), QStringLiteral("m4a"),
                                        QStringLiteral("aac"), QStringLiteral("wma")};
    return extensions;
}

const QStringList &audioFileExtensions(bool wildcards)
{
    static const QStringList plain = QStringList{QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("opus")}
        + mediaFoundationExtensions();
    static const QStringList withWildcards = [] {
        QStringList list;
        for (const QString &extension : plain)
            list.append(QStringLiteral("*.") + extension);
        return list;
    }();
    return wildcards ? withWildcards : plain;
}
