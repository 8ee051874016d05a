#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The vocabulary of the counterpoint question type and rule settings: member names of the
// question type's JSON, species and voice names, rule-settings keys and the interval-size
// names of the leap rules. One instance each for the whole program.
namespace TCounterpoint {

// Members of the "counterpoint" object inside "question_type".
extern const QString KEY_COUNTERPOINT;
extern const QString KEY_SPECIES;
// Species names, the values of "species"; "first" is the default.
extern const QString SPECIES_FIRST;
extern const QString SPECIES_SECOND;
extern const QString SPECIES_THIRD;
extern const QString SPECIES_FOURTH;
extern const QString SPECIES_FIFTH;
extern const QString KEY_CP_VOICE;
// Voice names, the values of "cp_voice" and "voice"; "upper" is the default.
extern const QString VOICE_UPPER;
extern const QString VOICE_LOWER;
extern const QString KEY_EDITABLE;
// Members of each position object of "editable".
extern const QString KEY_VOICE;
extern const QString KEY_BAR;
extern const QString KEY_BEAT;
// Interval sizes of the leap rules.
extern const QString INTERVAL_2ND;
extern const QString INTERVAL_3RD;
extern const QString INTERVAL_4TH;
extern const QString INTERVAL_UNKNOWN;
// Each name with its diatonic step count: ("2nd", 1), ("3rd", 2), ("4th", 3).
extern const QList<QPair<QString, int>> intervalSizeNames;
// Rule-settings keys.
extern const QString KEY_RULESET_VERSION;
extern const QString KEY_RULE_SETTINGS;
extern const QString KEY_SOLO;
extern const QString KEY_DB_NUM;
extern const QString KEY_DB_NAME;
extern const QString KEY_DB_DESC;
extern const QString KEY_SPECIES_RULE_SETTINGS;
extern const QString KEY_RULE_SETTINGS_SECOND_SPECIES;
extern const QString KEY_RULE_SETTINGS_THIRD_SPECIES;
extern const QString KEY_RULE_SETTINGS_FOURTH_SPECIES;
extern const QString KEY_RULE_SETTINGS_FIFTH_SPECIES;

// The step count of the first entry with that exact name; -1 when none.
int intervalSizeSteps(const QString &name);
// The name of the first entry with that step count; "unknown" when none.
QString intervalSizeName(int steps);

} // namespace TCounterpoint
