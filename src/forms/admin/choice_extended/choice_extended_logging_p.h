#pragma once

#include <QtCore/QLoggingCategory>

// The extended choice editor's debug traces.
Q_DECLARE_LOGGING_CATEGORY(lcContentChoiceExtended)
