#include "forms/admin/content_question/content_question_logging_p.h"

Q_LOGGING_CATEGORY(lcAdminContentQuestion, "kd.admin.content_question")

namespace {
// The category exists from start-up, so that filter rules see it before the editor is
// first opened.
[[maybe_unused]] const QLoggingCategory *const contentQuestionCategoryAtStartUp = &lcAdminContentQuestion();
} // namespace
