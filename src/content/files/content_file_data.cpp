/*
 * Keeps the registry of content files and their extracts: fills it from one or two databases,
 * finds extracts by number, adds and copies records, saves them in one transaction and keeps the
 * files sorted. mLock guards the file list, the extract lists of registered files and the index by
 * extract number. A read takes files first, then extracts, then parses on the thread pool, and
 * ends in retranslate, which sorts. Lookups can run without the lock on per-thread snapshots that
 * a generation number validates. Changes step a counter, so that users of changeCount can tell
 * when derived data is stale.
 */
#include "content/files/content_file_data.h"

#include "content/files/content_file_settings.h"
#include "content/music/time_sig_data.h"
#include "content/reference/composer.h"
#include "core/guards/duration_logger.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/records/record_change_tracker.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_in_list.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QThreadPool>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcContentFile, "kd.content.content_file")

namespace {

// Returns a reference so that the exit routine can reset the pointer itself. The initialiser runs
// once, so after that reset instance() gives null instead of a new registry.
QSharedPointer<TContentFileData> &globalRegistry()
{
    static QSharedPointer<TContentFileData> registry(new TContentFileData);
    return registry;
}

// Frees the registry with the application object, before static destruction.
void releaseRegistryAtExit()
{
    qAddPostRoutine([] { globalRegistry().reset(); });
}
// Runs when the application object is constructed, which is early enough to register the routine
// that its destruction calls.
Q_COREAPP_STARTUP_FUNCTION(releaseRegistryAtExit)

int mediaRank(int mediaType)
{
    // The rank decides only between files with the same composer and title. Types not listed go
    // last.
    switch (mediaType) {
    case cmtImage:
        return 0;
    case cmtUnknown:
        return 1;
    case cmtAudio:
        return 2;
    case cmtMidi:
        return 3;
    case cmtNotation:
        return 4;
    case cmtVideo:
        return 5;
    default:
        return 6;
    }
}

// (number, name) of each record, sorted by name, led by (0, "Not applicable").
template<class Record>
TIntTextList choiceList(const QList<QSharedPointer<Record>> &records, int Record::*number)
{
    TIntTextList choices;
    for (const auto &record : records)
        choices.add(record.get()->*number, record->name.text());
    // The fixed first entry is inserted after the sort; added before it, it would end up somewhere
    // among the names.
    choices.sortByText();
    choices.insert(0, TIntText(0, TContentFileData::tr("Not applicable")));
    return choices;
}

// The prefix, a space and the text, cut to the column's length when the schema knows it.
QString prefixed(const QString &prefix, const QString &text, int maxLength)
{
    // A maxLength of 0 or less means the length is not known, and nothing is cut. With the prefix
    // "Copy of", the text "Sonata in C" and a maxLength of 12, the result is "Copy of Sona".
    const QString joined = prefix + QLatin1Char(' ') + text;
    return maxLength > 0 ? joined.left(maxLength) : joined;
}

} // namespace

TContentFileData::~TContentFileData()
{
    // Besides emptying the lists, this takes the pointer to mLock out of the files, since a file
    // held elsewhere can outlive the registry and its lock.
    clear();
}

QSharedPointer<TContentFileData> TContentFileData::instance()
{
    return globalRegistry();
}

// Without numbers this is a full reload that empties the registry first. With numbers it keeps
// what is there and reads only the files of those extracts, from the given database whatever the
// settings say.
bool TContentFileData::readFromDatabases(TTaskResult &result, const QSqlDatabase &database,
                                         const std::optional<QSet<int>> &extractNumbers)
{
    // A scope guard counts the change on every way out, failed reads included, since these may
    // have altered the lists too.
    const auto counted = qScopeGuard([this] { noteChange(); });
    if (!extractNumbers)
        clear();
    bool ok;
    // Split reading takes the built-in content from the local database and the client content from
    // the given one.
    if (extractNumbers || !TContentFileSettings::current().readBuiltInContentLocally) {
        qCDebug(lcContentFile) << "readDB:  Reading all from main database";
        ok = readDB(result, database, extractNumbers, kctAll);
    } else {
        qCDebug(lcContentFile) << "readDB:  Reading Koldar only from local database";
        const QSqlDatabase local = QSqlDatabase::database(TContentFileSettings::current().localConnectionName, true);
        ok = readDB(result, local, std::nullopt, kctKoldar);
        if (ok) {
            qCDebug(lcContentFile) << "readDB:  Reading client only from main database";
            // The built-in pass has to come first: a client extract may belong to a built-in file,
            // and readExtracts finds that file only if the registry already holds it.
            ok = readDB(result, database, std::nullopt, kctClient);
        }
    }
    // Runs after a failed read as well, so whatever did arrive is translated and sorted.
    retranslate();
    return ok;
}

