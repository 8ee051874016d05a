#pragma once

#include "core/json/json_converters.h"

#include <QtCore/QJsonValue>
#include <QtCore/QMap>
#include <QtCore/QString>

// Jazz chord-symbol texts by chord number. Known to the type system also as
// "TChordSymbolMap".
using TChordSymbolMap = QMap<int, QString>;

// In JSON an object with one member per entry, named by the decimal text of the chord
// number. A member whose name is not a number is skipped with a warning.
template<>
struct TJsonCustomConverter<TChordSymbolMap>
{
    static QJsonValue toJson(const TChordSymbolMap &map);
    static TChordSymbolMap fromJson(const QJsonValue &value);
};
