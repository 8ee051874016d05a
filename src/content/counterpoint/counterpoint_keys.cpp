/*
 * Defines the shared key and name strings and the lookups between interval-size names and step
 * counts. Both lookups scan one table, intervalSizeNames, so a size added there is known in both
 * directions. The header's extern declarations give these const objects external linkage, so its
 * include must stay.
 */
#include "content/counterpoint/counterpoint_keys.h"

namespace TCounterpoint {

namespace {

// Appends the names in ascending order, each with its step count, one less than the number in the
// name: a 2nd is 1 step.
QList<QPair<QString, int>> sizeNames(const QString &second, const QString &third, const QString &fourth)
{
    QList<QPair<QString, int>> names;
    names.reserve(3);
    names.append({second, 1});
    names.append({third, 2});
    names.append({fourth, 3});
    return names;
}

} // namespace

const QString KEY_COUNTERPOINT = QStringLiteral("counterpoint");
const QString KEY_SPECIES = QStringLiteral("species");
const QString SPECIES_FIRST = QStringLiteral("first");
const QString SPECIES_SECOND = QStringLiteral("second");
const QString SPECIES_THIRD = QStringLiteral("third");
const QString SPECIES_FOURTH = QStringLiteral("fourth");
const QString SPECIES_FIFTH = QStringLiteral("fifth");
const QString KEY_CP_VOICE = QStringLiteral("cp_voice");
const QString VOICE_UPPER = QStringLiteral("upper");
const QString VOICE_LOWER = QStringLiteral("lower");
const QString KEY_EDITABLE = QStringLiteral("editable");
const QString KEY_VOICE = QStringLiteral("voice");
const QString KEY_BAR = QStringLiteral("bar");
const QString KEY_BEAT = QStringLiteral("beat");
const QString INTERVAL_2ND = QStringLiteral("2nd");
const QString INTERVAL_3RD = QStringLiteral("3rd");
const QString INTERVAL_4TH = QStringLiteral("4th");
const QString INTERVAL_UNKNOWN = QStringLiteral("unknown");
// Must stay below the three INTERVAL_ names: objects in one source file are initialised in the
// order of their definitions, and sizeNames copies the strings at that moment.
const QList<QPair<QString, int>> intervalSizeNames = sizeNames(INTERVAL_2ND, INTERVAL_3RD, INTERVAL_4TH);
const QString KEY_RULESET_VERSION = QStringLiteral("_counterpoint_ruleset_version");
const QString KEY_RULE_SETTINGS = QStringLiteral("rule_settings");
const QString KEY_SOLO = QStringLiteral("solo");
const QString KEY_DB_NUM = QStringLiteral("db_num");
const QString KEY_DB_NAME = QStringLiteral("db_name");
const QString KEY_DB_DESC = QStringLiteral("db_desc");
const QString KEY_SPECIES_RULE_SETTINGS = QStringLiteral("species_rule_settings");
const QString KEY_RULE_SETTINGS_SECOND_SPECIES = QStringLiteral("rule_settings_second_species");
const QString KEY_RULE_SETTINGS_THIRD_SPECIES = QStringLiteral("rule_settings_third_species");
const QString KEY_RULE_SETTINGS_FOURTH_SPECIES = QStringLiteral("rule_settings_fourth_species");
const QString KEY_RULE_SETTINGS_FIFTH_SPECIES = QStringLiteral("rule_settings_fifth_species");

// For example, 2 gives "3rd", while 0, 4 and negative counts fall through to "unknown".
QString intervalSizeName(int steps)
{
    for (const auto &entry : intervalSizeNames) {
        if (entry.second == steps)
            return entry.first;
    }
    return INTERVAL_UNKNOWN;
}

// The comparison is exact and case-sensitive: "4th" gives 3, but "4TH" gives -1. So does
// "unknown", which has no entry in the table.
int intervalSizeSteps(const QString &name)
{
    for (const auto &entry : intervalSizeNames) {
        if (entry.first == name)
            return entry.second;
    }
    return -1;
}

} // namespace TCounterpoint