bool TContentFileData::readDB(TTaskResult &result, const QSqlDatabase &database,
                              const std::optional<QSet<int>> &extractNumbers, TKoldarContentType contentType)
{
    TDurationLogger timer(QStringLiteral("readDB"), &lcContentFile());
    // Counted here and again at the end: something derived while the read runs carries a count
    // that the second step makes stale.
    noteChange();
    const auto counted = qScopeGuard([this] { noteChange(); });
    // Files already in the registry are refilled in place, so pointers to them held elsewhere stay
    // valid. The highest file number, over held and newly read files, later limits the query for
    // the extracts.
    QHash<int, TContentFilePtr> held;
    int highest = 0;
    {
        QReadLocker locker(&mLock);
        held.reserve(mFiles.size());
        for (const TContentFilePtr &file : std::as_const(mFiles)) {
            held.insert(file->fileNum, file);
            highest = std::max(highest, file->fileNum);
        }
    }
    QList<NewExtract> newExtracts;
    newExtracts.reserve(16384);
    TSqlQuery query(database);
    if (extractNumbers) {
        // The files of the numbers, each read once: their numbers first, then files and
        // extracts by file number, in chunks the engine accepts.
        QSet<int> fileNumbers;
        // An extract is not read alone but with its whole file, because readFiles empties the
        // extract list of a held file. If extract 12 is asked for and its file also has extract
        // 11, both are read.
        for (const QList<int> &chunk : sqlInListChunks(*extractNumbers)) {
            if (!query.exec(result, QStringLiteral("select distinct file_num from c_content_extract where "
                                                   "extract_num in (%1)")
                                        .arg(sqlIntList(chunk))))
                return false;
            while (query.next())
                fileNumbers.insert(query.valueIntAt(0));
        }
        const QList<QList<int>> chunks = sqlInListChunks(fileNumbers);
        for (const QList<int> &chunk : chunks) {
            if (!query.exec(result, QStringLiteral("SELECT * FROM C_CONTENT_FILE cf where cf.FILE_NUM in (%1) order "
                                                   "by cf.FILE_NUM")
                                        .arg(sqlIntList(chunk))))
                return false;
            if (!readFiles(result, query, held, highest))
                return false;
        }
        // Extracts follow only after the files of all chunks are in, since an extract without a
        // known file fails the read.
        for (const QList<int> &chunk : chunks) {
            if (!query.exec(result, QStringLiteral("SELECT ce.* FROM C_CONTENT_EXTRACT ce where ce.FILE_NUM in (%1) "
                                                   "order by ce.FILE_NUM, ce.IS_DEFAULT, ce.EXTRACT_NUM")
                                        .arg(sqlIntList(chunk))))
                return false;
            if (!readExtracts(result, query, held, newExtracts))
                return false;
        }
    } else {
        QString sql = QStringLiteral("SELECT * FROM C_CONTENT_FILE cf ");
        if (contentType == kctKoldar)
            sql += QStringLiteral("where ") + builtInNumCondition(QStringLiteral("FILE_NUM"));
        else if (contentType == kctClient)
            sql += QStringLiteral("where ") + customNumCondition(QStringLiteral("FILE_NUM"));
        if (!query.exec(result, sql + QStringLiteral(" order by cf.FILE_NUM")))
            return false;
        if (!readFiles(result, query, held, highest))
            return false;
        // Without this limit, an extract of a file beyond those read, such as one added between
        // the two queries, would have no file and fail the whole read.
        sql = QStringLiteral("SELECT ce.* FROM C_CONTENT_EXTRACT ce where file_num <= %1").arg(highest);
        // The filter goes by the extract's number, not the file's, so the client pass also picks
        // up client extracts of built-in files.
        if (contentType == kctKoldar)
            sql += QStringLiteral(" and ") + builtInNumCondition(QStringLiteral("EXTRACT_NUM"));
        else if (contentType == kctClient)
            sql += QStringLiteral(" and ") + customNumCondition(QStringLiteral("EXTRACT_NUM"));
        if (!query.exec(result, sql + QStringLiteral(" order by ce.FILE_NUM, ce.IS_DEFAULT, ce.EXTRACT_NUM")))
            return false;
        if (!readExtracts(result, query, held, newExtracts))
            return false;
    }

    // The costly part, meta information and image properties, runs on the pool while this
    // thread reads the reference lists.
    QFuture<TTaskResult> parse = QtConcurrent::mappedReduced<TTaskResult>(
        QThreadPool::globalInstance(), newExtracts,
        [](const NewExtract &entry) {
            // Each call works on its own extract and its own result, so the workers share nothing
            // they write to. Image properties are parsed only where the row had some.
            TTaskResult parsed;
            entry.extract->readMetaInfo(parsed, entry.metaInfo);
            if (!entry.imageProperties.isEmpty())
                entry.extract->imageProperties = TContentImageProperties(entry.imageProperties);
            return parsed;
        },
        [](TTaskResult &reduced, const TTaskResult &parsed) {
            // A success does not overwrite an earlier failure; among several failures the last one
            // reduced is kept. SequentialReduce lets one thread at a time in here, so reduced
            // needs no lock.
            if (!parsed.isOk())
                reduced = parsed;
        },
        QtConcurrent::UnorderedReduce | QtConcurrent::SequentialReduce);
    TTaskResult listsResult;
    // The lists are read on a full or a built-in pass only. readReferenceLists appends, so reading
    // them again in the client pass would double the entries.
    const bool listsRead = extractNumbers || contentType == kctClient || readReferenceLists(listsResult, database);
    // Lends this thread's place in the pool to the workers while it only waits; otherwise a read
    // that itself runs on a busy pool could wait for tasks that get no thread. The reserveThread
    // call after the wait restores the count and must stay paired with this one.
    QThreadPool::globalInstance()->releaseThread();
    parse.waitForFinished();
    QThreadPool::globalInstance()->reserveThread();
    // Looked at only after the wait, so no worker is still filling an extract when the read
    // returns with an error.
    if (!listsRead) {
        result = listsResult;
        return false;
    }
    result = parse.result();
    return result.isOk();
}

