/*
 * Picks the image file for a pixel ratio, then loads or renders it. A missing "@2x" file is no
 * error: the plain file is used and a debug message logged.
 */
#include "widget/skin/scaled_pixmap.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtGui/QIcon>

Q_LOGGING_CATEGORY(lcImageSystem, "kd.image_system")

QString doubleResolutionPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QPixmap loadScaledPixmap(const QString &path, double ratio, const QSize &size)
{
    QString chosen = path;
    if (ratio >= 2.0) {
        const QString candidate = doubleResolutionPath(path);
        if (QFile::exists(candidate))
            chosen = candidate;
        else
            qCDebug(lcImageSystem).noquote() << candidate << "missing, using" << path << "instead";
    }
    if (size.isEmpty())
        return QPixmap(chosen);
    // A size of 24 x 24 at ratio 1.5 needs 36 x 36 device pixels.
    const QSize target(qRound(size.width() * ratio), qRound(size.height() * ratio));
    // The ratio is already in the target, so 1.0 keeps it from being applied twice.
    QPixmap pixmap = QIcon(chosen).pixmap(target, 1.0, QIcon::Normal, QIcon::Off);
    // A bitmap icon never grows by itself; the caller asked for this size.
    if (!pixmap.isNull() && pixmap.size() != target)
        pixmap = pixmap.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio > 0 ? ratio : 1.0);
    return pixmap;
}
