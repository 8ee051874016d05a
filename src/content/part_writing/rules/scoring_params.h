#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>

namespace TPartWriting::Scoring {

// The marking scheme of a four-part analysis, as the marking reads it.
struct Params
{
    // Marks a chord can lose at most for chord spelling and for voice leading.
    std::array<double, 4> spellingMax{2, 2, 2, 1};
    std::array<double, 4> voiceLeadingMax{4, 3, 2, 1};
    // Points one failure deducts when the point-deduction map has no entry for the rule.
    double spellingDeduction = 1.0;
    double voiceLeadingDeduction = 1.0;
    // 1-based chord numbers; no option fills them.
    QList<int> chordNumbers;
    bool assignZeroVoiceLeading = false;
    int assignZeroVoiceLeadingErrors = 0;
    // Rule ids left out of the marking.
    QStringList excludedRules;
    // Points per failure by rule id.
    QMap<QString, QVariant> pointDeductionMap;
    int markingCount = 1;
};

// The points one failure of the rule deducts: 0 for an excluded rule, else its map entry,
// else the chord-spelling or voice-leading deduction.
double pointDeduction(const Params &params, const QString &ruleId, bool isSpellingRule);

} // namespace TPartWriting::Scoring

// a as a percentage of b (no guard against b = 0).
double percentOf(double a, double b);
