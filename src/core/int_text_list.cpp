/*
 * Implements the choice list on top of QList, adding lookups by number and by text. The two index
 * functions do the searching, and the other single-entry functions build on them, so they share
 * the first-match rule. A failed lookup changes nothing and yields -1, a null text or the caller's
 * default.
 */
#include "core/int_text_list.h"

#include <QtGui/QAction>

#include <algorithm>

TIntTextList::TIntTextList(int reserveCount)
{
    // Only capacity is set aside; the list still starts empty.
    if (reserveCount > 0)
        reserve(reserveCount);
}

TIntTextList::TIntTextList(std::initializer_list<TIntText> entries)
    : QList<TIntText>(entries)
{
}

TIntTextList::TIntTextList(const QList<TIntText> &entries)
    : QList<TIntText>(entries)
{
}

void TIntTextList::add(int value, const QString &text)
{
    append(TIntText(value, text));
}

void TIntTextList::fillRange(int from, int to, const QString &format)
{
    // Old entries go even when the range turns out to be empty. Otherwise fillRange(1, 3, "Bar
    // %1") leaves 1 "Bar 1", 2 "Bar 2" and 3 "Bar 3".
    clear();
    if (from > to)
        return;
    // 64-bit arithmetic: neither the size nor the loop may overflow when to is INT_MAX.
    reserve(qsizetype(qint64(to) - qint64(from) + 1));
    for (qint64 n = from; n <= to; ++n)
        append(TIntText(int(n), format.arg(n)));
}

qsizetype TIntTextList::indexOfText(const QString &text) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        // Ignores case, so "major" finds "Major".
        if (at(i).text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype TIntTextList::indexOfValue(int value) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).value == value)
            return i;
    }
    return -1;
}

void TIntTextList::removeValue(int value)
{
    // Removes one entry at most: later duplicates of the value stay.
    const qsizetype i = indexOfValue(value);
    if (i >= 0)
        removeAt(i);
}

void TIntTextList::setText(int value, const QString &text)
{
    // An unknown value is ignored, not added.
    const qsizetype i = indexOfValue(value);
    if (i >= 0)
        (*this)[i].text = text;
}

void TIntTextList::sortByText()
{
    // Case folding, not the locale's collation: the order must not change with the
    // user's language settings. Stable, so entries equal in both keys keep their order.
    std::stable_sort(begin(), end(), [](const TIntText &a, const TIntText &b) {
        const int byText = a.text.compare(b.text, Qt::CaseInsensitive);
        if (byText != 0)
            return byText < 0;
        // The number breaks ties between texts that differ only in case: "a" with 2 and "A" with 1
        // end up as 1, 2.
        return a.value < b.value;
    });
}

QString TIntTextList::textOf(int value) const
{
    const qsizetype i = indexOfValue(value);
    return i >= 0 ? at(i).text : QString();
}

QStringList TIntTextList::texts() const
{
    QStringList result;
    result.reserve(size());
    for (const TIntText &entry : *this)
        result.append(entry.text);
    return result;
}

QList<QAction *> TIntTextList::toActions(QObject *parent) const
{
    QList<QAction *> result;
    result.reserve(size());
    for (const TIntText &entry : *this) {
        // A single '&' would mark a shortcut; names like "Scales & Modes" must show as written.
        auto *action = new QAction(QString(entry.text).replace(QLatin1Char('&'), QLatin1String("&&")), parent);
        // The number travels as the action's data, so a handler can tell which entry was chosen
        // without parsing the escaped text.
        action->setData(entry.value);
        result.append(action);
    }
    return result;
}

int TIntTextList::valueOfText(const QString &text, int defaultValue) const
{
    const qsizetype i = indexOfText(text);
    return i >= 0 ? at(i).value : defaultValue;
}

QList<int> TIntTextList::values() const
{
    QList<int> result;
    result.reserve(size());
    for (const TIntText &entry : *this)
        result.append(entry.value);
    return result;
}

QSet<int> TIntTextList::valueSet() const
{
    // Duplicate values merge and the display order is lost; values() keeps both.
    QSet<int> result;
    result.reserve(size());
    for (const TIntText &entry : *this)
        result.insert(entry.value);
    return result;
}
