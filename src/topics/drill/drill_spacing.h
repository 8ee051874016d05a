#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// Extra vertical space in a question's layout, in the units of the drill form.
class TDrill::Spacing
{
    Q_GADGET
    Q_PROPERTY(double displayBelow MEMBER displayBelow)
    Q_PROPERTY(double display2Below MEMBER display2Below)
    Q_PROPERTY(double instructionsBelow MEMBER instructionsBelow)
    Q_PROPERTY(double instructions2Below MEMBER instructions2Below)

public:
    friend bool operator==(const Spacing &a, const Spacing &b) = default;

    double displayBelow = 0.0;
    double display2Below = 0.0;
    double instructionsBelow = 0.0;
    double instructions2Below = 0.0;
};

Q_DECLARE_METATYPE(TDrill::Spacing)
