#include "content/counterpoint/marks/counterpoint_bar_beat.h"

namespace TCounterpoint {

QString BarBeat::text() const
{
    return QStringLiteral("bar:%1,beat:%2").arg(bar).arg(beat);
}

} // namespace TCounterpoint
