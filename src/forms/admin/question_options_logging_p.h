#pragma once

#include <QtCore/QLoggingCategory>

// The option dialogs of library questions: the extract options and the transposition
// list and selector.
Q_DECLARE_LOGGING_CATEGORY(lcQuestionExtractOptions)
Q_DECLARE_LOGGING_CATEGORY(lcTransposeOptionsList)
Q_DECLARE_LOGGING_CATEGORY(lcTransposeOptionSelect)
