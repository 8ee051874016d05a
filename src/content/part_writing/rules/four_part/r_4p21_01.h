#pragma once

#include "content/part_writing/rules/four_part/hidden_interval_choices.h"
#include "content/part_writing/rules/four_part/voice_pair_rule.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P21.01 "Hidden 8ves".
class R_4P21_01 : public VoicePairRule
{
public:
    R_4P21_01();
    Q_DISABLE_COPY_MOVE(R_4P21_01)

    // Two voices that reach a perfect octave or double octave by similar motion from another
    // interval; the options say when that is allowed within a phrase and at the cadence.
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const override;
    bool isAllowed(const NotePair &pair, const ChordPosition &position) const;
    // The choice of the pair's kind among the three of a group.
    static bool kindAllows(const NotePair &pair, const ComboBoxOption &outer, const ComboBoxOption &oneInner,
                           const ComboBoxOption &twoInner);
    // Both groups, each with its label and, when on, its three choices and their values.
    QString detailText() const;

    CheckBoxOption option1{QStringLiteral("1: They are allowed within a phrase when: [default: on]")};
    ComboBoxOption option1a{bothOuterPartsChoices(QStringLiteral("1a"))};
    ComboBoxOption option1b{QStringLiteral(
        "1b: they include only one inner part..\n"
        "       i: and the upper part resolves by step\n"
        "       ii: and the upper or lower part resolves by step\n"
        "       iii:and the exposed part resolves by step\n"
        "       iv: always [default]\n"
        "       v: never\n")};
    ComboBoxOption option1c{twoInnerPartsChoices(QStringLiteral("1c"))};
    CheckBoxOption option2{QStringLiteral("2: They are allowed at a cadence when: [default: on]")};
    ComboBoxOption option2a{bothOuterPartsChoices(QStringLiteral("2a"))};
    ComboBoxOption option2b{QStringLiteral(
        "2b: they include only one inner part..\n"
        "       i: and the upper part resolves by step\n"
        "       ii: and the upper or lower part resolves by step\n"
        "       iii:and the exposed part resolves by step\n"
        "       iv: always [default]\n"
        "       v: never\n")};
    ComboBoxOption option2c{twoInnerPartsChoices(QStringLiteral("2c"))};
};

} // namespace TPartWriting
