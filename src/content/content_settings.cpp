/*
 * Holds the one shared settings object, created on first use, and derives the rhythm naming.
 */
#include "content/content_settings.h"

#include "content/music/duration.h"

TContentSettings &TContentSettings::instance()
{
    static TContentSettings settings;
    return settings;
}

int TContentSettings::rhythmNaming() const
{
    return americanRhythmNames ? TDuration::American : TDuration::British;
}
