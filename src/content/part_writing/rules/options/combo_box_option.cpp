/*
 * Parses a choice list from its option text, tracks the selected choice by index and stores it by
 * key. Loading looks the stored key up and selects the default index when no choice has it. An
 * owner that makes its own choices calls setHead for key and label, then fills the values and both
 * indices itself.
 */
#include "content/part_writing/rules/options/combo_box_option.h"

#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/options/option_line.h"
#include "content/part_writing/rules/rules_logging_p.h"

#include <QtCore/QJsonValue>
#include <QtCore/QRegularExpression>

namespace TPartWriting {

ComboBoxOption::ComboBoxOption(const QString &optionText)
{
    // The first group is lazy so that the marker and the blanks before it stay out of the label:
    // "Minor [default]" gives "Minor" and "[default]".
    static const QRegularExpression defaultMarker(QStringLiteral("^(.+?)\\s*(\\[default\\])?\\s*$"));
    const QStringList lines = splitLines(optionText);
    const KeyLabel head = parseKeyLabel(lines.value(0));
    jsonKey = head.key;
    label = head.label;
    int lineNumber = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const KeyLabel choice = parseKeyLabel(lines.at(i));
        const QRegularExpressionMatch marked = defaultMarker.match(choice.label);
        values.append({choice.key, marked.hasMatch() ? marked.captured(1) : choice.label});
        // With several marked choices the last one wins. lineNumber skips empty lines, so it
        // equals the index of the choice in values.
        if (marked.hasMatch() && !marked.captured(2).isEmpty())
            defaultIndex = lineNumber;
        ++lineNumber;
    }
    if (!values.isEmpty() && defaultIndex < 0)
        defaultIndex = 0;
    currentIndex = defaultIndex;
}

void ComboBoxOption::fromJson(const QJsonObject &object)
{
    const QJsonValue entry = object.value(jsonKey);
    selectOrDefault(indexOfKey(entry.isString() ? entry.toString() : QString()));
}

int ComboBoxOption::indexOfKey(const QString &choiceKey) const
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).first == choiceKey)
            return int(i);
    }
    return -1;
}

int ComboBoxOption::indexOfLabel(const QString &choiceLabel) const
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).second == choiceLabel)
            return int(i);
    }
    return -1;
}

void ComboBoxOption::setHead(const OptionLine &line)
{
    // Joining and parsing again moves the split to the last colon: key "3" with label "Outer:
    // Bass" becomes key "3: Outer" with label "Bass".
    const KeyLabel head = parseKeyLabel(line.key + QStringLiteral(": ") + line.label);
    jsonKey = head.key;
    label = head.label;
}

void ComboBoxOption::toJson(QJsonObject &object) const
{
    object.insert(jsonKey, valueText());
}

QString ComboBoxOption::valueLabel() const
{
    return currentIndex >= 0 && currentIndex < values.size() ? values.at(currentIndex).second : QString();
}

QString ComboBoxOption::valueText() const
{
    if (currentIndex >= 0 && currentIndex < values.size())
        return values.at(currentIndex).first;
    QStringList choices;
    for (const Choice &choice : values)
        choices.append(QStringLiteral("%1: %2").arg(choice.first, choice.second));
    qCDebug(lcPartWritingRules).noquote() << QStringLiteral("Attempting ot access value number ")
                                                 + QString::number(currentIndex)
                                                 + QStringLiteral(" from Combo with values ")
                                                 + choices.join(QStringLiteral(", "));
    // toJson stores this text as well. Unless a choice has it as its key, loading it selects the
    // default.
    return QStringLiteral("bad access!");
}

} // namespace TPartWriting
