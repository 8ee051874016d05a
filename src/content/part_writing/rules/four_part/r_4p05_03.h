#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P05.03 "Tripling".
class R_4P05_03 : public ChordRule
{
public:
    R_4P05_03();
    Q_DISABLE_COPY_MOVE(R_4P05_03)

    // No root, third or fifth sounds three times or more, except a root the options allow.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow tripled root on major and minor triads [default: on]")};
    CheckBoxOption option1a{QStringLiteral("1a: Only on the final chord [default: off]")};
    CheckBoxOption option2{QStringLiteral("2: Allow tripled third or fifth (any chord, or inversion) [default: off]")};

    QString finalChordText;

private:
    RuleResult testMember(const ChordPosition &position, const QList<TNotationNote *> &notes, const QString &label,
                          bool allowed) const;
};

} // namespace TPartWriting
