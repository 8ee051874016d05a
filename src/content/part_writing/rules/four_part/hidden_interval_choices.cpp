/*
 * Builds option texts by putting the caller's key before a fixed list of four choices. The lists
 * differ in their default: i for the outer parts, iii for the inner parts.
 */
#include "content/part_writing/rules/four_part/hidden_interval_choices.h"

namespace TPartWriting {

QString bothOuterPartsChoices(const QString &key)
{
    // The key \"1\", for example, gives a text that starts with \"1: they include both outer
    // parts...\".
    return key + QStringLiteral(
        ": they include both outer parts...\n"
        "       i: and the upper part resolves by step [default]\n"
        "       ii: and the upper or lower part resolves by step\n"
        "       iii: always\n"
        "       iv: never\n");
}

QString twoInnerPartsChoices(const QString &key)
{
    return key + QStringLiteral(
        ": they include two inner parts...\n"
        "       i: and the upper part resolves by step\n"
        "       ii: and the upper or lower part resolves by step\n"
        "       iii: always [default]\n"
        "       iv: never\n");
}

} // namespace TPartWriting
