/*
 * Places scale degrees in octaves and compares, steps and measures them for melodies. Position
 * means octave first, then degree; the key is needed only where a distance in semitones is asked
 * for. Stepping needs just the tonality, whose number of steps decides where the octave changes.
 */
#include "content/music/mel_sca_deg.h"

#include "content/music/interval.h"
#include "content/music/key.h"
#include "content/music/tonality_data.h"

#include <QtCore/QCoreApplication>

#include <cstdlib>

namespace {

// The order is fixed by the index: entry i spans i + 2 semitones, from 2 for the major 2nd to 12
// for the octave. The macro only marks the texts; degreeText translates them.
constexpr const char *intervalLabels[] = {
    QT_TRANSLATE_NOOP("TMel_ScaDeg", "Major 2nd"),   QT_TRANSLATE_NOOP("TMel_ScaDeg", "minor 3rd"),
    QT_TRANSLATE_NOOP("TMel_ScaDeg", "Major 3rd"),   QT_TRANSLATE_NOOP("TMel_ScaDeg", "Perfect 4th"),
    QT_TRANSLATE_NOOP("TMel_ScaDeg", "Tritone"),     QT_TRANSLATE_NOOP("TMel_ScaDeg", "Perfect 5th"),
    QT_TRANSLATE_NOOP("TMel_ScaDeg", "minor 6th"),   QT_TRANSLATE_NOOP("TMel_ScaDeg", "Major 6th"),
    QT_TRANSLATE_NOOP("TMel_ScaDeg", "minor 7th"),   QT_TRANSLATE_NOOP("TMel_ScaDeg", "Major 7th"),
    QT_TRANSLATE_NOOP("TMel_ScaDeg", "Perfect 8ve"),
};

// Takes the note from the key's row, so the degree's own accidental does not count.
int midiOf(const TKey &key, const TMel_ScaDeg &degree)
{
    return noteNameToMidi(key.degreeNoteName(degree.scaleDegree), degree.octave);
}

} // namespace

TMel_ScaDeg::TMel_ScaDeg(int scaleDegree, int accidental, int octave)
    : TScaDeg(scaleDegree, accidental)
    , octave(octave)
{
}

QString TMel_ScaDeg::degreeText(int index)
{
    if (index < 0 || index >= int(std::size(intervalLabels)))
        return QString();
    return QCoreApplication::translate(trContext, intervalLabels[index]);
}

int TMel_ScaDeg::directionTo(const TMel_ScaDeg &other) const
{
    // The octave outranks the degree: 1 in octave 6 is higher than 7 in octave 5. Accidentals are
    // ignored, so 4 and raised 4 count as the same place.
    if (other.octave != octave)
        return other.octave > octave ? 0 : 1;
    if (other.scaleDegree != scaleDegree)
        return other.scaleDegree > scaleDegree ? 0 : 1;
    return 3;
}

QString TMel_ScaDeg::displayText() const
{
    QString text = octave == 4 ? QStringLiteral("-") : octave == 6 ? QStringLiteral("+") : QString();
    return text + QString::number(scaleDegree);
}

qsizetype TMel_ScaDeg::findStepNeighbour(const QList<TMel_ScaDeg> &degrees, int tonality, int direction) const
{
    const TMel_ScaDeg neighbour = stepped(tonality, direction);
    return indexOf(degrees, neighbour.scaleDegree, neighbour.octave);
}

qsizetype TMel_ScaDeg::indexOf(const QList<TMel_ScaDeg> &degrees, int scaleDegree, int octave)
{
    for (qsizetype i = 0; i < degrees.size(); ++i) {
        if (degrees.at(i).scaleDegree == scaleDegree && degrees.at(i).octave == octave)
            return i;
    }
    return -1;
}

TIntervalName TMel_ScaDeg::intervalTo(const TKey &key, const TMel_ScaDeg &other) const
{
    // The absolute value drops the direction, so both orders of the two degrees give the same
    // interval.
    return intervalFromSemitones(std::abs(semitonesTo(key, other)));
}

bool TMel_ScaDeg::sameAs(const TMel_ScaDeg *other) const
{
    // Unlike indexOf this compares the accidental too; a null pointer is never equal.
    return other && other->octave == octave && other->scaleDegree == scaleDegree && other->accidental == accidental;
}

int TMel_ScaDeg::semitonesTo(const TKey &key, const TMel_ScaDeg &other) const
{
    return midiOf(key, other) - midiOf(key, *this);
}

TMel_ScaDeg TMel_ScaDeg::stepped(int tonality, int direction) const
{
    TMel_ScaDeg result;
    if (scaleDegree < 1 || (direction != 0 && direction != 1))
        return result;
    const int steps = TTonalityData::instance().item(tonality).numSteps;
    if (direction == 1) {
        // Below degree 1 comes the last step of the octave beneath: with seven steps, 1 in octave
        // 5 goes to 7 in octave 4.
        result.scaleDegree = scaleDegree == 1 ? steps : scaleDegree - 1;
        result.octave = scaleDegree == 1 ? octave - 1 : octave;
    } else {
        // A degree beyond the tonality's steps counts as its last.
        result.scaleDegree = scaleDegree < steps ? scaleDegree + 1 : 1;
        result.octave = scaleDegree < steps ? octave : octave + 1;
    }
    // The starting degree's accidental is not carried over; the result gets its own.
    result.accidental = tonality == TTonalityNS::tonHarmonicMinor && result.scaleDegree == 7 ? 1 : 0;
    return result;
}
