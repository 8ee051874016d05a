/*
 * Declares the set that owns the four-part rules by value and also lists them through base-class
 * pointers. Code that needs one particular rule uses its named member, while code that treats them
 * alike walks the list; both reach the same objects. The set is itself an option, so an owner can
 * reset, load or save it in one call, and the call is passed down to the options of each rule.
 */
#pragma once

#include "content/part_writing/rules/options/option_interface.h"
#include "content/part_writing/rules/four_part/r_4p01_01.h"
#include "content/part_writing/rules/four_part/r_4p01_02.h"
#include "content/part_writing/rules/four_part/r_4p02.h"
#include "content/part_writing/rules/four_part/r_4p03_01.h"
#include "content/part_writing/rules/four_part/r_4p03_02.h"
#include "content/part_writing/rules/four_part/r_4p03_03.h"
#include "content/part_writing/rules/four_part/r_4p04_01.h"
#include "content/part_writing/rules/four_part/r_4p04_02.h"
#include "content/part_writing/rules/four_part/r_4p04_03.h"
#include "content/part_writing/rules/four_part/r_4p04_04.h"
#include "content/part_writing/rules/four_part/r_4p04_05.h"
#include "content/part_writing/rules/four_part/r_4p05_01.h"
#include "content/part_writing/rules/four_part/r_4p05_02.h"
#include "content/part_writing/rules/four_part/r_4p05_03.h"
#include "content/part_writing/rules/four_part/r_4p05_04.h"
#include "content/part_writing/rules/four_part/r_4p05_05.h"
#include "content/part_writing/rules/four_part/r_4p06_01.h"
#include "content/part_writing/rules/four_part/r_4p10_01.h"
#include "content/part_writing/rules/four_part/r_4p11_01.h"
#include "content/part_writing/rules/four_part/r_4p12_01.h"
#include "content/part_writing/rules/four_part/r_4p13_01.h"
#include "content/part_writing/rules/four_part/r_4p14_01.h"
#include "content/part_writing/rules/four_part/r_4p15_01.h"
#include "content/part_writing/rules/four_part/r_4p16_01.h"
#include "content/part_writing/rules/four_part/r_4p17_01.h"
#include "content/part_writing/rules/four_part/r_4p17_02.h"
#include "content/part_writing/rules/four_part/r_4p17_03.h"
#include "content/part_writing/rules/four_part/r_4p18_01.h"
#include "content/part_writing/rules/four_part/r_4p18_02.h"
#include "content/part_writing/rules/four_part/r_4p19_01.h"
#include "content/part_writing/rules/four_part/r_4p20_01.h"
#include "content/part_writing/rules/four_part/r_4p21_01.h"
#include "content/part_writing/rules/four_part/r_4p22_01.h"
#include "content/part_writing/rules/four_part/r_4p23_01.h"
#include "content/part_writing/rules/four_part/r_4p23_02.h"
#include "content/part_writing/rules/four_part/r_4p23_03.h"
#include "content/part_writing/rules/four_part/r_4p23_04.h"
#include "content/part_writing/rules/four_part/r_4p40_04.h"
#include "content/part_writing/rules/four_part/r_4p40_06.h"
#include "content/part_writing/rules/four_part/r_4p40_08.h"

#include <QtCore/QList>

namespace TPartWriting {

// Naming the class is enough here, since the list below holds only pointers to it.
class RuleBase;

// The 40 four-part rules in their fixed order, stored under "rule_settings": one object per
// rule id holding the rule's option values. The analysis runs the rules in this order.
struct RuleSet : public OptionInterface
{
    // Fills the list with the addresses of this object's own members, so the list is complete from
    // construction on and, being const, stays as it is.
    RuleSet();
    // A copied list would still point at the rules of the source object. Declaring these two as
    // deleted also keeps the compiler from supplying moves, so a set stays where it was built.
    RuleSet(const RuleSet &) = delete;
    RuleSet &operator=(const RuleSet &) = delete;

    // The name under which the set's object is stored in the JSON object handed to fromJson() and
    // toJson().
    QString key() const override;
    // Every option of every rule back to its default.
    void reset() override;
    // Rules and option keys the set does not know are ignored.
    void fromJson(const QJsonObject &object) override;
    // One member per rule, also when the rule has nothing to write.
    void toJson(QJsonObject &object) const override;

    // The rules are declared before the list, so they are constructed before their addresses are
    // converted to base pointers, and they are destroyed after it. A rule added here also needs
    // its entry in the constructor's list: without one, reset(), fromJson() and toJson() pass it
    // by.
    R_4P01_01 r4P01_01;
    R_4P01_02 r4P01_02;
    R_4P02 r4P02;
    R_4P03_01 r4P03_01;
    R_4P03_02 r4P03_02;
    R_4P03_03 r4P03_03;
    R_4P04_01 r4P04_01;
    R_4P04_02 r4P04_02;
    R_4P04_03 r4P04_03;
    R_4P04_04 r4P04_04;
    R_4P04_05 r4P04_05;
    R_4P05_01 r4P05_01;
    R_4P05_02 r4P05_02;
    R_4P05_03 r4P05_03;
    R_4P05_04 r4P05_04;
    R_4P05_05 r4P05_05;
    R_4P06_01 r4P06_01;
    R_4P10_01 r4P10_01;
    R_4P11_01 r4P11_01;
    R_4P12_01 r4P12_01;
    R_4P13_01 r4P13_01;
    R_4P14_01 r4P14_01;
    R_4P15_01 r4P15_01;
    R_4P16_01 r4P16_01;
    R_4P17_01 r4P17_01;
    R_4P17_02 r4P17_02;
    R_4P17_03 r4P17_03;
    R_4P18_01 r4P18_01;
    R_4P18_02 r4P18_02;
    R_4P19_01 r4P19_01;
    R_4P20_01 r4P20_01;
    R_4P21_01 r4P21_01;
    R_4P22_01 r4P22_01;
    R_4P23_01 r4P23_01;
    R_4P23_02 r4P23_02;
    R_4P23_03 r4P23_03;
    R_4P23_04 r4P23_04;
    R_4P40_04 r4P40_04;
    R_4P40_06 r4P40_06;
    R_4P40_08 r4P40_08;
    // The rules above in this order; not owned.
    const QList<RuleBase *> rules;
};

} // namespace TPartWriting
