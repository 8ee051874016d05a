/*
 * Holds the names of two pictures for the whole process and loads the requested one from the
 * resources at each call.
 */
#include "application/splash_image.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace {

struct TProgramPictures
{
    QString splash = QStringLiteral("splash_cloud");
    QString about = QStringLiteral("splash_cloud");
};

TProgramPictures &programPictures()
{
    static TProgramPictures pictures;
    return pictures;
}

QPixmap pictureLoad(const QString &name)
{
    const QString normal = QStringLiteral(":/images/%1.png").arg(name);
    const QString large = QStringLiteral(":/images/%1@2x.png").arg(name);
    QPixmap pixmap;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // At 192 dots per inch the factor is 2.0 and the large picture is tried; at 144 it is 1.5 and
    // the normal one is used.
    if (screen && screen->logicalDotsPerInchY() / 96.0 >= 2.0 && QFileInfo::exists(large)) {
        pixmap.load(large);
        // Qt gives a file named @2x a ratio of 2, which would draw it at half its pixel size.
        pixmap.setDevicePixelRatio(1);
    }
    // Also the way out when the large picture exists but cannot be loaded.
    if (pixmap.isNull())
        pixmap.load(normal);
    return pixmap;
}

} // namespace

void programPicturesSet(const QString &splashName, const QString &aboutName)
{
    programPictures() = {splashName, aboutName};
}

QPixmap programSplashPixmap()
{
    return pictureLoad(programPictures().splash);
}

QPixmap programAboutPixmap()
{
    return pictureLoad(programPictures().about);
}
