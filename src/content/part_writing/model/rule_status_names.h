#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

namespace TPartWriting {

// The status of a rule result to its name: 0 "na", 1 "pass", 2 "fail".
extern const QMap<int, QString> ruleStatusNames;
// The reverse: "na" 0, "pass" 1, "fail" 2.
extern const QMap<QString, int> ruleStatusCodes;

} // namespace TPartWriting
