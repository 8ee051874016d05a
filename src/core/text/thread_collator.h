#pragma once

#include <QtCore/QCollator>

#include <algorithm>

// The collator by which the calling thread sorts texts shown to users (the language
// system hands out copies of it). Each thread has its own; nothing is shared between
// threads.
QCollator &threadCollator();

// A copy of the calling thread's collator with the given case sensitivity.
QCollator threadCollatorWithCase(Qt::CaseSensitivity sensitivity);

// Sorts list by the texts getter gives for its items with a case-insensitive copy of the
// thread's collator. Not stable: items with equal texts may come in any order.
template<class List, class Getter>
void sortByCollatedText(List &list, Getter getter)
{
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    std::sort(list.begin(), list.end(),
              [&](const auto &a, const auto &b) { return collator.compare(getter(a), getter(b)) < 0; });
}
