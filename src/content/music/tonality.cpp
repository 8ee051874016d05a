/*
 * Translates between mode words and tonalities through two fixed hashes, each built on first use
 * and shared afterwards. The two directions are not inverses, because several tonalities share one
 * word. For example, tonMelodicMinor gives "minor", which reads back as tonHarmonicMinor.
 */
#include "content/music/tonality.h"

#include <QtCore/QHash>

using namespace TTonalityNS;

namespace {

const QHash<QString, int> &modeTonalities()
{
    static const QHash<QString, int> map = {
        {QStringLiteral("major"), tonMajor},         {QStringLiteral("minor"), tonMinor},
        {QStringLiteral("dorian"), tonDorian},       {QStringLiteral("phrygian"), tonPhrygian},
        {QStringLiteral("lydian"), tonLydian},       {QStringLiteral("mixolydian"), tonMixolydian},
        {QStringLiteral("locrian"), tonLocrian},     {QStringLiteral("aeolian"), tonMinor},
        {QStringLiteral("ionian"), tonMajor},        {QStringLiteral("none"), tonNone},
    };
    return map;
}

const QHash<int, QString> &tonalityModes()
{
    static const QHash<int, QString> map = {
        {tonNone, QStringLiteral("none")},          {tonMajor, QStringLiteral("major")},
        {tonHarmonicMinor, QStringLiteral("minor")}, {tonMelodicMinor, QStringLiteral("minor")},
        {tonMinorPentatonic, QStringLiteral("minor")}, {tonMajorPentatonic, QStringLiteral("major")},
        {tonDorian, QStringLiteral("dorian")},      {tonPhrygian, QStringLiteral("phrygian")},
        {tonLydian, QStringLiteral("lydian")},      {tonMixolydian, QStringLiteral("mixolydian")},
        {tonLocrian, QStringLiteral("locrian")},    {tonNotApplicable, QStringLiteral("none")},
    };
    return map;
}

} // namespace

TTonality tonalityFromMinorFlag(bool minor)
{
    // The flag cannot tell kinds of minor apart, so minor means harmonic minor, as tonMinor does.
    return minor ? tonHarmonicMinor : tonMajor;
}

int tonalityFromModeName(const QString &modeName)
{
    // An unknown word gives the same result as "none", so callers cannot tell the two apart.
    return modeTonalities().value(modeName, tonNone);
}

QString tonalityModeName(int tonality)
{
    // tonOther and numbers outside the enum have no entry, and value() then returns an empty
    // string.
    return tonalityModes().value(tonality);
}
