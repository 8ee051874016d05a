#pragma once

#include <QtCore/QLoggingCategory>

// The setup wizard writes its page changes, sizes and Finish to this category.
Q_DECLARE_LOGGING_CATEGORY(lcSetupWizard)
