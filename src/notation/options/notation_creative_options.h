#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// What a creative notation question lets the student set up and enter.
class TNotationCreativeOptions
{
    Q_GADGET

public:
    friend bool operator==(const TNotationCreativeOptions &, const TNotationCreativeOptions &) = default;
};

Q_DECLARE_METATYPE(TNotationCreativeOptions)
