/*
 * Declares the logging category so that several source files can use it.
 */
#pragma once

#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcZJazChoSymDrill)
