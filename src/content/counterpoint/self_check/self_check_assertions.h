#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <utility>

namespace TCounterpoint {

class Drill;

// One assertion about an analysed answer: the expected value the caller gives, and what
// the check found.
struct SelfCheckAssertion
{
    QJsonValue expected;
    bool passed = false;
    QString message;
};

using SelfCheck = std::function<void(const Drill &drill, SelfCheckAssertion &assertion)>;

// The 18 checks by key, in their fixed order, built on first use and kept for the run.
const QList<std::pair<QString, SelfCheck>> &selfCheckAssertions();
// The check of a key; an empty function for a key that is not in the table.
SelfCheck selfCheckFor(const QString &key);

} // namespace TCounterpoint
