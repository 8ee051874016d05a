/*
 * Offers a fixed list of step counts as a choice list and stores the selection by its label
 * instead of its key. The constructor takes key, label and default from the option text and fills
 * the inner choice list by hand; loading and saving then translate between label and index.
 */
#include "content/part_writing/rules/options/note_steps_option.h"

#include "content/part_writing/rules/options/option_line.h"

#include <QtCore/QJsonValue>

namespace TPartWriting {

namespace {

// Step count and label of the eleven choices, largest first.
const QList<ComboBoxOption::Choice> &stepChoices()
{
    // Order and labels matter: entry 0 is the default of a text without a tag, and saved documents
    // hold the labels.
    static const QList<ComboBoxOption::Choice> choices{
        {QStringLiteral("14"), QStringLiteral("2 8ves")}, {QStringLiteral("13"), QStringLiteral("14th")},
        {QStringLiteral("12"), QStringLiteral("13th")},   {QStringLiteral("11"), QStringLiteral("12th")},
        {QStringLiteral("10"), QStringLiteral("11th")},   {QStringLiteral("9"), QStringLiteral("10th")},
        {QStringLiteral("8"), QStringLiteral("9th")},     {QStringLiteral("7"), QStringLiteral("8ve")},
        {QStringLiteral("6"), QStringLiteral("7th")},     {QStringLiteral("5"), QStringLiteral("6th")},
        {QStringLiteral("4"), QStringLiteral("5th")},
    };
    return choices;
}

} // namespace

NoteStepsOption::NoteStepsOption(const QString &optionText)
{
    const OptionLine line = parseOptionLine(optionText);
    option.setHead(line);
    option.values = stepChoices();
    option.defaultIndex = 0;
    if (!line.defaultText.isEmpty())
        option.defaultIndex = option.indexOfLabel(line.defaultText);
    option.currentIndex = option.defaultIndex;
}

void NoteStepsOption::fromJson(const QJsonObject &object)
{
    const QJsonValue entry = object.value(option.jsonKey);
    option.selectOrDefault(option.indexOfLabel(entry.isString() ? entry.toString() : QString()));
}

void NoteStepsOption::toJson(QJsonObject &object) const
{
    // Without a valid selection (a declared default that names no label) the key is written
    // as the choice list writes it.
    if (option.currentIndex < 0 || option.currentIndex >= option.values.size()) {
        // This writes "bad access!", which is no label, so loading it gives the declared default
        // again.
        option.toJson(object);
        return;
    }
    object.insert(option.jsonKey, option.valueLabel());
}

} // namespace TPartWriting
