#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// Jazz chord-symbol texts by chord number.
using TChordSymbolMap = QMap<int, QString>;
