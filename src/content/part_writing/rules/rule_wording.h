#pragma once

#include "content/music/interval_name.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace TPartWriting {

// The fixed English words that rule traces and condition texts are written with. They are
// diagnostics: none of them is translated.

// The enumeration key ("intMaj6") without its first n characters; empty for a value that
// has no key.
QString intervalEnumKey(TIntervalNameNS::TIntervalName interval, int n);
// "allowed" / "not allowed".
QString allowedText(bool allowed);
// "ascending" for 0, "descending" for 1, "stationary" for any other value.
QString directionText(int direction);
// "[ascending, stationary]": the direction texts in order, joined with ", ".
QString intervalListText(QList<int> directions);
// "match" / "do not match".
QString matchText(bool matches);
// "pass" / "fail".
QString passFailText(bool passed);

} // namespace TPartWriting
