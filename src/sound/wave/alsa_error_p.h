#pragma once

#include <QtCore/QString>

// "<call> returned <code>, <ALSA's text for it>", the form of every device error text.
QString alsaCallError(const char *call, int code);
// Sends alsa-lib's own messages to the debug log instead of the console; safe to call often.
void routeAlsaMessagesToLog();
