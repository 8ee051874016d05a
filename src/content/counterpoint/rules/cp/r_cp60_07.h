/*
 * Declares the approach rule with its user settings and the values prepared for one run. Options 1
 * and 2 govern ordinary leaps, while option 4 and its suboptions govern pairs of leaps in the same
 * direction. The check method resolves the chosen labels into a RunTexts, which the private
 * helpers receive by reference, so the helpers keep no state in the rule.
 */
#pragma once

#include "content/counterpoint/helpers/note_triple.h"
#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.07 "Melodic leaps: Approach".
class R_CP60_07 : public RuleBase
{
    // Supplies tr() without deriving from QObject. The class name is the translation context, so
    // renaming the class detaches existing translations.
    Q_DECLARE_TR_FUNCTIONS(R_CP60_07)

public:
    R_CP60_07();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString triadDescription;

    // Own options, after the four standard ones. Options 1 and 2 read like those of CP60.06,
    // but each rule keeps its own settings.
    TPartWriting::ComboBoxOption option1{QStringLiteral(
            "1: Apply to leaps greater than                                 \n"
            "       2nd: 2nd \n"
            "       3rd: 3rd [default] \n"
            "       4th: 4th \n")};
    // The selected label is used both as text and as a size: approachText singles out "2nd", and
    // intervalSizeSteps converts the label to steps. New labels must suit both.
    TPartWriting::ComboBoxOption option2{QStringLiteral(
            "2: Max approach size (by contrary motion) for these leaps\t\t\t\t\t\t               \n"
            "       2nd: 2nd \n"
            "       3rd: 3rd [default] \n"
            "       4th: 4th \n")};
    TPartWriting::CheckBoxOption option3{QStringLiteral("3: Do not enforce if the leap meets the recovery rule [default: off]")};
    // Master switch for 4a to 4c. When it is off, leap pairs get the same tests as any other
    // triple.
    TPartWriting::CheckBoxOption option4{QStringLiteral("4: Regardless of the above settings, allow (in the same direction)... [default: on]")};
    TPartWriting::CheckBoxOption option4a{QStringLiteral("4a: 2 consecutive 3rds [default: on]")};
    TPartWriting::CheckBoxOption option4b{QStringLiteral("4b: 3rd followed by a 4th [default: on]")};
    TPartWriting::CheckBoxOption option4c{QStringLiteral("4c: 4th followed by a 3rd [default: on]")};
    // When this is off, a matched pair passes whatever precedes it, and the limit in 4di has no
    // effect.
    TPartWriting::CheckBoxOption option4d{QStringLiteral("4d: Which the counterpoint must approach by... [default: on]")};
    TPartWriting::ComboBoxOption option4di{QStringLiteral(
            "4di: Contrary motion up to a...\t\n"
            "       2nd: 2nd \n"
            "       3rd: 3rd [default] \n"
            "       4th: 4th \n")};

private:
    // Built afresh by each check call. The -1 values are only placeholders: all three sizes must
    // be set before checkTriple runs, since an approach limit of -1 would reject even a repeated
    // note of 0 steps.
    struct RunTexts
    {
        int threshold = -1;
        int maxApproach = -1;
        int maxTriadApproach = -1;
        QString description;
        QString triadText;
    };

    RuleResult checkTriple(const QList<NoteTriple> &triples, qsizetype index, const RunTexts &texts) const;
    bool matchesLeapPair(RuleResult &result, const TPartWriting::CheckBoxOption &option, const QString &firstLeap,
                         const QString &secondLeap, const NoteTriple &triple) const;
    void checkTriadApproach(RuleResult &result, const QList<NoteTriple> &triples, qsizetype index,
                            const RunTexts &texts) const;
};

} // namespace TCounterpoint
