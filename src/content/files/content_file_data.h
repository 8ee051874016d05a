#pragma once

#include "content/files/content_file.h"
#include "core/int_text_list.h"
#include "database/records/shared_data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QLocale>
#include <QtCore/QMultiHash>
#include <QtCore/QMutex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcContentFile)

// Which rows a read takes: all, supplied content only (numbers below 1000000) or custom
// content only.
enum TKoldarContentType : int { kctAll = 0, kctKoldar = 1, kctClient = 2 };

struct TContentEnsemble
{
    int ensembleNum = 0;
    TTranslatedField<22> name;
};

struct TContentGenre
{
    int genreNum = 0;
    TTranslatedField<28> name;
};

struct TContentPeriod
{
    int periodNum = 0;
    TTranslatedField<29> name;
    TTranslatedField<30> broaderName;
    int startYear = 0;
    int endYear = 0;
    QString wikipediaTag;
};

// The content files read so far, each with its extracts, an index of the extracts by
// number, and the ensembles, genres and periods the file editors offer. Filled in bulk by
// the library pages and piecemeal when questions need extracts. Used on the GUI thread,
// except findExtract, which content search also calls from pool threads: the lock guards
// the index, the files list and the extract lists of the files held, so a lookup never
// walks a list while a read changes it.
class TContentFileData
{
    Q_DECLARE_TR_FUNCTIONS(TContentFileData)

public:
    TContentFileData() = default;
    ~TContentFileData();
    TContentFileData(const TContentFileData &) = delete;
    TContentFileData &operator=(const TContentFileData &) = delete;

    static QSharedPointer<TContentFileData> instance();

    // Without numbers a bulk read that empties the registry first; with numbers the
    // extracts' whole files are read (again) from the main database.
    bool readFromDatabases(TTaskResult &result, const QSqlDatabase &database,
                           const std::optional<QSet<int>> &extractNumbers);
    bool readDB(TTaskResult &result, const QSqlDatabase &database, const std::optional<QSet<int>> &extractNumbers,
                TKoldarContentType contentType);
    // Reads the extracts not held yet and adds the UUIDs and sizes of the media they need.
    // A number that no database knows, or whose file is gone, is skipped with a log line.
    bool loadMissingExtracts(TTaskResult &result, const QSqlDatabase &database, const QSet<int> &extractNumbers,
                             QSet<QUuid> &neededBlobs, int &neededKb);

    // Safe from any thread.
    TContentExtractPtr findExtract(int extractNum);
    TContentFilePtr findFile(int fileNum) const;
    void registerExtract(const TContentExtractPtr &extract);
    void addFile(const TContentFilePtr &file);
    TContentExtractPtr addExtract(const TContentExtractPtr &source, TTaskResult &result, const QSqlDatabase &database);
    TContentFilePtr copyFile(const TContentFilePtr &source, TTaskResult &result, const QSqlDatabase &database);
    // Writes the modified files in one transaction; a failed write or commit leaves the
    // files, extracts and marks as they were, so a retry writes them.
    bool checkFileSave(TTaskResult &result, const QSqlDatabase &database, bool reloading);
    void clear();

    TIntTextList ensembleList() const;
    TIntTextList genreList() const;
    TIntTextList periodList() const;
    void sortFiles();
    void retranslate();

    // The files in their sorted order. GUI thread only.
    const TSharedDataRecordList<TContentFile> &files() const { return mFiles; }

    // Grows with every change of the set or of a record in it, so that the same count again
    // means the same content: the set counts its own changes (reads, additions, saves, the
    // order, the language, clearing), and records edited in place are counted by their marks
    // (TRecordChangeTracker counts every mark of any record program-wide).
    quint64 changeCount() const;
    // Counts a change that neither the set nor a mark tells, such as a record put back as it
    // was before an edit.
    void noteChange();

private:
    struct NewExtract
    {
        TContentExtractPtr extract;
        QString metaInfo;
        QByteArray imageProperties;
    };

    bool readFiles(TTaskResult &result, TSqlQuery &query, QHash<int, TContentFilePtr> &held, int &highest);
    bool readExtracts(TTaskResult &result, TSqlQuery &query, QHash<int, TContentFilePtr> &held,
                      QList<NewExtract> &newExtracts);
    bool readReferenceLists(TTaskResult &result, const QSqlDatabase &database);
    TContentExtractPtr searchFiles(int extractNum) const;
    using ExtractIndex = QMultiHash<int, QWeakPointer<TContentExtract>>;
    // The index as it stands, shared read-only; made again after the index changed.
    QSharedPointer<const ExtractIndex> indexSnapshot(quint64 &generation);
    // Under the write lock, after every change of the index.
    void indexChanged();

    QList<QSharedPointer<TContentEnsemble>> mEnsembles;
    QList<QSharedPointer<TContentGenre>> mGenres;
    QList<QSharedPointer<TContentPeriod>> mPeriods;
    ExtractIndex mIndex;
    mutable QReadWriteLock mLock;
    // Lookups on many threads at once would all write the lock's one counter; each thread
    // reads a snapshot of the index instead and takes the lock only when the generation moved.
    QSharedPointer<const ExtractIndex> mIndexSnapshot;
    QAtomicInteger<quint64> mIndexGeneration{1};
    QAtomicInteger<quint64> mChanges{0};
    const quint64 mInstanceId = nextInstanceId();
    static quint64 nextInstanceId();
    TSharedDataRecordList<TContentFile> mFiles;
    // What the order of the files was last found or made from: the fields the order
    // compares, file by file, and the collation. The same again is the same order.
    struct SortedAs
    {
        int fileNum = 0;
        int composerNum = 0;
        int mediaType = 0;
        QString composerName;
        QString title;
        friend bool operator==(const SortedAs &, const SortedAs &) = default;
    };
    QList<SortedAs> mSortedAs;
    QLocale mSortedLocale;
    QMutex mSortedAsLock;
    // The files a full reload dropped, kept until the next one: an extract that a lookup on
    // another thread handed out just before the reload still reaches its file.
    TSharedDataRecordList<TContentFile> mRetiredFiles;
};
