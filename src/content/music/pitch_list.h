#pragma once

#include "content/music/pitch.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>

// An ordered list of pitches, known to the type system by its own name "TPitchList".
class TPitchList : public QList<TPitch>
{
public:
    TPitchList() = default;
    TPitchList(const QList<TPitch> &pitches);
};

Q_DECLARE_METATYPE(TPitchList)
