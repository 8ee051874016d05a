#pragma once

class QUrl;

// Links in texts the program shows open only for http, https and mailto; anything
// else (local files, other programs' schemes, relative names) is refused.
bool isAllowedLink(const QUrl &url);
// Opens an allowed link through the desktop's handler; false when refused or failed.
bool openAllowedLink(const QUrl &url);
