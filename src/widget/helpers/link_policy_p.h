#pragma once

#include "widget/helpers/link_policy.h"

#include <QtCore/QString>

// Rich text that the program did not write itself may name local files as images or
// backgrounds. This blanks every such reference except to the program's own resources
// (":/", "qrc:") and inline data ("data:"), so that showing the text reads no files.
QString withoutLocalResources(const QString &html);
