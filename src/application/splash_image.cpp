#include "application/splash_image.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

QPixmap programSplashPixmap()
{
    const QString name = QStringLiteral("splash_cloud");
    const QString normal = QStringLiteral(":/images/%1.png").arg(name);
    const QString large = QStringLiteral(":/images/%1@2x.png").arg(name);
    QPixmap pixmap;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screen->logicalDotsPerInchY() / 96.0 >= 2.0 && QFileInfo::exists(large)) {
        pixmap.load(large);
        pixmap.setDevicePixelRatio(1);
    }
    if (pixmap.isNull())
        pixmap.load(normal);
    return pixmap;
}
