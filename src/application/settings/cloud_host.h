#pragma once

#include <QtCore/QString>

// The user file keeps the cloud service as a bare host; the settings keep the service's
// address. An empty text stays empty both ways.

// Puts "https://" in front unless the text begins with "http://" or "https://" (any case),
// and "/httpibase/" at the end unless it is already there.
QString cloudHostToUrl(const QString &host);
// Removes a leading "https://" and then "http://", and a trailing "/httpibase/".
QString cloudUrlToHost(const QString &url);
