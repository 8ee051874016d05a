#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.09 "Climax".
class R_CP60_09 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_09)

public:
    R_CP60_09();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString upperText;
    QString highestText;
    QString lowerText;
    QString highestOrLowestText;

private:
    // The climaxes of the line, in one pass over its events.
    struct Climaxes
    {
        NoteAnalysis cfClimax;
        TPitch highest;
        QList<NoteAnalysis> highestEvents;
        TPitch lowest;
        QList<NoteAnalysis> lowestEvents;
    };

    static Climaxes trackClimax(const QList<NoteAnalysis> &events);
    void markClimax(RuleResult &result, const NoteAnalysis &event) const;
    void markClimaxes(RuleResult &result, const QList<NoteAnalysis> &events) const;
};

} // namespace TCounterpoint
