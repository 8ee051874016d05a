#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringMatcher>
#include <QtCore/QVarLengthArray>

#include <optional>

class TContentExtract;
class TContentFile;
class TContentFileData;
class TContentQuestion;
class TContentQuestionData;
class TContentQuestionList;
class TContentQuestionUserOverride;
class TContentSearchStatic;
class TQuestionExtract;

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

    // The filter of the question search; the library search reads only the application.
    struct SearchParams
    {
        int appNum = 0;
        // Questions not to return (the dialog's chosen ones).
        QSet<int> excludedQuestions;
        // Allowed question types; empty allows all.
        QSet<int> questionTypes;
        bool allowTeacherAssessed = true;
        // Questions numbered from 1000000 up, and below.
        bool includeCustom = true;
        bool includeSupplied = true;
    };

    // Numbers (of extracts or of files) with the question numbers found under each, each
    // pair once: the pairs in one list, each number's chained from its last added.
    class QuestionLinks
    {
    public:
        void reserve(qsizetype numbers)
        {
            mHeads.reserve(numbers);
            mLinks.reserve(numbers);
        }
        // Adds the pair unless it is held already.
        void add(int number, int questionNum);
        bool contains(int number) const { return mHeads.contains(number); }
        bool contains(int number, int questionNum) const
        {
            return anyOf(number, [questionNum](int held) { return held == questionNum; });
        }
        // Whether test is true of a question under the number, tried from the last added.
        template<typename Test>
        bool anyOf(int number, Test test) const
        {
            for (int link = mHeads.value(number).last; link > 0; link = mLinks.at(link - 1).previous) {
                if (test(mLinks.at(link - 1).questionNum))
                    return true;
            }
            return false;
        }
        // The questions under the number other than question 0 (media found by itself).
        qsizetype questionCount(int number) const { return mHeads.value(number).questions; }
        // The questions under the number, the last added first.
        QList<int> values(int number) const;
        // The numbers that have questions, ascending.
        QList<int> keys() const;
        // The number of pairs.
        qsizetype size() const { return mLinks.size(); }
        bool isEmpty() const { return mLinks.isEmpty(); }

    private:
        struct Link
        {
            int questionNum = 0;
            // The position + 1 of the number's link added before, 0 for none.
            int previous = 0;
        };
        struct Head
        {
            // The position + 1 of the number's last added link.
            int last = 0;
            // Its questions other than question 0.
            int questions = 0;
        };
        QHash<int, Head> mHeads;
        QList<Link> mLinks;
    };

    // What the library search and the extract search found.
    struct Result
    {
        // Extract number to question number; question 0 when found as library media.
        QuestionLinks extractQuestions;
        // File number to question number, 0 likewise.
        QuestionLinks fileQuestions;
        // Questions found by their own texts and attributes alone.
        QSet<int> questions;

        // Records the pairs (extract, question) and (file, question) once each; numbers of
        // 0 or below are left out.
        void add(int questionNum, int extractNum, int fileNum);
    };

    // The extracts and files that library questions use, all and those of one application.
    struct UsedContent
    {
        QSet<int> allExtracts;
        QSet<int> allFiles;
        QSet<int> appExtracts;
        QSet<int> appFiles;
    };

    TContentSearch(QSharedPointer<TContentFileData> fileData, QSharedPointer<TContentQuestionData> questionData);

    // The questions that pass the filter and meet every term, in the store's order. The
    // questions are matched on the global thread pool while the caller waits.
    TContentQuestionList searchForQuestionSelect(const QString &text, const SearchParams &params);
    // The application's visible questions and the visible files whose texts and attributes
    // meet every term; files that the application's questions use are searched by their
    // extracts that those questions do not use. The last result is given again while the
    // terms, the used content, the filter, the language and both stores are as they were.
    Result searchForLibraryAdmin(const QString &text, const UsedContent &used, const SearchParams &params);
    // The content files of the content type whose files or extracts meet every term; hidden
    // and deprecated files are searched too, their hidden and deprecated extracts not.
    Result searchForExtractSelect(const QString &text, int contentType);

    // Replaces the terms with those of the text, building the dictionary first when needed.
    void parseSearchText(const QString &text);
    // The words of a search text: quoted phrases first, then the words split at commas
    // when there are any, else at spaces.
    static QStringList splitSearchWords(const QString &text);

    const QList<SearchTerm> &terms() const { return mTerms; }

    // The extracts and files that the store's questions use through the links their usages
    // take (the choices' links of choice questions too, correct or not).
    static UsedContent usedContent(int appNum, const QSharedPointer<TContentFileData> &fileData,
                                   const QSharedPointer<TContentQuestionData> &questionData);

private:
    // One flag per term: whether the term is met by the record tested.
    using Hits = QVarLengthArray<bool, 8>;
    // The file-level hits of the files met so far in one library search.
    using FileHitsCache = QHash<const TContentFile *, Hits>;

    static bool allHit(const Hits &hits);
    bool extractHit(const SearchTerm &term, const TContentExtract &extract, const TContentFile &file,
                    int usage) const;
    bool fileHit(const SearchTerm &term, const TContentFile &file) const;
    // The terms met by the file or, failing that, by its default extract (when it has one).
    Hits fileLevelHits(const TContentFile &file, const TContentExtract *defaultExtract) const;
    // fileLevelHits of the file and its default extract, worked out once per library search.
    Hits fileLevelHitsOf(const TContentFile &file) const;
    bool matchFile(const TContentFile &file, Result &result) const;
    bool matchFileExtract(const Hits &fileHits, const TContentExtract &extract, const TContentFile &file) const;
    // matchFile over the extracts that the application's questions do not use, the default
    // one among them.
    bool matchFileUnusedExtracts(const TContentFile &file, Result &result, const UsedContent &used) const;
    bool questionHit(const SearchTerm &term, const TContentQuestion &question,
                     const TContentQuestionUserOverride *userOverride) const;
    // Whether the question is found; with a result, where it was found goes in.
    bool matchQuestion(const TContentQuestion &question, const TContentQuestionUserOverride *userOverride,
                       Result *result) const;
    // Whether every term is met by the question, the linked extract, its file or the
    // file's default extract.
    bool matchQuestionExtract(const Hits &questionHits, Result *result, const TContentQuestion &question,
                              const TQuestionExtract &link) const;
    // The file's visible extracts that are candidates (all but the default one, or with used
    // extracts given, those not in it) meeting every term; failing those, the default extract
    // when the file level meets every term.
    bool matchExtracts(const TContentFile &file, const TContentExtract &defaultExtract, const QSet<int> *usedExtracts,
                       Result &result) const;

    // What the last library search was made from, and what it found.
    struct LibraryResult
    {
        QList<SearchTerm> terms;
        UsedContent used;
        SearchParams params;
        QString language;
        quint64 fileChanges = 0;
        quint64 questionChanges = 0;
        Result result;
    };
    // Whether the last library search was made from these.
    bool sameLibrarySearch(const UsedContent &used, const SearchParams &params, const QString &language,
                           quint64 fileChanges, quint64 questionChanges) const;

    TContentSearchStatic *mDictionary;
    QSharedPointer<TContentFileData> mFileData;
    QSharedPointer<TContentQuestionData> mQuestionData;
    QList<SearchTerm> mTerms;
    // Set only while searchForLibraryAdmin runs, which matches on the calling thread alone.
    FileHitsCache *mFileHits = nullptr;
    std::optional<LibraryResult> mLibraryResult;
};
