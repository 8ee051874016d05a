#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/json_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;
class NoteInterval;

// Rule 4P03.02 "Spacing".
class R_4P03_02 : public ChordRule
{
public:
    R_4P03_02();
    Q_DISABLE_COPY_MOVE(R_4P03_02)

    // The widest gap of a chord lies between tenor and bass, as the option measures it.
    RuleResult testChord(const ChordPosition &position) const override;
    QList<RuleResult> testPairs(const ChordPosition &position) const;
    RuleResult testPair(const Note &upper, const Note &lower, const NoteInterval &tenorBass,
                        const ChordPosition &position) const;

    // Stored under rule_settings["4P03.02"]["1"], and only when it is not "a".
    JsonOption root{"4P03.02", QJsonValue(), nullptr};
    ComboOption option1{"1", "Largest interval in a single chord",
        {{"a", "Between any voices"},
         {"b", "Between bass - tenor"},
         {"c", "Soprano/Alto & Alto/Tenor can exceed Tenor/Bass by 1 step"}},
        QJsonValue(QStringLiteral("a")), &root};
};

} // namespace TPartWriting
