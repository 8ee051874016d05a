#pragma once

#include <QtCore/QString>

// The name of an application number (0 administration, 1 Yarvela, 2 Zentoria, 3 the
// all-topics build, 4 the web application, 5 both products); empty for any other number.
// Content that names the application in its messages reads it here, below the settings.
QString applicationNameFor(int appNum);
