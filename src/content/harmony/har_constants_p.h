#pragma once

#include "content/harmony/har_interval_p.h"
#include "content/music/sca_deg.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

// Constants shared by the harmony data and the chord-progression generator. They are built
// before main() runs and never change.

Q_DECLARE_LOGGING_CATEGORY(lcHarmonyDb)

extern const THar_Interval harAug2;
extern const THar_Interval harAug4;
extern const THar_Interval harDim5;
extern const THar_Interval harMaj2;
extern const THar_Interval harMaj3;
extern const THar_Interval harMaj6;
extern const THar_Interval harMaj7;
extern const THar_Interval harMin2;
extern const THar_Interval harMin3;
extern const THar_Interval harMin6;
extern const THar_Interval harMin7;
extern const THar_Interval harPer4;
extern const THar_Interval harPer5;
extern const THar_Interval harPer8;
extern const THar_Interval harUnison;

extern const TScaDeg harLeadingNote;
extern const TScaDeg harTonic;

// Translation contexts of the translated harmony columns.
inline constexpr char harChordNameContext[] = "c_chopro_chord.chord_name_base";
inline constexpr char harPresetNameContext[] = "c_chopro_preset.preset_name";

extern const QString harLogIndent;
extern const QString harLogIndentHalf;
// Marks a position that has no chord.
extern const QString harNoChord;
extern const QString harProgressLogName;
// A copy of the progression generator's progress log, written only while open; the
// program never opens it.
QFile &harProgressLogFile();

// The constructions the first chord of a progression is built from, with their weights.
extern const QList<int> harFirstChordConstructions;
extern const QList<int> harFirstChordWeights;