bool TContentFileData::readFiles(TTaskResult &result, TSqlQuery &query, QHash<int, TContentFilePtr> &held,
                                 int &highest)
{
    Q_UNUSED(result)
    const QSqlRecord columns = query.record();
    // Column positions are looked up once, before the rows, instead of by name for each value. A
    // column the table lacks gives -1.
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int cFileNum = index("FILE_NUM"), cFileName = index("FILE_NAME"), cType = index("CONTENT_TYPE"),
              cUrl = index("URL"), cComposer = index("COMPOSER_NUM"), cCopyright = index("COPYRIGHT"),
              cUuid = index("UUID"), cEditable = index("EDITABLE"), cTranslate = index("TRANSLATE"),
              cSize = index("SIZE_KB"), cHidden = index("HIDDEN"), cDeprecated = index("IS_DEPRECATED");
    while (query.next()) {
        const int number = query.valueIntAt(cFileNum);
        highest = std::max(highest, number);
        TContentFilePtr file = held.value(number);
        // A held file keeps its object but loses its extracts, which readExtracts appends anew.
        // Left in place, the old ones would appear twice. The index has only weak pointers to
        // them, and findExtract passes over those that have expired.
        const bool isNew = !file;
        if (isNew) {
            file = TContentFilePtr::create();
        } else {
            QWriteLocker locker(&mLock);
            file->extracts.clear();
        }
        file->fileNum = number;
        file->fileName = query.valueStringAt(cFileName);
        file->mediaType = query.valueIntAt(cType);
        file->url = query.valueStringAt(cUrl);
        file->composerNum = query.valueIntAt(cComposer);
        file->copyright.setSourceUtf8(query.valueByteArrayAt(cCopyright), true);
        file->uuid = QUuid(query.valueStringAt(cUuid));
        file->editable = query.valueBoolAt(cEditable);
        file->translate = query.valueBoolAt(cTranslate);
        file->sizeKb = query.valueIntAt(cSize);
        // HIDDEN and IS_DEPRECATED may be absent from the table. The fields then stay as they are,
        // which is false for a new file.
        if (cHidden >= 0)
            file->hidden = query.valueBoolAt(cHidden);
        if (cDeprecated >= 0)
            file->deprecated = query.valueBoolAt(cDeprecated);
        if (isNew) {
            // The lock pointer is set before the file joins the list, so others who find the file
            // there can already lock its extracts. The file goes to the end; its sorted place
            // comes with sortFiles.
            file->extractListLock = &mLock;
            held.insert(number, file);
            QWriteLocker locker(&mLock);
            mFiles.append(file);
        }
    }
    return true;
}

