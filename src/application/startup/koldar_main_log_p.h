#pragma once

#include <QtCore/QLoggingCategory>

// The main window writes its forms, activities and sign-ins to this category.
Q_DECLARE_LOGGING_CATEGORY(lcKoldarMain)
