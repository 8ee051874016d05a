#pragma once

#include "../../tests/content/part_writing/model/part_writing_scores.h"
#include "packaged_harmony.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

// Loads the time signatures, supplied harmony and keys the drill analyses with, once; the
// error text, empty when they loaded.
inline const QString &drillHarmonyLoaded()
{
    static const QString error = loadPackagedHarmony(QStringLiteral("bench-drill"));
    return error;
}

// Writes a faulty answer of bars bars of I IV V I into an empty score: the soprano, alto and
// tenor of every chord a semitone off, so that about three failures with a mark each come
// of every chord.
inline void writeFaultyDrillAnswer(TNotationScore &score, int bars)
{
    const QString voices[4] = {QStringLiteral("F6 F#6 D#6 C#6"), QStringLiteral("C#6 C#6 C6 G#5"),
                               QStringLiteral("G#5 A#5 G#5 E#5"), QStringLiteral("C4 F4 G4 C4")};
    pwCadenceAnswer(score, bars, voices);
}

// The rule settings that solo the rules whose checks exist.
inline QByteArray drillBenchRules()
{
    const QJsonObject document{{"rule_settings", QJsonObject{{"solo", QJsonArray{"4P01.01", "4P01.02", "4P02", "4P06.01"}}}}};
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}
