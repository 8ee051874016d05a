/*
 * Names scale degrees in four translated styles and moves them up or down the scale with octave
 * tracking. The text methods all end in degreeText, which looks up the name table and asks Qt for
 * the translation at call time. A degree outside 1 to 7 gives empty text there and is left alone
 * by move.
 */
#include "content/music/sca_deg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace {

constexpr int degreeCount = 7;
constexpr int styleCount = 4;

// Rows are degree - 1 and columns are the style number. QT_TRANSLATE_NOOP only marks the literals
// for extraction, and its context must stay equal to trContext or the lookup in degreeText finds
// no translation.
constexpr const char *degreeNames[degreeCount][styleCount] = {
    {QT_TRANSLATE_NOOP("TScaDeg", "Tonic"), QT_TRANSLATE_NOOP("TScaDeg", "First"), QT_TRANSLATE_NOOP("TScaDeg", "1"),
     QT_TRANSLATE_NOOP("TScaDeg", "1st")},
    {QT_TRANSLATE_NOOP("TScaDeg", "Supertonic"), QT_TRANSLATE_NOOP("TScaDeg", "Second"),
     QT_TRANSLATE_NOOP("TScaDeg", "2"), QT_TRANSLATE_NOOP("TScaDeg", "2nd")},
    {QT_TRANSLATE_NOOP("TScaDeg", "Mediant"), QT_TRANSLATE_NOOP("TScaDeg", "Third"), QT_TRANSLATE_NOOP("TScaDeg", "3"),
     QT_TRANSLATE_NOOP("TScaDeg", "3rd")},
    {QT_TRANSLATE_NOOP("TScaDeg", "Sub Dominant"), QT_TRANSLATE_NOOP("TScaDeg", "Fourth"),
     QT_TRANSLATE_NOOP("TScaDeg", "4"), QT_TRANSLATE_NOOP("TScaDeg", "4th")},
    {QT_TRANSLATE_NOOP("TScaDeg", "Dominant"), QT_TRANSLATE_NOOP("TScaDeg", "Fifth"), QT_TRANSLATE_NOOP("TScaDeg", "5"),
     QT_TRANSLATE_NOOP("TScaDeg", "5th")},
    {QT_TRANSLATE_NOOP("TScaDeg", "Sub Mediant"), QT_TRANSLATE_NOOP("TScaDeg", "Sixth"),
     QT_TRANSLATE_NOOP("TScaDeg", "6"), QT_TRANSLATE_NOOP("TScaDeg", "6th")},
    {QT_TRANSLATE_NOOP("TScaDeg", "Leading Note"), QT_TRANSLATE_NOOP("TScaDeg", "Seventh"),
     QT_TRANSLATE_NOOP("TScaDeg", "7"), QT_TRANSLATE_NOOP("TScaDeg", "7th")},
};

// Division rounding towards minus infinity, for a positive divisor.
qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division truncates towards zero and the remainder takes the sign of a, so -2 / 7 is 0
    // with remainder -2, and the correction makes it -1.
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace

TScaDeg::TScaDeg(int scaleDegree, int accidental)
    : scaleDegree(scaleDegree)
    , accidental(accidental)
{
}

TScaDeg::~TScaDeg() = default;

QString TScaDeg::degreeText(int degree, int style)
{
    // Both indexes are checked before the table is read.
    if (degree < 1 || degree > degreeCount || style < 0 || style >= styleCount)
        return QString();
    return QCoreApplication::translate(trContext, degreeNames[degree - 1][style]);
}

QString TScaDeg::listText(const QList<TScaDeg> &degrees)
{
    return listTexts(degrees).join(QLatin1Char(' '));
}

QStringList TScaDeg::listTexts(const QList<TScaDeg> &degrees)
{
    QStringList texts;
    texts.reserve(degrees.size());
    for (const TScaDeg &degree : degrees)
        texts.append(degree.toString());
    return texts;
}

void TScaDeg::move(int steps, bool down, int *octaveCounter)
{
    if (!isValid())
        return;
    // Counts from zero so the wrap can use plain division. The 64-bit type keeps the negation and
    // the sum from overflowing for extreme step counts.
    const qint64 moved = qint64(scaleDegree) - 1 + (down ? -qint64(steps) : qint64(steps));
    const qint64 wraps = floorDiv(moved, degreeCount);
    // Degree 2 moved down 3 gives moved = -2 and wraps = -1, so the new degree is -2 + 7 + 1 = 6
    // and the octave counter drops by one. The accidental is not changed.
    scaleDegree = int(moved - wraps * degreeCount) + 1;
    if (octaveCounter)
        *octaveCounter += int(wraps);
}

QString TScaDeg::nameText(int style) const
{
    return degreeText(scaleDegree, style);
}

bool TScaDeg::sameAs(const TScaDeg *other) const
{
    return other && *other == *this;
}

QString TScaDeg::toString() const
{
    // Style 2 is the digit. Degree 0 adds no digit, so an accidental of 1 would then stand alone
    // as "(1)".
    QString text = degreeText(scaleDegree, 2);
    if (accidental != 0)
        text += QLatin1Char('(') + QString::number(accidental) + QLatin1Char(')');
    return text;
}
