#include "notation/music_xml/music_xml_types.h"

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
    static const QHash<QString, int> values = [] {
        QHash<QString, int> inverse;
        const QMap<int, QString> &names = musicXmlTypeNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            inverse.insert(it.value(), it.key());
        return inverse;
    }();
    return values;
}
