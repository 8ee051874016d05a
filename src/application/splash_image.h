#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>

// The pictures of the product chosen in main(): the start-up screen's and the about box's,
// named as under ":/images/" without extension; "splash_cloud" for both until set.
void programPicturesSet(const QString &splashName, const QString &aboutName);

// The splash image of the start-up screen: the double-resolution picture on high-density
// screens when there is one.
QPixmap programSplashPixmap();
// The about box's picture, loaded the same way.
QPixmap programAboutPixmap();