bool TContentFileData::readExtracts(TTaskResult &result, TSqlQuery &query, QHash<int, TContentFilePtr> &held,
                                    QList<NewExtract> &newExtracts)
{
    const QSqlRecord columns = query.record();
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int cExtractNum = index("EXTRACT_NUM"), cFileNum = index("FILE_NUM"), cStart = index("START_POS"),
              cEnd = index("END_POS"), cDefault = index("IS_DEFAULT"), cStartBeat = index("START_BEAT"),
              cEndBeat = index("END_AFTER_BEAT"), cName = index("EXTRACT_NAME"), cDesc = index("EXTRACT_DESC"),
              cTags = index("TAGS"), cTonality = index("START_TONALITY"), cKeySig = index("START_KEY_SIG"),
              cTonic = index("START_TONIC_NOTE"), cTempo = index("START_TEMPO"),
              cTimeSig = index("START_TIME_SIG_NUM"), cParts = index("NUM_PARTS"), cMeta = index("META_INFO"),
              cMetaBlob = index("META_INFO_BLOB"), cEditable = index("EDITABLE"), cTranslate = index("TRANSLATE"),
              cImage = index("IMAGE_PROPERTIES"), cUuid = index("UUID"), cHidden = index("HIDDEN"),
              cDeprecated = index("IS_DEPRECATED");
    TContentFilePtr file;
    while (query.next()) {
        const int fileNumber = query.valueIntAt(cFileNum);
        // The rows are ordered by file number, so the hash is asked only when the number changes.
        if (!file || file->fileNum != fileNumber) {
            file = held.value(fileNumber);
            if (!file) {
                result.setError(tr("ContentExtract has unknown file number %1").arg(fileNumber),
                                TErrorTypeNS::etGeneralError);
                return false;
            }
        }
        auto extract = TContentExtractPtr::create();
        extract->extractNum = query.valueIntAt(cExtractNum);
        extract->fileNum = fileNumber;
        extract->startPos = query.valueIntAt(cStart);
        extract->endPos = query.valueIntAt(cEnd);
        extract->isDefault = query.valueBoolAt(cDefault);
        extract->startBeat = query.valueIntAt(cStartBeat);
        extract->endAfterBeat = query.valueIntAt(cEndBeat);
        extract->name.setSourceUtf8(query.valueByteArrayAt(cName), true);
        extract->description.setSourceUtf8(query.valueByteArrayAt(cDesc), true);
        extract->tags.setSourceUtf8(query.valueByteArrayAt(cTags), true);
        extract->startTonality = query.valueIntAt(cTonality);
        extract->startKeySig = query.valueIntAt(cKeySig);
        extract->startTonicNote = query.valueIntAt(cTonic);
        extract->startTempo = query.valueIntAt(cTempo);
        // The column holds a time-signature number, while the member holds a code. A null becomes
        // tsNone instead of being converted as 0.
        extract->startTimeSig =
            query.isNull(cTimeSig) ? TTimeSigNS::tsNone : TTimeSigData::codeForTimeSigNum(query.valueIntAt(cTimeSig));
        extract->numParts = query.valueIntAt(cParts);
        extract->editable = query.valueBoolAt(cEditable);
        extract->translate = query.valueBoolAt(cTranslate);
        extract->uuid = TReferenceColumns::readUuid(query, cUuid);
        if (cHidden >= 0)
            extract->hidden = query.valueBoolAt(cHidden);
        if (cDeprecated >= 0)
            extract->deprecated = query.valueBoolAt(cDeprecated);
        // The blob column wins when it exists and is not null; otherwise the text comes from
        // META_INFO.
        const bool blobMeta = cMetaBlob >= 0 && !query.isNull(cMetaBlob);
        // The raw meta information and image properties are only collected here; readDB parses
        // them on the pool once all rows are in.
        newExtracts.append({extract, blobMeta ? query.valueStringAt(cMetaBlob) : query.valueStringAt(cMeta),
                            cImage >= 0 ? query.valueByteArrayAt(cImage) : QByteArray()});
        // The file's own row has no title, so it is copied from the default extract.
        if (extract->isDefault)
            file->titleText = extract->name;
        // Linked before the extract enters the list and the index, so whoever finds it there can
        // reach its file.
        extract->file = file;
        // Taken anew for each row and released at the end of the pass, so lookups on other threads
        // get their turn during a long read.
        QWriteLocker locker(&mLock);
        // The rows come in the order of the extracts' index, each file's default extract
        // last, which spares the engine a sort of whole rows; the default goes first.
        if (extract->isDefault)
            file->extracts.prepend(extract);
        else
            file->extracts.append(extract);
        mIndex.insert(extract->extractNum, extract);
        indexChanged();
    }
    return true;
}

bool TContentFileData::readReferenceLists(TTaskResult &result, const QSqlDatabase &database)
{
    // The three lists are appended to, which relies on clear() having emptied them at the start of
    // a full read. The order from the database matters little to the choice lists, which sort
    // again by the translated text.
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_ENSEMBLE order by ENSEMBLE_NAME")))
        return false;
    while (query.next()) {
        auto ensemble = QSharedPointer<TContentEnsemble>::create();
        ensemble->ensembleNum = query.valueInt(QStringLiteral("ENSEMBLE_NUM"));
        ensemble->name.setSourceUtf8(query.valueByteArray(QStringLiteral("ENSEMBLE_NAME")), true);
        mEnsembles.append(ensemble);
    }
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_MUSIC_GENRE order by GENRE_NAME")))
        return false;
    while (query.next()) {
        auto genre = QSharedPointer<TContentGenre>::create();
        genre->genreNum = query.valueInt(QStringLiteral("GENRE_NUM"));
        genre->name.setSourceUtf8(query.valueByteArray(QStringLiteral("GENRE_NAME")), true);
        mGenres.append(genre);
    }
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_MUSIC_PERIOD order by MUSIC_PERIOD_NAME")))
        return false;
    while (query.next()) {
        auto period = QSharedPointer<TContentPeriod>::create();
        period->periodNum = query.valueInt(QStringLiteral("MUSIC_PERIOD_NUM"));
        period->name.setSourceUtf8(query.valueByteArray(QStringLiteral("MUSIC_PERIOD_NAME")), true);
        period->broaderName.setSourceUtf8(query.valueByteArray(QStringLiteral("BROADER_PERIOD_NAME")), true);
        period->startYear = query.valueInt(QStringLiteral("START_YEAR"));
        period->endYear = query.valueInt(QStringLiteral("END_YEAR"));
        period->wikipediaTag = query.valueString(QStringLiteral("WIKIPEDIA_TAG"));
        mPeriods.append(period);
    }
    return true;
}

