#pragma once

#include <QtCore/QString>

// The value of the style property that the question editor gives its instruction editors:
// "topicInstructions".
extern const QString topicInstructionsStyle;
