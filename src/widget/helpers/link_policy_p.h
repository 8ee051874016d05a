#pragma once

#include <QtCore/QString>

class QUrl;

// Links in texts the program shows open only for http, https and mailto; anything
// else (local files, other programs' schemes, relative names) is refused.
bool isAllowedLink(const QUrl &url);
// Opens an allowed link through the desktop's handler; false when refused or failed.
bool openAllowedLink(const QUrl &url);

// Rich text that the program did not write itself may name local files as images or
// backgrounds. This blanks every such reference except to the program's own resources
// (":/", "qrc:") and inline data ("data:"), so that showing the text reads no files.
QString withoutLocalResources(const QString &html);
