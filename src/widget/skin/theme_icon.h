#pragma once

#include <QtCore/QStringList>
#include <QtGui/QIcon>

// A picture of the installed freedesktop icon theme: the first of the names that the desktop's
// theme or, after it, the Tango theme (installed with the program) has. Tango also serves where
// no desktop names a theme. A null icon when neither has any of the names.
QIcon themeIcon(const QStringList &names);
