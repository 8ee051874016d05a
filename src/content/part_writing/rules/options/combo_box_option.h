#pragma once

#include "content/part_writing/rules/options/option_interface.h"
#include "content/part_writing/rules/options/option_line.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace TPartWriting {

// One choice out of a list. The option text is "key: label" followed by one line per choice,
// "choice key: choice label", the default choice ending in "[default]" (the first choice
// when none does). Stored as the key of the selected choice.
class ComboBoxOption : public OptionInterface
{
public:
    using Choice = std::pair<QString, QString>;

    ComboBoxOption() = default;
    explicit ComboBoxOption(const QString &optionText);

    // Key and label of a choice list whose choices its owner makes: the line's key and label
    // read as the first line of a choice-list text ("key: label").
    void setHead(const OptionLine &line);

    // The index of the first choice with that key, or with that label; -1 for none.
    int indexOfKey(const QString &choiceKey) const;
    int indexOfLabel(const QString &choiceLabel) const;
    // The label of the selected choice; empty without a valid selection.
    QString valueLabel() const;
    // The key of the selected choice; "bad access!" (and a debug line) without a valid
    // selection.
    QString valueText() const;
    // Selects the choice at the index; the default for an index below 0.
    void selectOrDefault(int index) { currentIndex = index >= 0 ? index : defaultIndex; }

    QString key() const override { return jsonKey; }
    void reset() override { currentIndex = defaultIndex; }
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    QString jsonKey;
    QString label;
    QList<Choice> values;
    // -1 while there are no choices.
    int defaultIndex = -1;
    int currentIndex = -1;
};

} // namespace TPartWriting
