/*
 * Keeps the marking options and the plain parameter struct in step. Loading and resetting first
 * pass through the options, then copy their values into params; the excluded rules and the
 * deduction map have no option and live in params alone. Saving therefore draws on both places.
 */
#include "content/part_writing/rules/scoring_params_option.h"

#include "core/text/option_line_constants.h"

#include <QtCore/QJsonValue>
#include <QtCore/QRegularExpression>

namespace TPartWriting::Scoring {

namespace {

const QString EXCLUDED_RULES_KEY = QStringLiteral("excluded_rules");
const QString POINT_DEDUCTION_MAP_KEY = QStringLiteral("point_deduction_map");

// Commas, blanks and line feeds all separate items; empty items are dropped.
QStringList ruleListItems(const QJsonValue &entry)
{
    // In "a ,b" the blank and the comma match separately, and the empty piece between them is
    // skipped. An entry that is not a string gives an empty list.
    static const QRegularExpression separator(QStringLiteral("[,\\s]\\s*"));
    const QString text = entry.isString() ? entry.toString() : QString();
    return text.split(separator, Qt::SkipEmptyParts);
}

QMap<QString, QVariant> pointDeductionItems(const QJsonValue &entry)
{
    QMap<QString, QVariant> map;
    for (const QString &item : ruleListItems(entry)) {
        // Items are already split at blanks, so "id: 2" arrives as "id:" and "2", and both are
        // dropped; "id:2" is kept.
        const QStringList pieces = item.split(QLatin1Char(':'));
        if (pieces.size() != 2)
            continue;
        bool ok = false;
        const double points = pieces.at(1).toDouble(&ok);
        // insert() replaces, so the last item for an id wins.
        if (ok)
            map.insert(pieces.at(0), points);
    }
    return map;
}

QString pointDeductionText(const QMap<QString, QVariant> &map)
{
    QStringList items;
    // The map iterates in key order, so the text is sorted by id whatever order was read. Points
    // keep six significant digits: 0.1234567 is written as 0.123457.
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        items.append(QStringLiteral("%1:%2").arg(entry.key(), QString::number(entry.value().toDouble(), 'g', 6)));
    return items.join(COMMA_SPACE);
}

} // namespace

ParamsOption::ParamsOption()
    : options{&spellingMax, &spellingMax1, &spellingMax2, &spellingMax3, &vlMax,
              &vlMax1,      &vlMax2,       &vlMax3,       &assignZeroVl, &assignZeroVlErrors}
{
}

void ParamsOption::fromJson(const QJsonObject &object)
{
    const QJsonObject sub = object.value(key()).toObject();
    for (OptionInterface *option : options)
        option->fromJson(sub);
    // Must follow the loop, since it copies what the options have just read.
    updateParams();
    params.excludedRules = ruleListItems(sub.value(EXCLUDED_RULES_KEY));
    params.pointDeductionMap = pointDeductionItems(sub.value(POINT_DEDUCTION_MAP_KEY));
}

QString ParamsOption::key() const
{
    return QStringLiteral("marking");
}

void ParamsOption::reset()
{
    for (OptionInterface *option : options)
        option->reset();
    updateParams();
    params.excludedRules.clear();
    params.pointDeductionMap.clear();
}

void ParamsOption::toJson(QJsonObject &object) const
{
    QJsonObject sub;
    for (const OptionInterface *option : options)
        option->toJson(sub);
    sub.insert(EXCLUDED_RULES_KEY, params.excludedRules.join(COMMA_SPACE));
    sub.insert(POINT_DEDUCTION_MAP_KEY, pointDeductionText(params.pointDeductionMap));
    object.insert(key(), sub);
}

// Has to be called after an option is changed directly, or params keeps the old value. The general
// deductions, chord numbers and marking count are not touched.
void ParamsOption::updateParams()
{
    params.spellingMax = {double(spellingMax.value), double(spellingMax1.value), double(spellingMax2.value),
                          double(spellingMax3.value)};
    params.voiceLeadingMax = {double(vlMax.value), double(vlMax1.value), double(vlMax2.value), double(vlMax3.value)};
    params.assignZeroVoiceLeading = assignZeroVl.isOn();
    params.assignZeroVoiceLeadingErrors = assignZeroVlErrors.value;
}

} // namespace TPartWriting::Scoring
