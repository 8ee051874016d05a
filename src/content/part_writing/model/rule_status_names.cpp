#include "content/part_writing/model/rule_status_names.h"

namespace TPartWriting {

const QMap<int, QString> ruleStatusNames{
    {0, QStringLiteral("na")},
    {1, QStringLiteral("pass")},
    {2, QStringLiteral("fail")},
};

} // namespace TPartWriting
