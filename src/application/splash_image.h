#pragma once

#include <QtGui/QPixmap>

// The splash image of the start-up screen, which the about box shows too: the
// double-resolution picture on high-density screens when there is one.
QPixmap programSplashPixmap();
