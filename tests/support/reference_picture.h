#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtGui/QImage>

// Pictures compared with reference drawings, with a tolerance: font hinting and
// antialiasing may move single pixels, not whole symbols.
//
// The shot is always saved beside the test (name + KD_SCREENSHOT_SUFFIX) for a person to
// look at; with KD_REFERENCE_WRITE set it becomes the new reference.
namespace TReferencePicture {

// The share of pixels whose grey level differs by more than a quarter of the range; 1 for
// pictures of different sizes.
inline double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++differing;
    return double(differing) / (qint64(a.width()) * a.height());
}

// Empty when the shot matches the reference dir/name.png within the share; else why not.
inline QString compare(const QImage &picture, const QString &referenceDir, const QString &name,
                       double tolerance = 0.02)
{
    const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
    shot.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name
              + qEnvironmentVariable("KD_SCREENSHOT_SUFFIX") + QStringLiteral(".png"));
    const QString path = referenceDir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("KD_REFERENCE_WRITE") && !shot.save(path))
        return QStringLiteral("cannot write %1").arg(path);
    const QImage reference(path);
    if (reference.isNull())
        return QStringLiteral("no reference %1").arg(path);
    const double share = differingShare(shot, reference.convertToFormat(QImage::Format_RGB32));
    if (share > tolerance)
        return QStringLiteral("%1: %2 of the pixels differ (%3x%4 against %5x%6)")
            .arg(name)
            .arg(share)
            .arg(shot.width())
            .arg(shot.height())
            .arg(reference.width())
            .arg(reference.height());
    return {};
}

} // namespace TReferencePicture
