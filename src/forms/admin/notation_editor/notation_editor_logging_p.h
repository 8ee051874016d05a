#pragma once

#include <QtCore/QLoggingCategory>

// The notation editor page's debug traces.
Q_DECLARE_LOGGING_CATEGORY(lcNotationEditorUser)
