#pragma once

#include "content/counterpoint/helpers/note_triple.h"
#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.06 "Melodic leaps: Recovery".
class R_CP60_06 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_06)

public:
    // A check box whose option line also names the two leaps of a triad after a "|":
    // "4a: 2 consecutive 3rds [default: on]|3rd,3rd". Stored like any check box.
    struct ExtCheckBoxOption : public TPartWriting::CheckBoxOption
    {
        explicit ExtCheckBoxOption(const QString &optionText);

        QString extension;
        QString firstLeap;
        int firstLeapSteps = -1;
        QString secondLeap;
        int secondLeapSteps = -1;
    };

    R_CP60_06();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString triadDescription;

    // Own options, after the four standard ones.
    TPartWriting::ComboBoxOption option1{QStringLiteral(
            "1: Apply to leaps greater than                                 \n"
            "       2nd: 2nd \n"
            "       3rd: 3rd [default] \n"
            "       4th: 4th \n")};
    TPartWriting::ComboBoxOption option2m{QStringLiteral(
            "2m: Allowed recovery motion\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
            "       contrary: contrary [default]\n"
            "       any: either contrary or not contrary \n")};
    TPartWriting::ComboBoxOption option2{QStringLiteral(
            "2: Max recovery size (by contrary motion) for these leaps\t\t\t\t\t\t               \n"
            "       2nd: 2nd [default]\n"
            "       3rd: 3rd \n"
            "       4th: 4th \n")};
    TPartWriting::CheckBoxOption option4{QStringLiteral("4: Regardless of the above settings, allow (in the same direction)... [default: on]")};
    ExtCheckBoxOption option4a{QStringLiteral("4a: 2 consecutive 3rds [default: on]|3rd,3rd")};
    ExtCheckBoxOption option4b{QStringLiteral("4b: 3rd followed by a 4th [default: on]|3rd,4th")};
    ExtCheckBoxOption option4c{QStringLiteral("4c: 4th followed by a 3rd [default: on]|4th,3rd")};
    TPartWriting::CheckBoxOption option4d{QStringLiteral("4d: Which the counterpoint must recover by... [default: on]")};
    TPartWriting::ComboBoxOption option4dm{QStringLiteral(
            "4dm: Allowed recovery motion\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
            "       contrary: contrary [default]\n"
            "       any: either contrary or not contrary \n")};
    TPartWriting::ComboBoxOption option4di{QStringLiteral(
            "4di: Contrary motion up to a...\t\n"
            "       2nd: 2nd [default] \n"
            "       3rd: 3rd \n"
            "       4th: 4th \n")};

private:
    // What one run works out from the options before it visits the triples.
    struct RunTexts
    {
        int threshold = -1;
        int maxRecovery = -1;
        int maxTriadRecovery = -1;
        QString description;
        QString triadText;
        // "Check <key>" of the three leap patterns, in their order.
        QString patternChecks[3];
    };

    // The step of triple index; a triad's step also covers the next triple and moves the
    // index on past it.
    RuleResult checkTriple(const QList<NoteTriple> &triples, qsizetype &index, const RunTexts &texts) const;
    bool matchesLeapPair(RuleResult &result, const ExtCheckBoxOption &option, const QString &checkText,
                         const NoteTriple &triple) const;
    void checkTriadRecovery(RuleResult &result, const QList<NoteTriple> &triples, qsizetype &index,
                            const RunTexts &texts) const;
};

} // namespace TCounterpoint
