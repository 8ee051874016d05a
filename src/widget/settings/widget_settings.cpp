/*
 * Creates the one settings object on first use and shares it.
 */
#include "widget/settings/widget_settings.h"

TWidgetSettings &TWidgetSettings::instance()
{
    static TWidgetSettings settings;
    return settings;
}
