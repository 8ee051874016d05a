#pragma once

class QUrl;

// Opens the address a learning platform gave to return to when the program closes, in
// the desktop's browser: only when it parses strictly as an http or https address with a
// host. Anything else is logged without its query and left alone; false then.
bool openLaunchReturnUrl(const QUrl &url);
