/*
 * Keeps a list of texts in one string and takes it apart again, choosing the separator by content.
 */
#include "notation/palette/library_text.h"

namespace {

const QChar itemSeparator(0x1E);

} // namespace

QStringList libraryTextSplit(const QString &text)
{
    if (text.contains(itemSeparator))
        return text.split(itemSeparator);
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString libraryTextJoin(const QStringList &items)
{
    for (const QString &item : items) {
        const QString trimmed = item.trimmed();
        if (trimmed.startsWith(QLatin1Char('<')) && trimmed.endsWith(QLatin1Char('>')))
            return items.join(itemSeparator);
    }
    // Empty items are lost on this path: "a", "", "b" comes back as "a", "b".
    return items.join(QLatin1Char('\n'));
}
