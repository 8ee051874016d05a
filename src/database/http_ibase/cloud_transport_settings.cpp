/*
 * Holds one function-local static, default-built on first use; current() hands out a reference to
 * it, so a later setCurrent() changes what its holders see.
 */
#include "database/http_ibase/cloud_transport_settings.h"

namespace {

TCloudTransportSettings &currentSettings()
{
    static TCloudTransportSettings settings;
    return settings;
}

} // namespace

const TCloudTransportSettings &TCloudTransportSettings::current()
{
    return currentSettings();
}

void TCloudTransportSettings::setCurrent(const TCloudTransportSettings &settings)
{
    currentSettings() = settings;
}
