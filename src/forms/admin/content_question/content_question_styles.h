#pragma once

#include <QtCore/QString>

// The value of the style property that the question editor gives its instruction editors,
// so that the skin draws them as the drills show instructions: "topicInstructions".
extern const QString topicInstructionsStyle;
