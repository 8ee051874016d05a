#pragma once

#include <QtCore/QList>

// A list of plain pointers that may own its items. An owning list deletes its items, from
// the last to the first, when it is cleared or destroyed; a list that does not own them
// only forgets them. Owning lists must be the only owners of their items.
template<class T>
class TOwnedPointerList : public QList<T *>
{
public:
    TOwnedPointerList() = default;
    explicit TOwnedPointerList(bool ownsItems)
        : mOwnsItems(ownsItems)
    {
    }
    // Copies would delete the same items twice.
    TOwnedPointerList(const TOwnedPointerList &) = delete;
    TOwnedPointerList &operator=(const TOwnedPointerList &) = delete;
    virtual ~TOwnedPointerList() { deleteItems(); }

    virtual void clear()
    {
        deleteItems();
        QList<T *>::clear();
    }
    bool ownsItems() const { return mOwnsItems; }
    void setOwnsItems(bool ownsItems) { mOwnsItems = ownsItems; }

private:
    void deleteItems()
    {
        if (!mOwnsItems)
            return;
        for (qsizetype i = this->size() - 1; i >= 0; --i)
            delete this->at(i);
    }

    bool mOwnsItems = false;
};
