#pragma once

#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>

// A metre type ("Simple Quadruple", "Compound Duple", ...) of the time-signature tables.
class TMeterItem
{
    Q_DECLARE_TR_FUNCTIONS(TMeterItem)

public:
    // The name shown when a time signature's metre type is not loaded.
    static QString defaultName();

    int meterTypeNum = 4;
    TTranslatedField<27> name;
};
