#pragma once

#include <QtCore/QByteArray>

// The archive entry's password, decoded from the build settings just before a use; empty
// when the settings give none. The caller keeps it no longer than the zip call needs it.
QByteArray exportArchivePassword();
