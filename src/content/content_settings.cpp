#include "content/content_settings.h"

TContentSettings &TContentSettings::instance()
{
    static TContentSettings settings;
    return settings;
}
