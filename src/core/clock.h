#pragma once

#include <QtCore/QDateTime>

// The present moment for everything that shows or decides by the time of day (when a
// course is open, how long an attempt has run): one place to ask, so a test can set the
// time and every text and check follows it. Without a source the system clock holds.
class TClock
{
public:
    using Source = QDateTime (*)();

    // The present local time.
    static QDateTime now();
    // Any thread may ask; install or remove (nullptr) the source on the GUI thread.
    static void setSource(Source source);
};
