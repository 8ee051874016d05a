#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.10 "Melodic range".
class R_CP60_10 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_10)

public:
    R_CP60_10();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // The highest and the lowest pitch of the counterpoint with the notes that sound them.
    struct Extremes
    {
        TPitch highest;
        QList<NoteAnalysis> highestNotes;
        TPitch lowest;
        QList<NoteAnalysis> lowestNotes;
    };
    static Extremes collectExtremes(const QList<NoteAnalysis> &notes);
};

} // namespace TCounterpoint
