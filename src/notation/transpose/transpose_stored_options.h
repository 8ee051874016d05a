#pragma once

#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_selected_option.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Transpose {

// The transposition settings stored with a course entry.
class StoredOptions
{
    Q_GADGET
    Q_PROPERTY(bool transposeOriginal MEMBER transposeOriginal)
    Q_PROPERTY(QList<Transpose::Options> transposeList MEMBER transposeList)

public:
    friend bool operator==(const StoredOptions &a, const StoredOptions &b) = default;

    // "Will be applied" when there are choices, else "None - original key and clef".
    QString toText() const;
    // The concrete choices, none without stored ones: first the untransposed notation
    // when it is offered, then per valid stored choice and per clef of it, in order, the
    // interval, or each of its candidate keys.
    QList<SelectedOption> toSelectedOptions() const;

    bool transposeOriginal = true; // the untransposed notation is one of the choices
    QList<Options> transposeList;
};

} // namespace Transpose

Q_DECLARE_METATYPE(Transpose::StoredOptions)
