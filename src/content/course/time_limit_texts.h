#pragma once

#include "core/int_text_list.h"

#include <QtCore/QString>

// Texts of course and test time limits, in the translation context "TCourse".

// The four timer alert types with their texts, in value order.
TIntTextList alertTypeTexts();
// "2 minutes, 30 seconds"; adjectival gives the singular forms that stand before a noun.
QString timeSpanText(int seconds, bool adjectival = false);
// The whole-task and per-entry limits in one line ("Unlimited" without either).
QString timeLimitsText(int wholeSeconds, int entriesSeconds);
QString timeRemainingText(int seconds);
