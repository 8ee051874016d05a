#pragma once

#include "content/search/content_search.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TContentFileData;
class TIntTextList;

// The dictionary of words a search recognises: content types, ensembles, periods, genres,
// tonalities, keys, tempo ranges, time signatures, question types, playback kinds and
// composers, each with the number of the thing it names. Built on the first search and
// kept for the whole run; only the composer words are ever read again (after the composer
// editor has changed them). Built on the GUI thread; searches on worker threads only read
// it, so it must never be built from two threads at once.
class TContentSearchStatic
{
    Q_DECLARE_TR_FUNCTIONS(TContentSearchStatic)

public:
    struct Word
    {
        QString text;
        TContentSearch::WordType wordType = TContentSearch::Unknown;
        int value = 0;

        // Whether the search text names this word, case ignored: a key name when the
        // text begins it, a time signature only when the text is its whole name, any
        // other word when the text occurs anywhere in it.
        bool passes(const QString &searchText) const;
    };

    // The program-wide dictionary, empty until the first search.
    static TContentSearchStatic &instance();

    void addWords(const TIntTextList &list, TContentSearch::WordType wordType);
    // Fills the dictionary when it is empty and renews the composer words when stale.
    void buildDictionary(const QSharedPointer<TContentFileData> &fileData);
    // The composer editor calls this after accepted edits: the next search reads the
    // composers again.
    void setComposersStale() { mComposersStale = true; }

    bool composersStale() const { return mComposersStale; }
    const QList<Word> &words() const { return mWords; }

private:
    void appendComposers();
    void fillFixedBlocks(const TContentFileData &fileData);

    QList<Word> mWords;
    bool mComposersStale = false;
};
