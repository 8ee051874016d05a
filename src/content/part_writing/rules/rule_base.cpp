/*
 * Supplies the rule base's defaults: a test that judges nothing unless a derived rule overrides
 * it, and a guarded translation helper.
 */
#include "content/part_writing/rules/rule_base.h"

#include "content/part_writing/model/score_map.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

namespace {

const int ruleBaseMetaType = qRegisterMetaType<RuleBase>("TPartWriting::RuleBase");

} // namespace

RuleBase::~RuleBase() = default;

RuleResult RuleBase::test(const ScoreMap &scoreMap) const
{
    Q_UNUSED(scoreMap);
    return RuleResult();
}

QString RuleBase::translated(const char *context, const char *sourceText)
{
    // The null test comes first because the second one reads through the pointer.
    if (!sourceText || !*sourceText)
        return QString();
    return QCoreApplication::translate(context, sourceText);
}

} // namespace TPartWriting
