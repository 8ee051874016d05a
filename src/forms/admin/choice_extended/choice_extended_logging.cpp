/*
 * Holds the single definition behind the category its header declares.
 */
#include "forms/admin/choice_extended/choice_extended_logging_p.h"

Q_LOGGING_CATEGORY(lcContentChoiceExtended, "kd.admin.content_choice")
