/*
 * Converts scale degrees between numbers and degree functions, and prints them. Both directions go
 * through scaleDegreeNumbers, so that table alone decides which number belongs to which function.
 */
#include "content/part_writing/model/scale_degree.h"

#include "content/music/sca_deg.h"
#include "content/part_writing/model/start_tables.h"

namespace TPartWriting {

ScaleDegree::ScaleDegree(int value)
{
    // The range test needs the enumerators from Tonic to LeadingTone to be consecutive.
    if (value == S::Invalid || (value >= S::Tonic && value <= S::LeadingTone))
        degree = S(S::Value(value));
}

ScaleDegree ScaleDegree::fromScaDeg(const TScaDeg &degree)
{
    return ScaleDegree(scaleDegreeNumbers.reverseKey(degree.scaleDegree, S(S::Invalid)), degree.accidental);
}

int ScaleDegree::degreeNumber() const
{
    return scaleDegreeNumbers.forwardValue(degree, 0);
}

QString ScaleDegree::toString() const
{
    if (!isValid())
        return degree.toString();
    // The number is signed: one flat adds " acc:-1".
    const QString accidentalPart = accidental != 0 ? QStringLiteral(" acc:%1").arg(accidental) : QString();
    return TScaDeg(degreeNumber(), accidental).nameText(0) + accidentalPart;
}

ScaleDegrees::ScaleDegrees(const QList<TScaDeg> &degrees)
{
    // Unknown degree numbers stay in the list as invalid entries, which keeps the positions.
    reserve(degrees.size());
    for (const TScaDeg &degree : degrees)
        append(ScaleDegree::fromScaDeg(degree));
}

} // namespace TPartWriting
