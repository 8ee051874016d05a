#pragma once

#include "content/part_writing/rules/four_part/hidden_interval_choices.h"
#include "content/part_writing/rules/four_part/voice_pair_rule.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P12.01 "Hidden 5ths".
class R_4P12_01 : public VoicePairRule
{
public:
    R_4P12_01();
    Q_DISABLE_COPY_MOVE(R_4P12_01)

    // Two voices reach a perfect fifth (or twelfth) by similar motion from another interval;
    // the options say when that is allowed, and the failure's definition which one applied.
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const override;
    // Appends the labels of the options it consults to the explanation.
    bool hiddenFifthAllowed(const NotePair &pair, const ChordPosition &position, QString &explanation) const;
    static bool outerPartsAllow(const NotePair &pair, const ComboBoxOption &combo, QString &explanation);
    static bool oneInnerPartAllows(const NotePair &pair, const ComboBoxOption &combo, QString &explanation);
    static bool innerPartsAllow(const NotePair &pair, const ComboBoxOption &combo, QString &explanation);

    CheckBoxOption option1{QStringLiteral("1: Hidden fifths are allowed within an excerpt when [default: on]")};
    ComboBoxOption option1a{bothOuterPartsChoices(QStringLiteral("1a"))};
    ComboBoxOption option1b{QStringLiteral(
        "1b: they include only one inner part...\n"
        "       i: and the upper part resolves by step\n"
        "       ii: and the upper or lower part resolves by step\n"
        "       iii: and the exposed part resolves by step\n"
        "       iv: always [default]\n"
        "       v: never\n")};
    ComboBoxOption option1c{twoInnerPartsChoices(QStringLiteral("1c"))};
    CheckBoxOption option2{QStringLiteral("2: Hidden fifths are allowed in the final cadence when [default: on]")};
    ComboBoxOption option2a{bothOuterPartsChoices(QStringLiteral("2a"))};
    ComboBoxOption option2b{QStringLiteral(
        "2b: they include only one inner part...\n"
        "       i: and the upper part resolves by step\n"
        "       ii: and the upper or lower part resolves by step\n"
        "       iii: and the exposed part resolves by step\n"
        "       iv: always [default]\n"
        "       v: never\n")};
    ComboBoxOption option2c{twoInnerPartsChoices(QStringLiteral("2c"))};
};

} // namespace TPartWriting
