#pragma once

// The first item, in list order, of a list of records (pointers of any kind to classes
// that name their number with recordNum()) whose number is num; a null item when none is.
template<class List>
typename List::value_type findRecordByNum(const List &list, int num)
{
    for (const auto &item : list) {
        if (item->recordNum() == num)
            return item;
    }
    return typename List::value_type();
}
