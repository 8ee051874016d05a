/*
 * Returns the address held in the shared widget settings, read afresh at each call.
 */
#include "widget/skin/support_page_url.h"

#include "widget/settings/widget_settings.h"

QString supportPageUrl()
{
    return TWidgetSettings::instance().supportPageUrl;
}
