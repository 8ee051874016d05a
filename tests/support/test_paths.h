#pragma once

// Paths of files that tests and benchmarks read from the checkout or the build folder.
//
// The build writes them as "build:<relative>" and "source:<relative>" (kd_path_definitions in
// cmake/KdHelpers.cmake), never as absolute paths: a compile line that names the folder of a
// checkout cannot be reused from the compiler cache by a clone in another folder. The build
// folder is the nearest folder above the running program that holds CMakeCache.txt, and the
// source folder is the one that cache names; both are found from /proc/self/exe, so that a
// path may be read before the application object exists, from any working directory.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace KdTestPaths {

struct Anchors
{
    QString build;
    QString source;
};

inline Anchors findAnchors()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        qFatal("test paths: the running program's path cannot be read from /proc/self/exe");
    QDir folder = QFileInfo(program).dir();
    while (!folder.exists(QStringLiteral("CMakeCache.txt"))) {
        if (!folder.cdUp())
            qFatal("test paths: no folder above the program %s holds CMakeCache.txt, so the build folder is unknown",
                   qPrintable(program));
    }
    Anchors anchors;
    anchors.build = folder.absolutePath();
    QFile cache(folder.filePath(QStringLiteral("CMakeCache.txt")));
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("test paths: %s: %s", qPrintable(cache.fileName()), qPrintable(cache.errorString()));
    static const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(key)) {
            anchors.source = QDir::cleanPath(QString::fromLocal8Bit(line.mid(key.size())));
            break;
        }
    }
    if (anchors.source.isEmpty() || !QFileInfo(anchors.source).isDir())
        qFatal("test paths: %s names no source folder that exists (CMAKE_HOME_DIRECTORY)",
               qPrintable(cache.fileName()));
    return anchors;
}

inline const Anchors &anchors()
{
    static const Anchors found = findAnchors();
    return found;
}

inline QString resolve(const QString &root, QStringView relative)
{
    if (relative.isEmpty())
        return root;
    return root + QLatin1Char('/') + relative;
}

} // namespace KdTestPaths

// "build:<relative>" and "source:<relative>" resolved against the build and the source folder;
// any other value (an absolute path outside both, or an empty one) as it is.
inline QString kdTestPath(const char *path)
{
    const QString value = QString::fromUtf8(path);
    static const QString build = QStringLiteral("build:");
    static const QString source = QStringLiteral("source:");
    if (value.startsWith(build))
        return KdTestPaths::resolve(KdTestPaths::anchors().build, QStringView(value).mid(build.size()));
    if (value.startsWith(source))
        return KdTestPaths::resolve(KdTestPaths::anchors().source, QStringView(value).mid(source.size()));
    return value;
}
