/*
 * Reads and writes the engine's settings as one JSON object by passing that object to each of the
 * four options in turn, and merges edited per-rule members into a rule-settings object. Writing
 * and loading walk the same list, so both follow one order.
 */
#include "content/part_writing/rules/blob.h"

namespace TPartWriting {

// The list holds addresses of this object's own members; in a copy it would still point into the
// source object.
Blob::Blob()
    : version(QStringLiteral("%1: blob version [default: %2]").arg(QStringLiteral("_part_writing_blob_version")).arg(1))
    , options{&version, &marking, &ruleSet, &feedback}
{
}

QJsonObject Blob::document() const
{
    QJsonObject object;
    for (const OptionInterface *option : options)
        option->toJson(object);
    return object;
}

void Blob::load(const QJsonObject &object)
{
    // Resetting comes first, so that a member absent from the object cannot leave a value of the
    // previous document in place.
    for (OptionInterface *option : options)
        option->reset();
    for (OptionInterface *option : options)
        option->fromJson(object);
    settingsMap = object.toVariantMap();
}

void mergeRuleSettings(const QMap<QString, QVariantMap> &ruleEntries, QJsonObject &ruleSettings)
{
    for (auto rule = ruleEntries.cbegin(); rule != ruleEntries.cend(); ++rule) {
        // A rule without an entry yields an empty object here and so gains one; members that the
        // changes do not name are kept.
        QJsonObject entry = ruleSettings.value(rule.key()).toObject();
        const QJsonObject changes = QJsonObject::fromVariantMap(rule.value());
        for (auto member = changes.constBegin(); member != changes.constEnd(); ++member)
            entry.insert(member.key(), member.value());
        // The entry is a copy, so it has to be put back for the changes to count.
        ruleSettings.insert(rule.key(), entry);
    }
}

} // namespace TPartWriting
