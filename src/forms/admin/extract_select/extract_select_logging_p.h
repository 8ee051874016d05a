#pragma once

#include <QtCore/QLoggingCategory>

// The extract choice dialogs of library questions: the select form and the selection widget.
Q_DECLARE_LOGGING_CATEGORY(lcExtractSelectForm)
Q_DECLARE_LOGGING_CATEGORY(lcContentExtractedWidget)
