#pragma once

#include "../rules/four_part_check_scores.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// One-bar answers for the four-part drill, and rule settings that run every rule or solo the
// spelling, inversion, range and pitches-per-voice rules.

inline const QStringList kDrillCheckedRules{"4P01.01", "4P01.02", "4P02", "4P06.01"};

// I6 over its root, a soprano above its range, a leading note written Cb and an alto divided
// over a resting tenor: five failures, one per chord and two in the last.
inline const QStringList kFaultyVoices{"E6 C7 D6 C6", "C6 C6 Cb6 G5+E5", "G5 G5 G5 r", "C4 C4 G4 C4"};
inline const QList<int> kFaultyChords{2, 1, 13, 1};
// The same bar without the divided alto: the voices are complete.
inline const QStringList kCompleteFaultyVoices{"E6 C7 D6 C6", "C6 C6 Cb6 G5", "G5 G5 G5 E5", "C4 C4 G4 C4"};
inline const QStringList kCleanVoices{"E6 C6 D6 C6", "C6 G5 B5 G5", "G5 C5 G5 E5", "E4 E4 G4 C4"};
inline const QList<int> kCleanChords{2, 2, 13, 1};
// The clean bar's chords written with one fault only: tenor D4 and bass G3 fall to G3 and C3 in
// parallel fifths from V to I (the alto leaves the leading note for G4, the soprano rises to E5).
inline const QStringList kParallelFifthsVoices{"E6 E6 D6 E6", "C6 G5 B5 G5", "G5 C5 D5 G4", "E4 E4 G4 C4"};

// Writes the bars into an empty score, each bar's voices with a chord symbol of each number
// under its quarter, and lays it out.
inline void writeDrillAnswer(TNotationScore &score, const QList<QStringList> &voices, const QList<QList<int>> &chords)
{
    pwScoreSetUp(score, int(voices.size()), 2);
    for (int bar = 0; bar < voices.size(); ++bar) {
        for (int v = 0; v < voices.at(bar).size(); ++v)
            pwVoiceSet(score, v / 2, v % 2, bar, voices.at(bar).at(v));
        for (int beat = 0; beat < chords.value(bar).size(); ++beat)
            pwChordAdd(score, bar, beat * kQuarterTicks, chords.at(bar).at(beat));
    }
    pwLayOut(score);
}

inline void writeDrillAnswer(TNotationScore &score, const QStringList &voices, const QList<int> &chords)
{
    writeDrillAnswer(score, QList<QStringList>{voices}, QList<QList<int>>{chords});
}

// A rule-settings document that runs every rule with its defaults.
inline QByteArray allRulesJson()
{
    return QJsonDocument(QJsonObject{{"rule_settings", QJsonObject{}}}).toJson(QJsonDocument::Compact);
}

// A rule-settings document soloing the checked rules, with the given feedback and marking
// members.
inline QByteArray drillRulesJson(const QJsonObject &feedback = {}, const QJsonObject &marking = {})
{
    const QJsonObject document{
        {"rule_settings", QJsonObject{{"solo", QJsonArray::fromStringList(kDrillCheckedRules)}}},
        {"feedback", feedback},
        {"marking", marking},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}
