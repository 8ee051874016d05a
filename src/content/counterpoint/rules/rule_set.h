#pragma once

#include "content/counterpoint/rules/feedback_options.h"
#include "content/counterpoint/rules/rule_base.h"
#include "content/counterpoint/rules/rule_result.h"
#include "content/counterpoint/rules/cp/r_cp01_01.h"
#include "content/counterpoint/rules/cp/r_cp01_02.h"
#include "content/counterpoint/rules/cp/r_cp10_01.h"
#include "content/counterpoint/rules/cp/r_cp10_02.h"
#include "content/counterpoint/rules/cp/r_cp10_03.h"
#include "content/counterpoint/rules/cp/r_cp20_01.h"
#include "content/counterpoint/rules/cp/r_cp20_02.h"
#include "content/counterpoint/rules/cp/r_cp20_03.h"
#include "content/counterpoint/rules/cp/r_cp20_04.h"
#include "content/counterpoint/rules/cp/r_cp30_01.h"
#include "content/counterpoint/rules/cp/r_cp30_02.h"
#include "content/counterpoint/rules/cp/r_cp30_03.h"
#include "content/counterpoint/rules/cp/r_cp30_04.h"
#include "content/counterpoint/rules/cp/r_cp40_01.h"
#include "content/counterpoint/rules/cp/r_cp40_02.h"
#include "content/counterpoint/rules/cp/r_cp40_03.h"
#include "content/counterpoint/rules/cp/r_cp40_04.h"
#include "content/counterpoint/rules/cp/r_cp40_05.h"
#include "content/counterpoint/rules/cp/r_cp40_06.h"
#include "content/counterpoint/rules/cp/r_cp40_07.h"
#include "content/counterpoint/rules/cp/r_cp40_08.h"
#include "content/counterpoint/rules/cp/r_cp40_09.h"
#include "content/counterpoint/rules/cp/r_cp40_10.h"
#include "content/counterpoint/rules/cp/r_cp50_01.h"
#include "content/counterpoint/rules/cp/r_cp50_02.h"
#include "content/counterpoint/rules/cp/r_cp50_03.h"
#include "content/counterpoint/rules/cp/r_cp60_01.h"
#include "content/counterpoint/rules/cp/r_cp60_02.h"
#include "content/counterpoint/rules/cp/r_cp60_03.h"
#include "content/counterpoint/rules/cp/r_cp60_04.h"
#include "content/counterpoint/rules/cp/r_cp60_05.h"
#include "content/counterpoint/rules/cp/r_cp60_06.h"
#include "content/counterpoint/rules/cp/r_cp60_07.h"
#include "content/counterpoint/rules/cp/r_cp60_08.h"
#include "content/counterpoint/rules/cp/r_cp60_09.h"
#include "content/counterpoint/rules/cp/r_cp60_10.h"
#include "content/counterpoint/rules/cp/r_cp60_11.h"
#include "content/counterpoint/rules/cp/r_cp60_12.h"
#include "content/counterpoint/rules/cp/r_cp60_13.h"
#include "content/counterpoint/rules/cp/r_cp60_15.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TCounterpoint {

class Analysis;

// The 40 counterpoint rules in their fixed order (the order of checking and of numbering
// the results), with the feedback switches and the marks per note, read from and written
// to one object of the rule settings. Not copyable: the lists point into the object.
class RuleSet : public TPartWriting::OptionInterface
{
public:
    RuleSet();
    RuleSet(const RuleSet &) = delete;
    RuleSet &operator=(const RuleSet &) = delete;

    QString key() const override;
    // Empties solo and resets every option, the rules' included.
    void reset() override;
    // Reads json["rule_settings"], or json itself when that key is missing; "solo" leaves
    // only the rules it names enabled.
    void fromJson(const QJsonObject &json) override;
    // Writes the set's settings under its key.
    void toJson(QJsonObject &object) const override;

    // Runs every enabled rule in order and numbers the results over the whole run.
    void check(const Analysis &analysis);
    void clearResults();
    QList<RuleBase *> rulesInGroup(int group) const;
    // The rule with that id, or null.
    RuleBase *rule(const QString &ruleKey) const;

    R_CP01_01 r01_01;
    R_CP01_02 r01_02;
    R_CP10_01 r10_01;
    R_CP10_02 r10_02;
    R_CP10_03 r10_03;
    R_CP20_01 r20_01;
    R_CP20_02 r20_02;
    R_CP20_03 r20_03;
    R_CP20_04 r20_04;
    R_CP30_01 r30_01;
    R_CP30_02 r30_02;
    R_CP30_03 r30_03;
    R_CP30_04 r30_04;
    R_CP40_01 r40_01;
    R_CP40_02 r40_02;
    R_CP40_03 r40_03;
    R_CP40_04 r40_04;
    R_CP40_05 r40_05;
    R_CP40_06 r40_06;
    R_CP40_07 r40_07;
    R_CP40_08 r40_08;
    R_CP40_09 r40_09;
    R_CP40_10 r40_10;
    R_CP50_01 r50_01;
    R_CP50_02 r50_02;
    R_CP50_03 r50_03;
    R_CP60_01 r60_01;
    R_CP60_02 r60_02;
    R_CP60_03 r60_03;
    R_CP60_04 r60_04;
    R_CP60_05 r60_05;
    R_CP60_06 r60_06;
    R_CP60_07 r60_07;
    R_CP60_08 r60_08;
    R_CP60_09 r60_09;
    R_CP60_10 r60_10;
    R_CP60_11 r60_11;
    R_CP60_12 r60_12;
    R_CP60_13 r60_13;
    R_CP60_15 r60_15;
    const QList<RuleBase *> rules;
    TPartWriting::IntegerOption version;
    TPartWriting::IntegerOption maxMarksPerNote{QStringLiteral("max_marks_per_note: Maximum Marks [default: 5]")};
    FeedbackOptions feedback;
    const QList<TPartWriting::OptionInterface *> options;
    QList<RuleResult> results;
    QStringList solo;
    QString jsonKey;
    QString name;
    int dbNum = -1;
    QString dbName;
    QString dbDesc;
};

} // namespace TCounterpoint
