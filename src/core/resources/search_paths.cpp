/*
 * Ties each file name prefix to directories around the executable, or for fonts to resources
 * inside it, so that "lessons:x" is looked up in the lessons directory beside the program. A
 * static flag limits the work to the first call, so code that needs the prefixes can call this
 * freely.
 */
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

    // The flag is already set here, so a first call made without the application object is not
    // made good by a later one.
    const QString programDir = QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath();
    QDir::setSearchPaths(QStringLiteral("i18n"), {programDir + QStringLiteral("/i18n")});
    QDir::setSearchPaths(QStringLiteral("database"), {programDir});
    QDir::setSearchPaths(QStringLiteral("instruments"), {programDir});
    QDir::setSearchPaths(QStringLiteral("lessons"), {programDir + QStringLiteral("/lessons")});
    QDir::setSearchPaths(QStringLiteral("help"), {programDir});
    // Sound fonts beside the program, else the distribution's (Debian's fluidr3mono-gm-soundfont).
    QDir::setSearchPaths(QStringLiteral("soundfonts"), {programDir, QStringLiteral("/usr/share/sounds/sf3")});
    QDir::setSearchPaths(QStringLiteral("images"), {programDir + QStringLiteral("/images")});
    // The text and music fonts are compiled into the program.
    QDir::setSearchPaths(QStringLiteral("fonts"), {QStringLiteral(":fonts")});
}
