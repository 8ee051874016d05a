/*
 * Keeps one table of numbers and texts per C++ type and answers text queries from it. Registration
 * stores a table under the static type it is given, while StringEnum searches under the dynamic
 * type of the object, so a subclass needs its own registration and does not inherit the texts of
 * its base. A query made before registration finds no table.
 */
#include "content/part_writing/model/string_enum.h"

#include <QtCore/QStringList>

namespace TPartWriting {

constinit TypeMap enumStringRegistry;

QString TypeMap::toString() const
{
    QStringList entries;
    for_each([&entries](const TypeIndex &type, const BiMap<int, QString> &table) {
        // The heading is two list entries joined like the rest, hence the comma straight after the
        // size label.
        QStringList parts{QStringLiteral("bimap size "),
                          QStringLiteral("f: %1, r: %2").arg(table.forward.size()).arg(table.reverse.size())};
        table.forward.for_each([&parts](const int &number, const QString &text) {
            parts.append(QStringLiteral("%1 <-> %2").arg(QString::number(number), text));
        });
        entries.append(QStringLiteral("%1: {%2}").arg(type.toString(), parts.join(QStringLiteral(", "))));
    });
    return QStringLiteral("{%1}").arg(entries.join(QStringLiteral(", ")));
}

// Tests registration, not meaning: SE::Invalid has number 2 and a text, so it counts as valid,
// while 23 does not.
bool StringEnum::isValid() const
{
    const auto table = enumStringRegistry.constFind(TypeIndex(typeid(*this)));
    return table != enumStringRegistry.constEnd() && table->forward.contains(value);
}

QString StringEnum::toString() const
{
    const TypeIndex type(typeid(*this));
    const auto table = enumStringRegistry.constFind(type);
    if (table == enumStringRegistry.constEnd())
        return QStringLiteral("no strings defined for enum %1").arg(type.toString());
    if (!table->forward.contains(value))
        return QStringLiteral("invalid enum value %1 for type %2").arg(QString::number(value), type.toString());
    return table->forward.value(value);
}

void registerEnumStrings(const TypeIndex &type, const QList<QPair<int, QString>> &pairs)
{
    Map<int, QString> names;
    for (const auto &pair : pairs)
        names.insert(pair.first, pair.second);
    enumStringRegistry.insert(type, BiMap<int, QString>(names));
}

void registerEnumStrings()
{
    // The position in this list is the number stored, so the order must match SE::Name: soprano is
    // at 5, as is SE::Soprano. A name inserted in the middle would shift the text of each one
    // after it.
    static const char *const names[] = {
        "true",      "false",        "invalid", "upper",       "lower",      "soprano",      "alto",
        "tenor",     "bass",         "counterpoint", "cantusfirmus", "satb", "instruments",  "cpAbove",
        "cpBelow",   "fourpart",     "tonic",   "supertonic",  "mediant",    "sub_dominant", "dominant",
        "sub_mediant", "leading_tone",
    };
    QList<QPair<int, QString>> pairs;
    pairs.reserve(std::size(names));
    for (int n = 0; n < int(std::size(names)); ++n)
        pairs.append({n, QString::fromLatin1(names[n])});
    registerEnumStrings<SE>(pairs);
}

void registerForwardReverseStrings()
{
    registerEnumStrings<ForwardReverse>({{0, QStringLiteral("forward")}, {1, QStringLiteral("reverse")}});
}

} // namespace TPartWriting
