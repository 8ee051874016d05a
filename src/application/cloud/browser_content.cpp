#include "application/cloud/browser_content.h"

TBrowserContent &TBrowserContent::current()
{
    static TBrowserContent content;
    return content;
}
