/*
 * Defines the logging categories that the extract choice dialogs write to.
 */
#include "forms/admin/extract_select/extract_select_logging_p.h"

Q_LOGGING_CATEGORY(lcExtractSelectForm, "kd.admin.extract_select_form")
Q_LOGGING_CATEGORY(lcContentExtractedWidget, "kd.widget.content_extracted_widget")
