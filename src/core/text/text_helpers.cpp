/*
 * Small free functions on strings and numbers. The four that append, prepend or remove an affix
 * edit the caller's string in place and leave it as it is when nothing has to change; the others
 * return a new value. Odd input gives a plain result, not an error: a list part that is no integer
 * is dropped, and an empty list joins to an empty text.
 */
#include "core/text/text_helpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cstdlib>

void appendIfMissing(QString &text, const QString &suffix, Qt::CaseSensitivity cs)
{
    if (!text.endsWith(suffix, cs))
        text.append(suffix);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void chopIfEndsWith(QString &text, const QString &suffix, Qt::CaseSensitivity cs)
{
    if (!suffix.isEmpty() && text.endsWith(suffix, cs))
        text.chop(suffix.size());
}

int compareWithTolerance(double a, double b, double tolerance)
{
    // The bound itself counts as equal. With tolerance 0.5, 1.0 equals 1.5 and 1.5 equals 2.0, yet
    // 1.0 is below 2.0, so this cannot serve as a sort order.
    if (std::abs(a - b) <= tolerance)
        return 0;
    return a < b ? -1 : 1;
}

bool isAllDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

bool isOdd(int value)
{
    return value % 2 == 1;
}

QString joinWithOr(const QStringList &items)
{
    // value(0) gives an empty text for an empty list, where last() below needs at least one item.
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", "))
        + QCoreApplication::translate("QCoreApplication", " or ") + items.last();
}

QList<int> parseIntList(const QString &text)
{
    QList<int> values;
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        // "1, x,,3" gives 1 and 3: the split drops the empty part and toInt refuses "x".
        if (ok)
            values.append(value);
    }
    return values;
}

void prependIfMissing(QString &text, const QString &prefix, Qt::CaseSensitivity cs)
{
    if (!text.startsWith(prefix, cs))
        text.prepend(prefix);
}

void removePrefixIfPresent(QString &text, const QString &prefix, Qt::CaseSensitivity cs)
{
    if (!prefix.isEmpty() && text.startsWith(prefix, cs))
        text.remove(0, prefix.size());
}

QString stripPunctuation(const QString &text)
{
    static const QString punctuation = QStringLiteral("`~!@#$%^&*()+={}[]<>:;\"'?/,.");
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!punctuation.contains(c))
            result.append(c);
    }
    // Taking the sign out of "a & b" leaves two blanks, which become one here.
    return result.simplified();
}

int wordCount(const QString &text)
{
    // A hyphen parts words, an underscore does not: "well-known" counts 2, "a_b" counts 1.
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    int count = 0;
    for (auto it = word.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

bool textToBool(const QString &text)
{
    if (text.isEmpty() || text == u'0')
        return false;
    static const QString falseWords[] = {QStringLiteral("false"), QStringLiteral("f"),
                                         QStringLiteral("no"), QStringLiteral("n")};
    return std::none_of(std::cbegin(falseWords), std::cend(falseWords), [&](const QString &word) {
        return text.compare(word, Qt::CaseInsensitive) == 0;
    });
}

QString zeroPaddedNumber(int value, int width)
{
    if (value < 0) {
        // The magnitude as 64 bits: the smallest int has no positive counterpart.
        const qint64 magnitude = -qint64(value);
        // The sign takes one place of the width: -5 at width 3 gives "-05". Longer numbers are not
        // cut.
        return QStringLiteral("-") + QString::number(magnitude).rightJustified(width - 1, u'0');
    }
    return QString::number(value).rightJustified(width, u'0');
}