// Works in two passes: the first reads what the registry lacks, the second looks at every number
// again and gathers what its file needs. neededBlobs and neededKb are added to, not reset, so a
// caller can collect over several calls.
bool TContentFileData::loadMissingExtracts(TTaskResult &result, const QSqlDatabase &database,
                                           const QSet<int> &extractNumbers, QSet<QUuid> &neededBlobs, int &neededKb)
{
    QSet<int> missing;
    for (int number : extractNumbers) {
        if (!findExtract(number))
            missing.insert(number);
    }
    if (!missing.isEmpty()) {
        qCDebug(lcContentFile) << "missing extract count" << missing.size();
        if (!readFromDatabases(result, database, missing))
            return false;
    }
    qCDebug(lcContentFile) << "Content needed:";
    for (int number : extractNumbers) {
        const TContentExtractPtr extract = findExtract(number);
        const TContentFilePtr file = extract ? extract->contentFile() : TContentFilePtr();
        // A number that no database knows is logged and skipped; it does not make the call fail.
        if (!file) {
            qCDebug(lcContentFile) << "Extract" << number << "is in no database or has no file, skipped";
            continue;
        }
        // Web videos and files without a UUID ask for no bytes from the store.
        if (file->mediaType == cmtVideo || file->uuid.isNull())
            continue;
        qCDebug(lcContentFile) << "-" << file->uuid << "-" << file->title();
        neededBlobs.insert(file->uuid);
        neededKb += file->sizeKb;
    }
    qCDebug(lcContentFile) << "Content needed" << neededKb << "kB";
    return true;
}

// Tries the thread's snapshot or, under the lock, the shared index, and then walks the files. An
// extract found by the walk is registered for the next lookup. A number that exists nowhere costs
// the full walk each time; numbers of 0 and below return at once.
TContentExtractPtr TContentFileData::findExtract(int extractNum)
{
    if (extractNum <= 0)
        return {};
    const auto lookUp = [extractNum](const ExtractIndex &index) -> TContentExtractPtr {
        // A number can have several entries, because entries stay in the index until clear(), even
        // when a file is read again and its old extracts are gone. Expired ones are passed over
        // and the first live one wins.
        for (auto it = index.constFind(extractNum); it != index.cend() && it.key() == extractNum; ++it) {
            if (TContentExtractPtr extract = it.value().toStrongRef())
                return extract;
        }
        return {};
    };
    struct TThreadIndex
    {
        // A number, not an address, identifies the registry: the thread's cache can outlive a
        // registry, and a later one might be placed at the same address.
        quint64 instance = 0;
        quint64 generation = 0;
        quint64 seen = 0;
        QSharedPointer<const ExtractIndex> index;
    };
    // A thread takes a snapshot only once the index has held still between two of its
    // lookups, so lookups among a run of changes (a read filling the index) use the lock and
    // no change has to copy an index a snapshot shares. An idle thread keeps its last
    // snapshot until its next lookup or its end; it holds only weak pointers.
    thread_local TThreadIndex cached;
    // Pairs with the release step in indexChanged: a thread that sees the new number also sees the
    // changes made before it.
    const quint64 now = mIndexGeneration.loadAcquire();
    // Suppose the index stands at generation 7. The first lookup finds no fitting snapshot, notes
    // 7 as seen and uses the lock. The second finds 7 again and takes a snapshot, and the third
    // reads it without locking. After a change to 8 the snapshot is dropped and the steps begin
    // again.
    if (cached.instance != mInstanceId || cached.generation != now || !cached.index) {
        cached.index.reset();
        if (cached.instance == mInstanceId && cached.seen == now) {
            cached.index = indexSnapshot(cached.generation);
        } else {
            cached.instance = mInstanceId;
            cached.seen = now;
            // This lock ends with the block, before the walk below. registerExtract takes mLock
            // for writing, and a thread that still held it for reading would wait for itself.
            QReadLocker locker(&mLock);
            if (TContentExtractPtr extract = lookUp(mIndex))
                return extract;
        }
    }
    if (cached.index) {
        if (TContentExtractPtr extract = lookUp(*cached.index))
            return extract;
    }
    // Catches extracts that are in a file's list but not in the index under this number, such as
    // one appended without registerExtract.
    TContentExtractPtr extract = searchFiles(extractNum);
    if (extract)
        registerExtract(extract);
    return extract;
}

quint64 TContentFileData::nextInstanceId()
{
    static QAtomicInteger<quint64> last;
    // The first id is 1, so the 0 in a fresh thread cache matches no registry.
    return last.fetchAndAddRelaxed(1) + 1;
}

QSharedPointer<const TContentFileData::ExtractIndex> TContentFileData::indexSnapshot(quint64 &generation)
{
    {
        // Threads can usually share a snapshot that exists already, and for that the read lock is
        // enough.
        QReadLocker locker(&mLock);
        if (mIndexSnapshot) {
            generation = mIndexGeneration.loadRelaxed();
            return mIndexSnapshot;
        }
    }
    QWriteLocker locker(&mLock);
    // Tested again, because another thread may have made the snapshot between the two locks.
    if (!mIndexSnapshot)
        mIndexSnapshot = QSharedPointer<const ExtractIndex>::create(mIndex);
    // Read while the lock is held. The generation steps only under the write lock, so the number
    // belongs to exactly this snapshot.
    generation = mIndexGeneration.loadRelaxed();
    return mIndexSnapshot;
}

// The caller holds mLock for writing and has already changed mIndex. Dropping the shared snapshot
// and stepping the generation belong together: without the step, threads would go on using their
// old snapshots.
void TContentFileData::indexChanged()
{
    mIndexSnapshot.reset();
    mIndexGeneration.fetchAndAddRelease(1);
    noteChange();
}

