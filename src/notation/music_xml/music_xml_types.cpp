/*
 * Turns the score's integer codes into MusicXML words and back. Note types rest on one map from
 * value to name, with the reverse lookup derived from it; clefs rest on one small table that is
 * searched by clef type, by sign, or by sign and line. The tables are constant once built, so the
 * functions can be called in any order.
 */
#include "notation/music_xml/music_xml_types.h"

#include "content/music/clef_type.h"

#include <array>

namespace {

struct MusicXmlClef
{
    int clefType;
    QLatin1StringView sign;
    int line;
};

constexpr std::array<MusicXmlClef, 5> kMusicXmlClefs{{
    {TClefTypeNS::ctTreble, QLatin1StringView("G"), 2},
    {TClefTypeNS::ctBass, QLatin1StringView("F"), 4},
    {TClefTypeNS::ctAlto, QLatin1StringView("C"), 3},
    {TClefTypeNS::ctTenor, QLatin1StringView("C"), 4},
    {TClefTypeNS::ctPercussion, QLatin1StringView("percussion"), 2},
}};

} // namespace

const QMap<int, QString> &musicXmlTypeNames()
{
    static const QMap<int, QString> names{
        {5, QStringLiteral("breve")},    {1, QStringLiteral("whole")}, {2, QStringLiteral("half")},
        {4, QStringLiteral("quarter")},  {8, QStringLiteral("eighth")}, {16, QStringLiteral("16th")},
        {32, QStringLiteral("32nd")},
    };
    return names;
}

const QHash<QString, int> &musicXmlTypeValues()
{
    // Built on the first call from musicXmlTypeNames, so a type added there can be read here too.
    // Names must stay distinct, or a later one would overwrite an earlier value.
    static const QHash<QString, int> values = [] {
        QHash<QString, int> inverse;
        const QMap<int, QString> &names = musicXmlTypeNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            inverse.insert(it.value(), it.key());
        return inverse;
    }();
    return values;
}

std::pair<QString, int> musicXmlClefSignLine(int clefType)
{
    for (const MusicXmlClef &clef : kMusicXmlClefs) {
        if (clef.clefType == clefType)
            return {QString(clef.sign), clef.line};
    }
    return {QString(kMusicXmlClefs.front().sign), kMusicXmlClefs.front().line};
}

int musicXmlClefStandardLine(const QString &sign)
{
    // The first clef of a sign is the one on its usual line: G on 2, F on 4, C on 3 and
    // percussion on the line the score draws it on.
    for (const MusicXmlClef &clef : kMusicXmlClefs) {
        if (clef.sign == sign)
            return clef.line;
    }
    return 0;
}

int musicXmlClefType(const QString &sign, int line)
{
    for (const MusicXmlClef &clef : kMusicXmlClefs) {
        if (clef.sign == sign && clef.line == line)
            return clef.clefType;
    }
    return -1;
}
