#pragma once

#include <QtCore/QLoggingCategory>

// The cloud connection: its driver, its transport and the protocol documents.
Q_DECLARE_LOGGING_CATEGORY(lcIbaseClient)