quint64 TContentFileData::changeCount() const
{
    // The registry's own changes and the tracker's marks are added up, so a caller has one number
    // to compare with an earlier one.
    return mChanges.loadAcquire() + TRecordChangeTracker::markCount();
}

void TContentFileData::noteChange()
{
    mChanges.fetchAndAddRelease(1);
}

TContentExtractPtr TContentFileData::searchFiles(int extractNum) const
{
    // This one lock also covers the extract lists, as registered files have mLock as their
    // extractListLock.
    QReadLocker locker(&mLock);
    for (const TContentFilePtr &file : std::as_const(mFiles)) {
        for (const TContentExtractPtr &extract : std::as_const(file->extracts)) {
            if (extract->extractNum == extractNum)
                return extract;
        }
    }
    return {};
}

TContentFilePtr TContentFileData::findFile(int fileNum) const
{
    QReadLocker locker(&mLock);
    return mFiles.findByNum(fileNum);
}

// Indexes the extract under the number it has now, so the number must be final before the call.
// The caller must not hold mLock, which is taken here twice.
void TContentFileData::registerExtract(const TContentExtractPtr &extract)
{
    {
        QReadLocker locker(&mLock);
        for (auto it = mIndex.constFind(extract->extractNum); it != mIndex.cend() && it.key() == extract->extractNum;
             ++it) {
            // An extract already indexed leaves the index alone, which keeps the threads'
            // snapshots valid. Another object with the same number does not count and gets its own
            // entry.
            if (it.value().toStrongRef() == extract)
                return;
        }
    }
    QWriteLocker locker(&mLock);
    mIndex.insert(extract->extractNum, extract);
    indexChanged();
}

void TContentFileData::addFile(const TContentFilePtr &file)
{
    // Done before the lock below is taken, since registerExtract locks for itself.
    for (const TContentExtractPtr &extract : std::as_const(file->extracts))
        registerExtract(extract);
    file->extractListLock = &mLock;
    QWriteLocker locker(&mLock);
    mFiles.append(file);
    noteChange();
}

TContentExtractPtr TContentFileData::addExtract(const TContentExtractPtr &source, TTaskResult &result,
                                                const QSqlDatabase &database)
{
    const TContentFilePtr file = source->contentFile();
    const auto counted = qScopeGuard([this] { noteChange(); });
    const int number = TContentExtract::getNewKey(result, database);
    // When the source's file is gone, null is returned without an error in result, so callers have
    // to test the pointer too.
    if (!result.isOk() || !file)
        return {};
    auto extract = TContentExtractPtr::create(*source);
    extract->extractNum = number;
    // The count is taken before the new extract joins the list: a file with only its default
    // extract gets "Extract 1".
    extract->name.setText(tr("Extract %1").arg(file->extracts.size()));
    extract->isDefault = false;
    // The copy brought along the source's record state. It is cleared first, so the new extract
    // counts as an insert and not as a change or a deletion.
    extract->setModified(false);
    extract->setDeleted(false);
    extract->setInserted();
    extract->editable = true;
    // The UUID must not be shared with the source; binding the record gives a custom extract its
    // own.
    extract->uuid = QUuid();
    extract->file = file;
    {
        // The block ends before registerExtract, which for a registered file takes this same lock.
        QWriteLocker locker(file->extractListLock);
        file->extracts.append(extract);
    }
    registerExtract(extract);
    return extract;
}

// The copy is not put into the file list; that is left to addFile. When a number cannot be had,
// the copy is still returned, with part of its extracts not yet renumbered or re-linked, so result
// decides whether it may be used.
TContentFilePtr TContentFileData::copyFile(const TContentFilePtr &source, TTaskResult &result,
                                           const QSqlDatabase &database)
{
    const QString prefix = TContentFile::tr("Copy of");
    const auto counted = qScopeGuard([this] { noteChange(); });
    auto copy = TContentFilePtr::create(*source);
    // With the original's UUID the copy would go on naming the original's bytes in the store.
    copy->uuid = QUuid();
    copy->setInserted();
    copy->editable = true;
    // A copy of a copy keeps its name, so the prefix does not pile up. The default extract's name
    // is treated the same way below.
    if (!copy->fileName.startsWith(prefix, Qt::CaseInsensitive))
        copy->fileName = prefixed(prefix, copy->fileName, TContentFile::fileNameMaxLength(database));
    copy->fileNum = TContentFile::getNewKey(result, database);
    if (!result.isOk())
        return copy;
    for (const TContentExtractPtr &extract : std::as_const(copy->extracts)) {
        const int number = TContentExtract::getNewKey(result, database);
        if (!result.isOk())
            break;
        extract->extractNum = number;
        extract->fileNum = copy->fileNum;
        // Until here the extract still points to the original file, as the copy constructor leaves
        // it.
        extract->file = copy;
        extract->setInserted();
        extract->editable = true;
        extract->uuid = QUuid();
        if (extract->isDefault && !extract->name.text().startsWith(prefix, Qt::CaseInsensitive)) {
            extract->name.setText(prefixed(prefix, extract->name.text(), TContentExtract::nameMaxLength(database)));
            // The title mirrors the default extract's name, so it has to follow the new one.
            copy->titleText = extract->name;
        }
        registerExtract(extract);
    }
    return copy;
}

