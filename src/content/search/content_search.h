#pragma once

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringMatcher>

class TContentFileData;
class TContentQuestionData;
class TContentSearchStatic;

Q_DECLARE_LOGGING_CATEGORY(lcContentSearch)

// Finds library questions, content files and extracts whose texts and attributes satisfy
// every term of a search text. One object belongs to each library page or selection
// dialog; it keeps the terms of its last search until the next one.
class TContentSearch
{
    Q_GADGET

public:
    // The kind of meaning a word or number of a search carries. The numbers are fixed.
    enum WordType {
        Unknown = 0,
        ContentType = 1,
        Composer = 2,
        Tonality = 3,
        KeySig = 4,
        KeyName = 5,
        Tempo = 6,
        TempoName = 7,
        TimeSig = 8,
        Genre = 9,
        Period = 10,
        Ensemble = 11,
        BarCount = 12,
        QuestionType = 13,
        PlaybackType = 14,
        ObjectNum = 15
    };
    Q_ENUM(WordType)

    // One meaning of a term: what kind of thing it names and that thing's number.
    struct WordMatch
    {
        WordType wordType = Unknown;
        int value = 0;

        friend bool operator==(const WordMatch &, const WordMatch &) = default;
    };

    // One term of a search: every term must be satisfied for an item to be found.
    struct SearchTerm
    {
        // The term's position in the term list; the matching keeps one hit flag per term.
        qint64 index = 0;
        QString text;
        // Built once on the text, case ignored, for every substring test of the search.
        QStringMatcher matcher;
        QList<WordMatch> matches;
    };

    TContentSearch(QSharedPointer<TContentFileData> fileData, QSharedPointer<TContentQuestionData> questionData);

    // Replaces the terms with those of the text, building the dictionary first when needed.
    void parseSearchText(const QString &text);
    // The words of a search text: quoted phrases first, then the words split at commas
    // when there are any, else at spaces.
    static QStringList splitSearchWords(const QString &text);

    const QList<SearchTerm> &terms() const { return mTerms; }

private:
    TContentSearchStatic *mDictionary;
    QSharedPointer<TContentFileData> mFileData;
    QSharedPointer<TContentQuestionData> mQuestionData;
    QList<SearchTerm> mTerms;
};
