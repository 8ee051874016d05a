#include "notation/transpose/transpose_stored_options.h"

#include "notation/transpose/transpose_texts_p.h"

namespace Transpose {

QList<SelectedOption> StoredOptions::toSelectedOptions() const
{
    QList<SelectedOption> choices;
    if (transposeList.isEmpty())
        return choices;
    if (transposeOriginal) {
        SelectedOption original;
        original.type = Type::Original;
        original.clef = TClefTypeNS::ctPercussion;
        choices.append(original);
    }
    for (const Options &options : transposeList) {
        if (!options.validate().isEmpty())
            continue;
        for (const TClefType clef : options.clefs) {
            SelectedOption choice;
            choice.type = options.type;
            choice.direction = options.direction;
            choice.clef = clef;
            if (options.type == Type::Interval) {
                choice.interval = options.interval;
                choices.append(choice);
            } else if (options.type == Type::Key) {
                for (const TKey &key : options.keyCandidates().keys) {
                    choice.key = key;
                    choices.append(choice);
                }
            }
        }
    }
    return choices;
}

QString StoredOptions::toText() const
{
    return transposeList.isEmpty() ? tr("None - original key and clef") : tr("Will be applied");
}

} // namespace Transpose
