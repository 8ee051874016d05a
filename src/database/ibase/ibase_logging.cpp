#include "database/ibase/ibase_logging.h"

namespace KdIBase {

Q_LOGGING_CATEGORY(lcIbase, "qt.sql.ibase")

} // namespace KdIBase