bool TContentFileData::checkFileSave(TTaskResult &result, const QSqlDatabase &database, bool reloading)
{
    // With nothing changed, no transaction is opened. A file counts here also when only one of its
    // extracts changed.
    if (std::none_of(mFiles.cbegin(), mFiles.cend(), [](const TContentFilePtr &file) { return file->modified(); }))
        return true;
    if (reloading) {
        result.setError(tr("checkFileSave with modifications occurred while reloading!"),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    // All files are checked before the first write, so a missing default extract fails the save
    // with the database untouched.
    for (const TContentFilePtr &file : std::as_const(mFiles)) {
        if (!file->checkDefaultExtract(result)) {
            result.wrapError(tr("One or more files missing default details."));
            return false;
        }
    }
    // Deleted files and extracts leave their lists with the write and come back when it
    // rolls back: counted once the transaction is over either way.
    const auto counted = qScopeGuard([this] { noteChange(); });
    // Declared after the guard, so it is destroyed first: a rollback has put the lists back by the
    // time the change is counted.
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    auto writeFailed = [&result] {
        result.wrapError(tr("We couldn't save file/extract details."));
        return false;
    };
    // The deleted files first, from the last to the first; each leaves the list under the
    // lock and comes back there when the transaction rolls back.
    for (qsizetype i = mFiles.size() - 1; i >= 0; --i) {
        // This pointer, and later the undo action, keep the file alive once it has left the list.
        const TContentFilePtr file = mFiles.at(i);
        if (!file->deletedFlag())
            continue;
        if (!file->writeDB(result, query))
            return writeFailed();
        {
            // Held for the removal only. The undo action locks for itself, so no lock may be held
            // when the transaction rolls back.
            QWriteLocker locker(&mLock);
            mFiles.removeAt(i);
        }
        transaction.addUndoAction([this, i, file] {
            QWriteLocker locker(&mLock);
            TRecordListUndo::reinsert(mFiles, i, file);
        });
    }
    // The loop runs over a copy of the list because writeDB may take the same lock for writing to
    // remove deleted extracts. Holding even a read lock across the writes would block this thread
    // on itself.
    const TSharedDataRecordList<TContentFile> files = [this] {
        QReadLocker locker(&mLock);
        return mFiles;
    }();
    for (const TContentFilePtr &file : files) {
        if (!file->writeDB(result, query))
            return writeFailed();
    }
    if (!transaction.commit(result)) {
        result.wrapError(tr("We couldn't commit file/extract details."));
        return false;
    }
    return true;
}

// Empties the registry in three steps: the index and the file list go under the lock, then the
// files lose their lock pointer, then they are retired.
void TContentFileData::clear()
{
    mEnsembles.clear();
    mGenres.clear();
    mPeriods.clear();
    TSharedDataRecordList<TContentFile> files;
    {
        QWriteLocker locker(&mLock);
        mIndex.clear();
        indexChanged();
        // Swapping keeps the locked part short; the files are dealt with after the lock is
        // released.
        files.swap(mFiles);
    }
    for (const TContentFilePtr &file : std::as_const(files))
        file->extractListLock = nullptr;
    // The files just taken out stay alive until the next clear(), so weak links to them and their
    // extracts still resolve. Those retired before are now in the local list and are let go when
    // it ends.
    mRetiredFiles.swap(files);
    noteChange();
}

TIntTextList TContentFileData::ensembleList() const
{
    return choiceList(mEnsembles, &TContentEnsemble::ensembleNum);
}

TIntTextList TContentFileData::genreList() const
{
    return choiceList(mGenres, &TContentGenre::genreNum);
}

TIntTextList TContentFileData::periodList() const
{
    return choiceList(mPeriods, &TContentPeriod::periodNum);
}

// Works on a copy of the list and takes the cheapest way that settles it: the same fields as at
// the last sort, then a check of neighbours, then a full sort by keys. Only the full sort replaces
// mFiles and counts a change.
void TContentFileData::sortFiles()
{
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    const QSharedPointer<TComposerData> composers = TComposerData::instance();
    TSharedDataRecordList<TContentFile> sorted = [this] {
        QReadLocker locker(&mLock);
        return mFiles;
    }();
    // A list still in order (the usual case: nothing changed since the last sort) is
    // left as it is, after one comparison of each neighbouring pair.
    QHash<int, QString> composerNames;
    // By value: a later insertion may move the hash's entries.
    const auto composerName = [&](int composerNum) -> QString {
        auto found = composerNames.constFind(composerNum);
        if (found == composerNames.cend())
            found = composerNames.insert(composerNum, composers->composerName(composerNum, true));
        return *found;
    };
    // The order of the files: by composer name, pictures without a composer first, then by
    // title, media kind and number. The two compare calls order the files' composer names
    // and titles; each runs only when the order comes to it.
    const auto ordered = [](const TContentFile &a, const TContentFile &b, auto compareComposers,
                            auto compareTitles) {
        if (a.composerNum != b.composerNum) {
            const int order = compareComposers();
            // Two composers whose names compare equal are ordered by number, so the files of one
            // composer stay together instead of mixing with the other's.
            return order != 0 ? order < 0 : a.composerNum < b.composerNum;
        }
        // Reached only for equal composer numbers, so this puts the images ahead among the files
        // without a composer.
        const bool aLooseImage = a.composerNum == 0 && a.mediaType == cmtImage;
        const bool bLooseImage = b.composerNum == 0 && b.mediaType == cmtImage;
        if (aLooseImage != bLooseImage)
            return aLooseImage;
        const int order = compareTitles();
        if (order != 0)
            return order < 0;
        if (mediaRank(a.mediaType) != mediaRank(b.mediaType))
            return mediaRank(a.mediaType) < mediaRank(b.mediaType);
        // The file number settles every remaining tie. std::sort does not keep the order of equal
        // elements, so without it such files could change places from sort to sort.
        return a.fileNum < b.fileNum;
    };
    const auto inOrder = [&](const TContentFile &a, const TContentFile &b) {
        return ordered(
            a, b, [&] { return collator.compare(composerName(a.composerNum), composerName(b.composerNum)); },
            [&] { return collator.compare(a.title(), b.title()); });
    };
    // Files with the same fields the order compares, under the same collation, as the last
    // sort found or made are in order as they stand: compared without collating.
    QList<SortedAs> sortedAs;
    sortedAs.reserve(sorted.size());
    // Files in order come by composer: the name of the one before is asked for again.
    int lastComposer = 0;
    QString lastComposerName = composerName(0);
    for (const TContentFilePtr &file : std::as_const(sorted)) {
        if (file->composerNum != lastComposer) {
            lastComposer = file->composerNum;
            lastComposerName = composerName(lastComposer);
        }
        sortedAs.append({file->fileNum, file->composerNum, file->mediaType, lastComposerName, file->title()});
    }
    // Held to the end, so one sort runs at a time. mLock is taken inside it further down; code
    // that needs both must keep that order.
    QMutexLocker sortedAsLocker(&mSortedAsLock);
    // The locale is compared too, because the same texts can sort differently in another one.
    if (sortedAs == mSortedAs && collator.locale() == mSortedLocale)
        return;
    bool sortedAlready = true;
    for (qsizetype i = 1; i < sorted.size() && sortedAlready; ++i)
        sortedAlready = !inOrder(*sorted.at(i), *sorted.at(i - 1));
    if (sortedAlready) {
        // Remembered even though nothing moved, so the next call can stop at the comparison above.
        mSortedAs = std::move(sortedAs);
        mSortedLocale = collator.locale();
        return;
    }
    // Every name is collated once, into a key; the comparisons compare the keys. The keys
    // are made of the case-folded texts: in the C locale a collator's keys keep the case
    // that its comparisons ignore.
    const auto key = [&collator](const QString &text) { return collator.sortKey(text.toCaseFolded()); };
    struct Entry
    {
        TContentFilePtr file;
        // An index into composerKeys, not a pointer, because the vector moves its keys as it
        // grows.
        qsizetype composer;
        QCollatorSortKey title;
    };
    QHash<int, qsizetype> composerIndexes;
    std::vector<QCollatorSortKey> composerKeys;
    std::vector<Entry> entries;
    entries.reserve(std::size_t(sorted.size()));
    for (const TContentFilePtr &file : std::as_const(sorted)) {
        // One key per composer serves all of that composer's files. The composer numbers 7, 7 and
        // 3 make two keys, and the entries get the indexes 0, 0 and 1.
        auto found = composerIndexes.constFind(file->composerNum);
        if (found == composerIndexes.cend()) {
            composerKeys.push_back(key(composerName(file->composerNum)));
            found = composerIndexes.insert(file->composerNum, qsizetype(composerKeys.size()) - 1);
        }
        entries.push_back({file, *found, key(file->title())});
    }
    const auto before = [&](const Entry &x, const Entry &y) {
        return ordered(
            *x.file, *y.file,
            [&] { return composerKeys[std::size_t(x.composer)].compare(composerKeys[std::size_t(y.composer)]); },
            [&] { return x.title.compare(y.title); });
    };
    std::sort(entries.begin(), entries.end(), before);
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        sorted[i] = entries[std::size_t(i)].file;
        const TContentFile &file = *sorted.at(i);
        // The remembered fields were gathered in the old order. They are written again in the
        // sorted one, or the next call would find a difference and compare everything anew.
        sortedAs[i] = {file.fileNum, file.composerNum, file.mediaType, composerName(file.composerNum), file.title()};
    }
    mSortedAs = std::move(sortedAs);
    mSortedLocale = collator.locale();
    // The lock is needed only to exchange the lists; the collating and sorting above ran without
    // it.
    QWriteLocker locker(&mLock);
    mFiles.swap(sorted);
    noteChange();
}

void TContentFileData::retranslate()
{
    // Counted here because sortFiles counts only when it moves files, while the names below change
    // in either case.
    noteChange();
    TContentMediaTypeNames::retranslate();
    for (const auto &item : std::as_const(mEnsembles))
        item->name.retranslate();
    for (const auto &item : std::as_const(mGenres))
        item->name.retranslate();
    for (const auto &item : std::as_const(mPeriods)) {
        item->name.retranslate();
        item->broaderName.retranslate();
    }
    // Comes last, since a new language may change the composer names or the collation. After a
    // read it also brings the newly appended files into their places.
    sortFiles();
}
