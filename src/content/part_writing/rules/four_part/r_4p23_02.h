#pragma once

#include "content/part_writing/rules/resolution_checks.h"
#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P23.02 "Fr6 Resolutions".
class R_4P23_02 : public RuleBase
{
public:
    R_4P23_02();
    Q_DISABLE_COPY_MOVE(R_4P23_02)

    // Every augmented-sixth chord of its kind that moves to a chord of its table resolves as the
    // table's lines say.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult checkChord(const ChordPosition &position) const;
    RuleResult checkDegree(const ResolutionSpec &line, const ChordPosition &position) const;
    static TScaDeg degreeFromText(const QString &text);

    // The resolution table, rows in the order they are tried.
    const QList<ResolutionRow> resolutionRows;
};

} // namespace TPartWriting
