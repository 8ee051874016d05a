#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

namespace TPartWriting {

// The status of a rule result to its name: 0 "na", 1 "pass", 2 "fail".
extern const QMap<int, QString> ruleStatusNames;

} // namespace TPartWriting
