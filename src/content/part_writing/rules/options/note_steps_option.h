#pragma once

#include "content/part_writing/rules/options/combo_box_option.h"

namespace TPartWriting {

// The largest interval allowed between two voices, "3: Tenor - Bass [default: 2 8ves]": a
// choice of eleven step counts (an octave is 7 steps), "14" (two octaves) down to "4" (a
// fifth). Stored, and read back, by the interval's label.
class NoteStepsOption : public OptionInterface
{
public:
    explicit NoteStepsOption(const QString &optionText);

    QString key() const override { return option.key(); }
    void reset() override { option.reset(); }
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    ComboBoxOption option;
};

} // namespace TPartWriting
