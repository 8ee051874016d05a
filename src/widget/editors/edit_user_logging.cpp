#include "widget/editors/edit_user_logging_p.h"

Q_LOGGING_CATEGORY(lcEditUser, "kd.widget.edit_user", QtDebugMsg)

namespace {
// The category exists from start-up, so that filter rules installed before the form is
// first shown already see it.
[[maybe_unused]] const QLoggingCategory &createdAtStartUp = lcEditUser();
} // namespace
