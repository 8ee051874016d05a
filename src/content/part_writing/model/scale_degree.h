#pragma once

#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/symbol_value.h"

class TScaDeg;

namespace TPartWriting {

// A scale degree as a degree function (invalid, or tonic .. leading_tone) with an
// accidental (0 none, -1 one flat, 1 one sharp).
class ScaleDegree : public ToString
{
public:
    // Keeps invalid and tonic .. leading_tone; any other value becomes invalid.
    explicit ScaleDegree(int value = S::Invalid);
    ScaleDegree(S degree, int accidental) : degree(degree), accidental(accidental) {}
    // The function of a degree number 1..7 (invalid for any other number) and its accidental.
    static ScaleDegree fromScaDeg(const TScaDeg &degree);

    // The degree number of scaleDegreeNumbers; 0 for a function without one.
    int degreeNumber() const;
    bool isValid() const { return degree.value != S::Invalid; }
    // The text of an invalid degree is that of its S value; else the translated degree
    // name with " acc:<n>" for an accidental.
    QString toString() const override;

    S degree;
    int accidental = 0;
};

// The degrees of a chord, in the order of the chord record.
class ScaleDegrees : public List<ScaleDegree>
{
public:
    ScaleDegrees() = default;
    ScaleDegrees(const List<ScaleDegree> &degrees) : List<ScaleDegree>(degrees) {}
    explicit ScaleDegrees(const QList<TScaDeg> &degrees);
};

} // namespace TPartWriting
