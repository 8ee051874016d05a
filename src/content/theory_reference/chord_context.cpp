/*
 * Writes a scale degree as text, so degree 4 with accidental 1 becomes "4 #".
 */
#include "content/theory_reference/chord_context.h"

QString TChordContext::degreeText() const
{
    QString text = QString::number(degree.scaleDegree);
    switch (degree.accidental) {
    case 1:
        text += QStringLiteral(" #");
        break;
    case 2:
        text += QStringLiteral(" ##");
        break;
    case -1:
        text += QStringLiteral(" b");
        break;
    case -2:
        text += QStringLiteral(" bb");
        break;
    // Zero and accidentals beyond two either way leave the bare number.
    default:
        break;
    }
    return text;
}
