/*
 * Converts between range type numbers and texts through two lists whose positions are the numbers,
 * so the codes and the names must keep the same order.
 */
#include "content/music/note_range_type.h"

#include <QtCore/QStringList>

namespace {

const QStringList &codes()
{
    static const QStringList list = {QStringLiteral("U"), QStringLiteral("D"), QStringLiteral("V"),
                                     QStringLiteral("C")};
    return list;
}

} // namespace

bool rangeTypeFromText(const QString &text, int &rangeType)
{
    // The match is exact and case-sensitive: "V" gives 2, while "v" gives -1 and leaves the
    // caller's value alone.
    const qsizetype index = codes().indexOf(text);
    if (index < 0)
        return false;
    rangeType = int(index);
    return true;
}

QString rangeTypeName(int rangeType)
{
    static const QStringList names = {QStringLiteral("Unused"), QStringLiteral("Default"), QStringLiteral("Vocal"),
                                      QStringLiteral("Custom")};
    return rangeType >= 0 && rangeType < names.size() ? names.at(rangeType) : QString();
}

QString rangeTypeText(int rangeType)
{
    return rangeType >= 0 && rangeType < codes().size() ? codes().at(rangeType) : QString();
}
