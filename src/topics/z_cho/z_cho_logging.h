#pragma once

#include <QtCore/QLoggingCategory>

// The chord topics' debug lines about the questions they make and the notes entered; off
// under the program's default rules.
Q_DECLARE_LOGGING_CATEGORY(lcZChoDrill)
