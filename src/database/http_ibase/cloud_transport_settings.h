#pragma once

#include "database/http_ibase_common/cloud_settings.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// What the cloud request transport reads of the program's settings. One process-wide
// value, set by start-up before the first cloud connection opens (and by tests); every
// request reads the value in force when it is sent.
struct TCloudTransportSettings
{
    static const TCloudTransportSettings &current();
    static void setCurrent(const TCloudTransportSettings &settings);

    // What the program shares with the service: the response key. Default: the values
    // shipped with the program.
    TCloudSettings cloud = TCloudSettings::builtIn();

    // The client identification sent as User-Agent. Default: empty, and Qt's own is sent.
    QByteArray userAgent;

    // Developer setting: a PEM file of one more certificate authority that the program
    // trusts beside its built-in one, for a local stand-in of the service. Default: empty,
    // only the built-in authority is added.
    QString developerCaFile;

    // Developer setting: allows plain http to a loopback host (127.0.0.0/8, ::1,
    // "localhost"), for a local stand-in of the service. Default: off; every request then
    // goes over https, whatever the host or the SSL connect option says.
    bool developerLoopbackHttp = false;
};
