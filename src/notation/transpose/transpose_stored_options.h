#pragma once

#include "notation/transpose/transpose_options.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

namespace Transpose {

// The transposition settings stored with a course entry.
class StoredOptions
{
    Q_GADGET
    Q_PROPERTY(bool transposeOriginal MEMBER transposeOriginal)
    Q_PROPERTY(QList<Transpose::Options> transposeList MEMBER transposeList)

public:
    friend bool operator==(const StoredOptions &a, const StoredOptions &b) = default;

    bool transposeOriginal = true; // the untransposed notation is one of the choices
    QList<Options> transposeList;
};

} // namespace Transpose

Q_DECLARE_METATYPE(Transpose::StoredOptions)
