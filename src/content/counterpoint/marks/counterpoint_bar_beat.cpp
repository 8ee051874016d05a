#include "content/counterpoint/marks/counterpoint_bar_beat.h"

namespace TCounterpoint {

QString BarBeat::text() const
{
    // "bar:%1,beat:%2" filled in, without scanning for the place holders.
    const QString barText = QString::number(bar);
    const QString beatText = QString::number(beat);
    QString text;
    text.reserve(10 + barText.size() + beatText.size());
    text.append(u"bar:").append(barText).append(u",beat:").append(beatText);
    return text;
}

} // namespace TCounterpoint
