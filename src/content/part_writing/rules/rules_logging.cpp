/*
 * Defines the logging category under whose name rule messages can be filtered.
 */
#include "content/part_writing/rules/rules_logging_p.h"

Q_LOGGING_CATEGORY(lcPartWritingRules, "kd.content.part_writing.rules")
