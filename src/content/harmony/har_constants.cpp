/*
 * Defines the intervals, scale degrees, texts and weighted choices that the harmony code shares.
 */
#include "content/harmony/har_constants_p.h"

Q_LOGGING_CATEGORY(lcHarmonyDb, "kd.content.harmony.db")

const THar_Interval harAug2(2, 1);
// The second number is the change from the major or perfect size: 0 for harMaj3 and harPer5, -1
// for harMin3 and harDim5, 1 for harAug4.
const THar_Interval harAug4(4, 1);
const THar_Interval harDim5(5, -1);
const THar_Interval harMaj2(2, 0);
const THar_Interval harMaj3(3, 0);
const THar_Interval harMaj6(6, 0);
const THar_Interval harMaj7(7, 0);
const THar_Interval harMin2(2, -1);
const THar_Interval harMin3(3, -1);
const THar_Interval harMin6(6, -1);
const THar_Interval harMin7(7, -1);
const THar_Interval harPer4(4, 0);
const THar_Interval harPer5(5, 0);
const THar_Interval harPer8(8, 0);
const THar_Interval harUnison(1, 0);

const TScaDeg harLeadingNote(7, 0);
const TScaDeg harTonic(1, 0);

const QString harLogIndent = QStringLiteral("    ");
const QString harLogIndentHalf = QStringLiteral("  ");
const QString harNoChord = QStringLiteral("NO_CHORD");
const QString harProgressLogName = QStringLiteral("harmony_progress.log");

QFile &harProgressLogFile()
{
    // Built at the first call, from harProgressLogName.
    static QFile file(harProgressLogName);
    return file;
}

// Paired by index with the weights below: construction 1 has weight 50, construction 14 has 10.
// Change both lists together.
const QList<int> harFirstChordConstructions{1, 2, 13, 14};
const QList<int> harFirstChordWeights{50, 30, 10, 10};
