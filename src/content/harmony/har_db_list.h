#pragma once

#include <QtCore/QList>

#include <algorithm>

// A list of harmony record pointers that either owns its records or only points into lists
// that do. The data set owns every record once; all other lists (a sequence's chords, the
// results of queries) point into it and stay valid until the next load.
template<typename T>
class THar_DBList : public QList<T *>
{
public:
    explicit THar_DBList(bool owns = false)
        : mOwns(owns)
    {
    }

    // A copy never owns: a record must not get two owners.
    THar_DBList(const THar_DBList &other)
        : QList<T *>(other)
    {
    }

    THar_DBList &operator=(const THar_DBList &other)
    {
        if (this != &other) {
            clear();
            mOwns = false;
            QList<T *>::operator=(other);
        }
        return *this;
    }

    ~THar_DBList() { clear(); }

    // Appends the other list's records; an owning list takes none from another owning list.
    void appendAll(const THar_DBList &other)
    {
        if (mOwns && other.mOwns)
            return;
        QList<T *>::append(other);
    }

    // An owning list deletes its records, the last first.
    void clear()
    {
        if (mOwns) {
            while (!QList<T *>::isEmpty())
                delete QList<T *>::takeLast();
        }
        QList<T *>::clear();
    }

    bool owns() const { return mOwns; }

private:
    bool mOwns = false;
};
