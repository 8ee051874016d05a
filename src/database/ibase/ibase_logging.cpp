/*
 * Defines the logging category through which the driver's messages can be filtered together.
 */
#include "database/ibase/ibase_logging_p.h"

namespace KdIBase {

Q_LOGGING_CATEGORY(lcIbase, "qt.sql.ibase")

} // namespace KdIBase
