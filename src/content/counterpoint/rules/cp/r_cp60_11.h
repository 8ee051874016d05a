#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.11 "Melodic stagnation".
class R_CP60_11 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_11)

public:
    // One mark per note from the counterpoint note to the cantus-firmus note under it, all
    // with the same text, in list order.
    QList<TNotationFeedbackItem> noteMarks(const QList<NoteAnalysis> &notes, const QString &text) const;
    // Appends the marks of noteMarks for the note and the notes its ties carry on to
    // (Analysis::tiedNotesFrom), with an empty text.
    void appendTiedMarks(QList<TNotationFeedbackItem> &marks, const Analysis &analysis, const NoteAnalysis &note) const;

    R_CP60_11();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::IntegerOption option1{QStringLiteral("1: Max repeats [default: 2]")};
    TPartWriting::IntegerOption option2{QStringLiteral("2: Every x [default: 6]")};
};

} // namespace TCounterpoint
