#include "forms/admin/question_options_logging_p.h"

Q_LOGGING_CATEGORY(lcQuestionExtractOptions, "kd.admin.question_extract_options", QtDebugMsg)
Q_LOGGING_CATEGORY(lcTransposeOptionsList, "kd.admin.transpose_options_list", QtDebugMsg)
Q_LOGGING_CATEGORY(lcTransposeOptionSelect, "kd.admin.transpose_option_select", QtDebugMsg)

namespace {
// The categories exist from start-up, so that filter rules see them before the dialogs
// are first opened.
[[maybe_unused]] const QLoggingCategory *const createdAtStartUp[] = {&lcQuestionExtractOptions(), &lcTransposeOptionsList(),
                                                    &lcTransposeOptionSelect()};
} // namespace
