#pragma once

#include "content/part_writing/rules/resolution_checks.h"
#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P23.04 "Neapolitan Resolutions".
class R_4P23_04 : public RuleBase
{
public:
    R_4P23_04();
    Q_DISABLE_COPY_MOVE(R_4P23_04)

    // Every Neapolitan sixth that moves to a chord with a table resolves as the table's
    // entries say, one selected voice an entry.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult checkChord(const ChordPosition &position) const;
    RuleResult checkTable(const QString &table, const ChordPosition &position) const;
    QList<RuleResult> checkEntries(const QStringList &entries, const ChordPosition &position) const;
    RuleResult checkEntry(const ResolutionSpec &entry, const ChordPosition &position) const;
    static TScaDeg degreeFromText(const QString &text);

    // The following chords in the order they are tried, each row with its one table text.
    const QList<ResolutionRow> resolutionRows;
};

} // namespace TPartWriting
