#include "forms/admin/content_choice/content_choice_logging_p.h"

Q_LOGGING_CATEGORY(lcAdminContentChoice, "kd.admin.content_choice", QtDebugMsg)

namespace {
// The category exists from start-up, so that filter rules see it before the editor is
// first opened.
[[maybe_unused]] const QLoggingCategory *const contentChoiceCategoryAtStartUp = &lcAdminContentChoice();
} // namespace
