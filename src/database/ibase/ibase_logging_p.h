#pragma once

#include <QtCore/QLoggingCategory>

namespace KdIBase {

// Every warning of the Firebird driver goes here.
Q_DECLARE_LOGGING_CATEGORY(lcIbase)

} // namespace KdIBase
