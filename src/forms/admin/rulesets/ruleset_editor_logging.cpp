/*
 * Defines the logging category of the rule-set editors, with debug messages enabled by default.
 */
#include "forms/admin/rulesets/ruleset_editor_logging_p.h"

Q_LOGGING_CATEGORY(lcRulesetEditor, "kd.admin.part_writing_ruleset_editor", QtDebugMsg)
