#include "core/resources/search_paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

void setupSearchPaths()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    const QString programDir = QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath();
    QDir::setSearchPaths(QStringLiteral("i18n"), {programDir + QStringLiteral("/i18n")});
    QDir::setSearchPaths(QStringLiteral("database"), {programDir});
    QDir::setSearchPaths(QStringLiteral("instruments"), {programDir});
    QDir::setSearchPaths(QStringLiteral("lessons"), {programDir + QStringLiteral("/lessons")});
    QDir::setSearchPaths(QStringLiteral("help"), {programDir});
    QDir::setSearchPaths(QStringLiteral("soundfonts"), {programDir});
    QDir::setSearchPaths(QStringLiteral("images"), {programDir + QStringLiteral("/images")});
    // The text and music fonts are compiled into the program.
    QDir::setSearchPaths(QStringLiteral("fonts"), {QStringLiteral(":fonts")});
}
