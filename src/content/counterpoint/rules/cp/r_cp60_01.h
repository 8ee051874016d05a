#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.01 "Repeated consecutive pitches".
class R_CP60_01 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_01)

public:
    R_CP60_01();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::IntegerOption option1{QStringLiteral("1: Number of permitted repeats of a single pitch [default: 1]")};

private:
    // One failure for every repetition of the run beyond the permitted ones.
    void failRepeats(const Analysis &analysis, const QList<NoteAnalysis> &notes, qint64 start, qint64 length,
                     QList<RuleResult> &results) const;
};

} // namespace TCounterpoint
