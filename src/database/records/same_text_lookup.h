#pragma once

#include <QtCore/QString>

// The index of another record of list, not marked deleted, whose text (textOf) equals the
// text of the record at index without regard to case; -1 when there is none or index is
// outside the list. Editors use it to refuse a second record of the same name.
template<class List, class TextOf>
qsizetype indexOfSameText(const List &list, qsizetype index, TextOf textOf)
{
    if (index < 0 || index >= list.size())
        return -1;
    const QString text = textOf(*list.at(index));
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i != index && !list.at(i)->deletedFlag() && textOf(*list.at(i)).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
