/*
 * Keeps both directions of the status names as separate tables, so a new status has to be added to
 * each.
 */
#include "content/part_writing/model/rule_status_names.h"

namespace TPartWriting {

const QMap<int, QString> ruleStatusNames{
    {0, QStringLiteral("na")},
    {1, QStringLiteral("pass")},
    {2, QStringLiteral("fail")},
};

const QMap<QString, int> ruleStatusCodes{
    {QStringLiteral("na"), 0},
    {QStringLiteral("pass"), 1},
    {QStringLiteral("fail"), 2},
};

} // namespace TPartWriting
