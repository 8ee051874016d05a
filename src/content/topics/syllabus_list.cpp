/*
 * Loads syllabi with their levels, level flags, countries and drill options, and answers searches
 * over the loaded list. readDB appends the syllabi and fills in their levels; readOptions and
 * readAdminHidden work on syllabi already in the list, so they must run after it. The readers
 * attach rows to objects through a hash by syllabus number and skip rows without a match.
 * filterSql supplies their common conditions, and syllabusFetchFailed is asked after the row
 * loops. forEachAllowed decides which syllabi a filter lets through.
 */
#include "content/topics/syllabus_list.h"

#include "application/cloud/browser_content.h"
#include "application/i18n/i18n_system.h"
#include "content/content_settings.h"
#include "content/files/content_file_settings.h"
#include "content/music/duration.h"
#include "content/library/question_library_settings.h"
#include "content/topics/topic_manager.h"
#include "core/guards/memory_usage_logger.h"
#include "core/int_text_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcSyllabusList, "kd.content.syllabus")

using TSyllabusHash = QHash<int, TSyllabusPtr>;

TSyllabusHash hashByNum(const TSyllabusList &list)
{
    TSyllabusHash hash;
    hash.reserve(list.size());
    for (const TSyllabusPtr &syllabus : list)
        hash.insert(syllabus->syllabusNum, syllabus);
    return hash;
}

// Rows come ordered by syllabus, so the syllabus of the previous row mostly serves again.
class TSyllabusMatcher
{
public:
    // The hash is held by reference and must outlive the matcher.
    explicit TSyllabusMatcher(const TSyllabusHash &hash)
        : mHash(hash)
    {
    }

    // The reference returned is to mLast and changes with the next call for another number, so
    // callers use it within one row. An unknown number gives a null pointer.
    const TSyllabusPtr &find(int syllabusNum)
    {
        // The test for null also covers the first call, when mLastNum still holds 0 without any
        // lookup behind it.
        if (!mLast || mLastNum != syllabusNum) {
            mLastNum = syllabusNum;
            mLast = mHash.value(syllabusNum);
        }
        return mLast;
    }

private:
    const TSyllabusHash &mHash;
    TSyllabusPtr mLast;
    int mLastNum = 0;
};

// A row loop ends in the same way after the last row and on an error, so this is asked after the
// loop to tell the two apart. It returns true on an error and records the statement in the result.
bool syllabusFetchFailed(TTaskResult &result, const TSqlQuery &query, const QString &sql)
{
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), sql, 0);
    return true;
}

QByteArray bytesOr(const TSqlQuery &query, int index)
{
    // QSqlRecord::indexOf gives -1 for a column the result does not have; its text is then read as
    // empty.
    return index >= 0 ? query.valueByteArrayAt(index) : QByteArray();
}

// The level flag kinds of the content flags query.
enum TLevelFlagKind { lfDesktopOnly = 1, lfHarmonyWriting = 2, lfRecording = 3, lfVideo = 4 };

// Builds one statement whose rows are pairs of flag kind and level number. The constants 1 to 4
// selected first in the parts match TLevelFlagKind, on which readDB switches, so both must change
// together. A level that fits several kinds comes back once for each.
QString levelFlagsSql(const QString &condition, const QList<int> &browserTypes)
{
    const QString questionJoin = QStringLiteral(
        " from G_SYLLABUS S, G_LEVEL L, L_CONTENT_QUESTION LQ, c_content_question cq"
        " where L.SYLLABUS_NUM = S.SYLLABUS_NUM and LQ.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM"
        " and cq.QUESTION_NUM = LQ.QUESTION_NUM and L.USER_NUM is null %1");
    QStringList parts;
    // An empty type list would give "not in ()", which is not valid SQL, so the part is left out
    // and no level gets flag kind 1.
    if (!browserTypes.isEmpty()) {
        QStringList types;
        for (const int type : browserTypes)
            types.append(QString::number(type));
        // The condition fills %1 before the second literal is added; that literal's own marker
        // starts at %2 and is filled apart.
        parts.append(QString(QStringLiteral("select distinct 1, L.level_def_num") + questionJoin).arg(condition)
                     + QStringLiteral(" and cq.question_type not in (%2)").arg(types.join(QLatin1Char(','))));
    }
    // arg replaces the lowest-numbered marker left, whatever its place in the text. So 13, 14, 7,
    // 3, 0 and 17 go to %2 up to %7 in turn, and the test reads: question_type in (13, 14, 17), or
    // question_type in (7, 3) with ENTER_CHORD_SYMBOL_TYPE = 0.
    parts.append(QString(QStringLiteral("select distinct 2, L.level_def_num") + questionJoin).arg(condition)
                 + QStringLiteral(" and (cq.question_type in (%2, %3, %7)\n"
                                  " or (cq.question_type in (%4, %5) and cq.ENTER_CHORD_SYMBOL_TYPE = %6))")
                       .arg(13)
                       .arg(14)
                       .arg(7)
                       .arg(3)
                       .arg(0)
                       .arg(17));
    parts.append(QString(QStringLiteral("select distinct 3, L.level_def_num") + questionJoin).arg(condition)
                 + QStringLiteral(" and cq.question_type in (%2)").arg(15));
    // This part joins the question extracts in place of the questions, so it cannot build on
    // questionJoin.
    parts.append(QStringLiteral("select distinct 4, L.level_def_num"
                                " from G_SYLLABUS S, G_LEVEL L, L_CONTENT_QUESTION LQ, c_question_extract ce"
                                " where L.SYLLABUS_NUM = S.SYLLABUS_NUM and LQ.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM"
                                " and ce.QUESTION_NUM = LQ.QUESTION_NUM and L.USER_NUM is null %1")
                     .arg(condition)
                 + QStringLiteral(" and ce.extract_usage in (%2)").arg(31));
    // Plain "union all" brings no duplicates, since the parts differ in their first column and
    // each is distinct in itself.
    return parts.join(QStringLiteral("\nunion all\n"));
}

} // namespace

// Joins the conditions that apply and puts the prefix before them, with a space at each end so
// that callers can paste the text between clauses. The prefix "and", includeAll false, kctAll and
// number 5 give " and (s.SYLLABUS_NUM = 5) and (s.SYLLABUS_NUM <> 3) ". The statement around it
// must give G_SYLLABUS the alias s.
QString TSyllabusList::filterSql(const QString &prefix, bool includeAll, TKoldarContentType contentType,
                                 int syllabusNum)
{
    QStringList conditions;
    // Number 0 stands for all syllabi and adds no condition.
    if (syllabusNum != 0)
        conditions.append(QStringLiteral("(s.SYLLABUS_NUM = %1)").arg(syllabusNum));
    // Syllabus 3 is never offered.
    if (!includeAll)
        conditions.append(QStringLiteral("(s.SYLLABUS_NUM <> %1)").arg(3));
    if (contentType == kctKoldar)
        conditions.append(builtInNumCondition(QStringLiteral("s.SYLLABUS_NUM")));
    else if (contentType == kctClient)
        conditions.append(customNumCondition(QStringLiteral("s.SYLLABUS_NUM")));
    // With no condition the prefix is dropped as well, or the statement would be left with a bare
    // "where".
    if (conditions.isEmpty())
        return QString();
    QString text = conditions.join(QStringLiteral(" and "));
    if (!prefix.isEmpty())
        text = prefix + QLatin1Char(' ') + text;
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

// Reads syllabi, levels, level flags and countries in this order, as the later passes find their
// objects in the hashes filled by the earlier ones. Syllabi are appended to what the list already
// holds, without a test for a number that is there already. Those appended before a failure stay
// in the list.
bool TSyllabusList::readDB(TTaskResult &result, const QSqlDatabase &database,
                           const QSharedPointer<TTopicManager> &topicManager, bool includeAll,
                           TKoldarContentType contentType, int syllabusNum)
{
    TMemoryUsageLogger memory(
        QStringLiteral("load syllabi number: %1 contentType %2").arg(syllabusNum).arg(int(contentType)),
        &lcSyllabusList());
    TSqlQuery query(database);
    // The rows are read once from first to last, and forward-only mode spares the driver from
    // keeping them all for moving back.
    query.setForwardOnly(true);

    QString sql = QStringLiteral("select s.* from G_SYLLABUS s")
        + filterSql(QStringLiteral("where"), includeAll, contentType, syllabusNum);
    if (!query.exec(result, sql))
        return false;
    const QSqlRecord record = query.record();
    const auto column = [&record](const char *name) { return record.indexOf(QLatin1String(name)); };
    const int iNum = column("SYLLABUS_NUM");
    const int iName = column("SYLLABUS_NAME");
    const int iCreated = column("CREATED");
    const int iCountry = column("SYLLABUS_COUNTRY");
    const int iDesc = column("SYLLABUS_DESC");
    const int iEditable = column("EDITABLE");
    const int iTerminology = column("ALLOW_TERMINOLOGY_CHANGE");
    const int iEnableUsers = column("ENABLE_USERS");
    const int iEnableAdmin = column("ENABLE_ADMIN");
    const int iCopyright = column("COPYRIGHT_MESSAGE");
    const int iSolfege = column("ALLOW_SOLFEGE_CHANGE");
    const int iImported = column("IMPORTED");
    const int iLock = column("LOCK_WHEN_IMPORTED");
    const int iTranslate = column("TRANSLATE");
    const int iCreatedBy = column("CREATED_BY");
    const int iHidden = column("HIDDEN");
    const int iOptions = column("DRILL_OPTIONS_NUM");
    const int iSortKey = column("SORT_KEY");
    const int iDeprecated = column("IS_DEPRECATED");
    const int iAdminHidden = column("ADMIN_HIDDEN");
    const int iUuid = column("UUID");
    const int iPdfYar = column("DOWNLOAD_PDF_YAR");
    const int iPdfZen = column("DOWNLOAD_PDF_ZEN");
    // A column the database lacks has index -1, and the flag then takes the default passed in,
    // which in the calls below equals the member's default in TSyllabus.
    const auto flag = [&query](int index, bool current) {
        return index >= 0 ? query.valueIntAt(index) != 0 : current;
    };

    // The hash starts with the syllabi already in the list. One read now takes the place of an
    // earlier one with the same number, so the level and country rows below go to the newest
    // object.
    TSyllabusHash hash = hashByNum(*this);
    int count = 0;
    while (query.next()) {
        auto syllabus = QSharedPointer<TSyllabus>::create();
        syllabus->syllabusNum = query.valueIntAt(iNum);
        // isTranslatable looks at the number and at translate, so both must be set before it is
        // asked; its answer then governs how the three texts are taken in.
        syllabus->translate = flag(iTranslate, false);
        const bool translatable = syllabus->isTranslatable();
        syllabus->name.setSourceUtf8(bytesOr(query, iName), translatable);
        syllabus->description.setSourceUtf8(bytesOr(query, iDesc), translatable);
        syllabus->copyrightMessage.setSourceUtf8(bytesOr(query, iCopyright), translatable);
        if (iCreated >= 0)
            syllabus->created = query.valueDateTimeAt(iCreated);
        if (iCountry >= 0)
            syllabus->syllabusCountry = query.valueStringAt(iCountry);
        syllabus->editable = flag(iEditable, true);
        syllabus->allowTerminologyChange = flag(iTerminology, false);
        syllabus->enableUsers = flag(iEnableUsers, true);
        syllabus->enableAdmin = flag(iEnableAdmin, true);
        syllabus->allowSolfegeChange = flag(iSolfege, false);
        syllabus->imported = flag(iImported, false);
        syllabus->lockWhenImported = flag(iLock, false);
        if (iCreatedBy >= 0)
            syllabus->createdBy = query.valueIntAt(iCreatedBy);
        syllabus->hidden = flag(iHidden, false);
        if (iOptions >= 0)
            syllabus->drillOptions.drillOptionsNum = query.valueIntAt(iOptions);
        if (iSortKey >= 0)
            syllabus->sortKey = query.valueStringAt(iSortKey);
        syllabus->isDeprecated = flag(iDeprecated, false);
        syllabus->adminHidden = flag(iAdminHidden, false);
        if (iUuid >= 0)
            syllabus->uuid = QUuid::fromString(query.valueStringAt(iUuid).trimmed());
        if (iPdfYar >= 0)
            syllabus->downloadPdfYar = query.valueStringAt(iPdfYar);
        if (iPdfZen >= 0)
            syllabus->downloadPdfZen = query.valueStringAt(iPdfZen);
        syllabus->retranslate();
        append(syllabus);
        hash.insert(syllabus->syllabusNum, syllabus);
        ++count;
    }
    if (syllabusFetchFailed(result, query, sql))
        return false;
    qCDebug(lcSyllabusList) << "syllabus count" << count;

    // Levels, of the topics of this application only (the all-topics build reads those of
    // the administration application; the web application reads every topic's). The
    // application's topics are read once and the level rows tested against them here: a
    // test in the level statement searched the application's groups again for every
    // level, and a join would give a topic in two groups its levels twice or need a sort
    // of every wide level row, which now come in the order of the level index.
    int appNum = TQuestionLibrarySettings::current().appNum;
    if (appNum == 3)
        appNum = 0;
    // An unset optional means no topic test at all, unlike an empty set, which would reject every
    // level row.
    std::optional<QSet<int>> appTopics;
    if (appNum != 4) {
        sql = QStringLiteral("select distinct TG.TOPIC_NUM from G_TOPIC_GROUPS TG where TG.APP_NUM = %1").arg(appNum);
        if (!query.exec(result, sql))
            return false;
        QSet<int> topics;
        while (query.next())
            topics.insert(query.valueIntAt(0));
        if (syllabusFetchFailed(result, query, sql))
            return false;
        appTopics = std::move(topics);
    }
    const QString condition = filterSql(QStringLiteral("and"), includeAll, contentType, syllabusNum);
    // The left join keeps levels that have no options row. A database without the options table
    // gets a statement that does not mention it, as it would fail otherwise.
    if (TSqlSchema::hasTable(database, QStringLiteral("G_LEVEL_OPTIONS")))
        sql = QStringLiteral(
            "select L.*, LO.OPTIONS as OPTIONS_JSON, LO.OPTIONS_BLOB, (select count(*) from l_content_question lq "
            "where lq.level_def_num = l.level_def_num) as library_question_count from G_SYLLABUS S inner join G_LEVEL L "
            "on (L.SYLLABUS_NUM = S.SYLLABUS_NUM) left join G_LEVEL_OPTIONS LO on (LO.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM)");
    else
        sql = QStringLiteral("select L.*, (select count(*) from l_content_question lq where lq.level_def_num = "
                             "l.level_def_num) as library_question_count from G_SYLLABUS S inner join G_LEVEL L on "
                             "(L.SYLLABUS_NUM = S.SYLLABUS_NUM)");
    // Levels with a USER_NUM are left out. The order by syllabus and topic lets the matcher and
    // the topic kept below serve for whole runs of rows, and the sequence number puts the levels
    // in order within their topic.
    sql += QStringLiteral(" where L.USER_NUM is null") + condition
        + QStringLiteral(" order by L.SYLLABUS_NUM, L.TOPIC_NUM, L.LEVEL_SEQ_NUM");
    if (!query.exec(result, sql))
        return false;
    const TLevelColumnIndexes levelColumns = TLevel::columnIndexes(query.record());
    QHash<int, TLevelPtr> levels;
    TSyllabusMatcher matcher(hash);
    QSharedPointer<TSyllabusTopic> topic;
    int topicSyllabusNum = 0;
    int topicNum = 0;
    int levelCount = 0;
    while (query.next()) {
        const int rowSyllabusNum = query.valueIntAt(levelColumns.syllabusNum);
        const TSyllabusPtr &syllabus = matcher.find(rowSyllabusNum);
        if (!syllabus)
            continue;
        const int rowTopicNum = query.valueIntAt(levelColumns.topicNum);
        if (appTopics && !appTopics->contains(rowTopicNum))
            continue;
        // The topic entry is fetched again when the row's syllabus or topic changes, or when the
        // last fetch gave null. topicLevels adds the entry if needed, so a topic enters the
        // syllabus with its first level row.
        if (!topic || topicSyllabusNum != rowSyllabusNum || topicNum != rowTopicNum) {
            topic = syllabus->topicLevels(rowTopicNum, *topicManager);
            topicSyllabusNum = rowSyllabusNum;
            topicNum = rowTopicNum;
        }
        // The topic manager does not know this topic, so its levels are not loaded.
        if (!topic)
            continue;
        const int levelNum = query.valueIntAt(levelColumns.levelDefNum);
        TLevelPtr level;
        // A level number already in the topic is read again into the same object, so that it does
        // not stand in the list twice.
        for (const TLevelPtr &existing : std::as_const(topic->levels)) {
            if (existing->levelNum == levelNum) {
                level = existing;
                break;
            }
        }
        if (!level) {
            level = TLevelPtr::create();
            topic->levels.append(level);
        }
        if (!level->readRow(result, query, levelColumns, false))
            return false;
        levels.insert(level->levelNum, level);
        ++levelCount;
    }
    if (syllabusFetchFailed(result, query, sql))
        return false;
    qCDebug(lcSyllabusList) << "levels count" << levelCount;

    QList<int> browserTypes = TBrowserContent::instance().libraryQTypes().values();
    // Sorting gives the type list in the flags statement a fixed order, whatever order values()
    // returns.
    std::sort(browserTypes.begin(), browserTypes.end());
    sql = levelFlagsSql(condition, browserTypes);
    if (!query.exec(result, sql))
        return false;
    int flagCount = 0;
    while (query.next()) {
        // The flags statement does not test the application's topics, so it also returns levels
        // that were skipped above; they are missing from the hash and give null here.
        const TLevelPtr level = levels.value(query.valueIntAt(1));
        ++flagCount;
        if (!level)
            continue;
        switch (query.valueIntAt(0)) {
        case lfDesktopOnly:
            level->hasDesktopOnlyQuestions = true;
            break;
        case lfHarmonyWriting:
            level->hasHarmonyWritingQuestions = true;
            break;
        case lfRecording:
            level->hasRecordingQuestions = true;
            break;
        case lfVideo:
            level->hasVideoQuestions = true;
            break;
        default:
            break;
        }
    }
    if (syllabusFetchFailed(result, query, sql))
        return false;
    qCDebug(lcSyllabusList) << "qtype count" << flagCount;

    // A client read leaves the countries out. When reloadDB runs one after the built-in read, the
    // hash still holds the built-in syllabi and this statement asks for kctAll, so their countries
    // could be appended a second time.
    if (contentType != kctClient) {
        sql = QStringLiteral("select s.SYLLABUS_NUM, sc.COUNTRY from G_SYLLABUS s, G_SYLLABUS_COUNTRY sc where "
                             "sc.SYLLABUS_NUM = s.SYLLABUS_NUM")
            + filterSql(QStringLiteral("and"), includeAll, kctAll, syllabusNum)
            + QStringLiteral(" order by s.SYLLABUS_NUM, sc.COUNTRY");
        if (!query.exec(result, sql))
            return false;
        TSyllabusMatcher countryMatcher(hash);
        int countryCount = 0;
        while (query.next()) {
            ++countryCount;
            // The country is trimmed because forEachAllowed compares it exactly with the filter's
            // country.
            if (const TSyllabusPtr &syllabus = countryMatcher.find(query.valueIntAt(0)))
                syllabus->countries.append(query.valueStringAt(1).trimmed());
        }
        if (syllabusFetchFailed(result, query, sql))
            return false;
        qCDebug(lcSyllabusList) << "country count" << countryCount;
    }
    return true;
}

// Replaces the whole list. With built-in content kept locally, the built-in syllabi come from the
// local connection and the school's own from the main database, and the second read is tried just
// when the first succeeds. Of the drill options this brings in the number alone; their values come
// with readOptions.
bool TSyllabusList::reloadDB(TTaskResult &result, const QSqlDatabase &mainDatabase,
                             const QSharedPointer<TTopicManager> &topicManager, bool includeAll)
{
    clear();
    bool ok;
    const TContentFileSettings &settings = TContentFileSettings::current();
    if (settings.readBuiltInContentLocally) {
        qCDebug(lcSyllabusList) << "syllabus.reloadDB:  Reading Koldar only from local database";
        ok = readDB(result, QSqlDatabase::database(settings.localConnectionName), topicManager, includeAll, kctKoldar,
                    0);
        if (ok) {
            qCDebug(lcSyllabusList) << "syllabus.reloadDB:  Reading client only from main database";
            ok = readDB(result, mainDatabase, topicManager, includeAll, kctClient, 0);
        }
    } else {
        qCDebug(lcSyllabusList) << "syllabus.reloadDB:  Reading all from main database";
        ok = readDB(result, mainDatabase, topicManager, includeAll, kctAll, 0);
    }
    // This runs after a failed read too, on the syllabi that were loaded until then.
    retranslate();
    return ok;
}

bool TSyllabusList::readOptions(TTaskResult &result, const QSqlDatabase &database, bool includeAll, int syllabusNum)
{
    TMemoryUsageLogger memory(QStringLiteral("load syllabi options number: %1").arg(syllabusNum), &lcSyllabusList());
    const TSyllabusHash hash = hashByNum(*this);
    // The selects below already have a where clause, hence the prefix "and".
    const QString condition = filterSql(QStringLiteral("and"), includeAll, kctAll, syllabusNum);
    TSqlQuery query(database);
    query.setForwardOnly(true);

    // Reads each row of the options table into its syllabus's options with the row
    // reader given, its columns found once per result.
    const auto readRows = [&]<typename Columns>(const QString &select, const char *orderBy, const char *label,
                                                void (TDrillOptions::*readRow)(const TSqlQuery &, const Columns &)) {
        const QString sql = select + condition + QLatin1String(orderBy);
        if (!query.exec(result, sql))
            return false;
        const QSqlRecord record = query.record();
        const int iNum = record.indexOf(QLatin1String("SYLLABUS_NUM"));
        // The type is deduced from the row reader passed in, so each call brings the set of column
        // indexes that its reader expects.
        Columns columns;
        columns.read(record);
        TSyllabusMatcher matcher(hash);
        int count = 0;
        while (query.next()) {
            ++count;
            // Rows of a syllabus that is not in the list are skipped, though the logged count
            // includes them.
            if (const TSyllabusPtr &syllabus = matcher.find(query.valueIntAt(iNum)))
                (syllabus->drillOptions.*readRow)(query, columns);
        }
        if (syllabusFetchFailed(result, query, sql))
            return false;
        qCDebug(lcSyllabusList) << label << count;
        return true;
    };

    // The first read that fails ends the method; options read before it stay in their syllabi.
    if (!readRows(QStringLiteral("select s.SYLLABUS_NUM, gdo.* from G_SYLLABUS s, G_DRILL_OPTIONS gdo where "
                                 "gdo.DRILL_OPTIONS_NUM = s.DRILL_OPTIONS_NUM"),
                  " order by SYLLABUS_NUM", "options count", &TDrillOptions::readRow))
        return false;
    // The second order column fixes the order in which the rows of one syllabus reach the row
    // reader.
    if (!readRows(QStringLiteral("select s.SYLLABUS_NUM, gss.* from G_SYLLABUS s, G_DRILL_SOLFEGE gss where "
                                 "gss.DRILL_OPTIONS_NUM = s.DRILL_OPTIONS_NUM"),
                  " order by s.SYLLABUS_NUM, gss.SYLLABLES_MOVABLE", "syllables count", &TDrillOptions::readSolfegeRow))
        return false;
    if (!readRows(QStringLiteral("select s.SYLLABUS_NUM, cs.* from G_SYLLABUS s, G_DRILL_CHORD_SYMBOL cs where "
                                 "cs.DRILL_OPTIONS_NUM = s.DRILL_OPTIONS_NUM"),
                  " order by s.SYLLABUS_NUM, cs.SYMBOL_NUM", "symbols count", &TDrillOptions::readSymbolRow))
        return false;
    if (!readRows(QStringLiteral("select s.SYLLABUS_NUM, tg.* from G_SYLLABUS s, G_DRILL_TIME_SIG_GROUPING tg where "
                                 "tg.DRILL_OPTIONS_NUM = s.DRILL_OPTIONS_NUM"),
                  " order by s.SYLLABUS_NUM, tg.TIME_SIG_NUM, tg.GROUPING_NUM", "time sigs count", &TDrillOptions::readTimeSigRow))
        return false;
    retranslate();
    return true;
}

// Updates adminHidden alone, on syllabi already in the list, so the flag can be taken from another
// database than the syllabi themselves. Built-in syllabi other than number 3 are asked for, and
// the statement names ADMIN_HIDDEN outright, so the database must have that column.
bool TSyllabusList::readAdminHidden(TTaskResult &result, const QSqlDatabase &database)
{
    TMemoryUsageLogger memory(QStringLiteral("load syllabi hidden:"), &lcSyllabusList());
    const QString sql = QStringLiteral("select s.SYLLABUS_NUM, s.ADMIN_HIDDEN from G_SYLLABUS s")
        + filterSql(QStringLiteral("where"), false, kctKoldar, 0) + QStringLiteral(" order by SYLLABUS_NUM");
    TSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(result, sql))
        return false;
    const TSyllabusHash hash = hashByNum(*this);
    int count = 0;
    while (query.next()) {
        ++count;
        if (const TSyllabusPtr syllabus = hash.value(query.valueIntAt(0)))
            syllabus->adminHidden = query.valueIntAt(1) != 0;
    }
    if (syllabusFetchFailed(result, query, sql))
        return false;
    qCDebug(lcSyllabusList) << "hidden read count" << count;
    return true;
}

TSyllabusPtr TSyllabusList::readSyllabus(TTaskResult &result, const QSqlDatabase &database,
                                         const QSharedPointer<TTopicManager> &topicManager, int syllabusNum)
{
    // The read goes into a temporary list, so a failure leaves nothing half-read behind. The
    // syllabus returned outlives that list through its shared pointer.
    TSyllabusList list;
    if (!list.readDB(result, database, topicManager, false, kctClient, syllabusNum))
        return {};
    // The read is limited to kctClient, so the number of a built-in syllabus finds no row and is
    // reported as not on file.
    if (list.size() != 1) {
        result.setError(tr("Syllabus %1 is not on file.").arg(syllabusNum), TErrorTypeNS::etGeneralError);
        return {};
    }
    if (!list.readOptions(result, database, false, syllabusNum))
        return {};
    return list.first();
}

int TSyllabusList::copySyllabus(TTaskResult &result, const QSqlDatabase &database,
                                const QSharedPointer<TTopicManager> &topicManager, int sourceNum)
{
    QElapsedTimer timer;
    timer.start();
    const int newNum = TSyllabus::copySyllabus(result, sourceNum, database);
    qCDebug(lcSyllabusList) << "copySyllabus:" << timer.elapsed() << "milliseconds";
    // The copy in the database may report its failure with a negative number; here every failure
    // becomes 0.
    if (newNum < 1 || !result.isOk())
        return 0;
    const TSyllabusPtr copy = readSyllabus(result, database, topicManager, newNum);
    if (!copy) {
        result.wrapError(tr("Unable to read copied syllabus %1.").arg(newNum));
        return 0;
    }
    // The copy joins this list after it has been read together with its options, so a half-read
    // one does not show up in it.
    append(copy);
    return newNum;
}

void TSyllabusList::retranslate()
{
    for (const TSyllabusPtr &syllabus : std::as_const(*this))
        syllabus->retranslate();
}

TSyllabusPtr TSyllabusList::findSyllabus(int syllabusNum) const
{
    for (const TSyllabusPtr &syllabus : *this) {
        if (syllabus->syllabusNum == syllabusNum)
            return syllabus;
    }
    return {};
}

int TSyllabusList::rhythmNaming(int syllabusNum) const
{
    const TSyllabusPtr syllabus = findSyllabus(syllabusNum);
    // An unknown number falls back on the naming in TContentSettings.
    if (!syllabus)
        return TContentSettings::instance().rhythmNaming();
    return syllabus->drillOptions.isRhythmUS() ? TDuration::American : TDuration::British;
}

TLevelPtr TSyllabusList::findLevel(int levelNum) const
{
    for (const TSyllabusPtr &syllabus : *this) {
        if (TLevelPtr level = syllabus->findLevel(levelNum))
            return level;
    }
    return {};
}

QString TSyllabusList::copyrightMessage(int syllabusNum) const
{
    const TSyllabusPtr syllabus = findSyllabus(syllabusNum);
    return syllabus ? syllabus->copyrightMessage.text() : QString();
}

// Compares the names as displayed and ignores case, so "Grade 1" and "GRADE 1" count as the same.
// excludedNum lets a syllabus be compared with the others without meeting its own name, and
// syllabi marked deleted do not block theirs. The result is an index in this list, or -1 when no
// other has the name.
qsizetype TSyllabusList::indexOfName(int excludedNum, const QString &name) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        const TSyllabusPtr &syllabus = at(i);
        if (syllabus->syllabusNum == excludedNum || syllabus->deletedFlag())
            continue;
        if (syllabus->name.text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TSyllabusList::syllabusUsingTopic(int topicNum) const
{
    for (const TSyllabusPtr &syllabus : *this) {
        for (const auto &topic : std::as_const(syllabus->topics)) {
            // A topicNum of 0 or less matches any topic, which asks whether some syllabus has
            // levels at all. A topic entry without levels does not count as use.
            if ((topicNum <= 0 || topic->topicNum == topicNum) && !topic->levels.isEmpty())
                return syllabus->name.text();
        }
    }
    return QString();
}

void TSyllabusList::rhythmUSMap(QMap<int, bool> &map) const
{
    // The caller's map is emptied first, so it ends up holding the syllabi of this list alone.
    map.clear();
    for (const TSyllabusPtr &syllabus : *this)
        map.insert(syllabus->syllabusNum, syllabus->drillOptions.isRhythmUS());
}

void TSyllabusList::translatableNums(QList<int> &nums) const
{
    nums.clear();
    for (const TSyllabusPtr &syllabus : *this) {
        if (syllabus->isTranslatable())
            nums.append(syllabus->syllabusNum);
    }
}

void TSyllabusList::forEachAllowed(const Filter &filter, const std::function<void(const TSyllabusPtr &)> &function) const
{
    const int appNum = TQuestionLibrarySettings::current().appNum;
    // The administration application and the all-topics build show hidden syllabi.
    const bool hideHidden = appNum != 0 && appNum != 3;
    // Languages whose code starts with "en", such as en_GB, skip the translation test.
    const bool checkMissing =
        filter.checkTranslation && !Ti18nSystem::instance()->languageCode().startsWith(QLatin1String("en"));

    for (const TSyllabusPtr &syllabus : *this) {
        // The first branch that applies decides, so their order matters. The school's own syllabi
        // are settled by content type before deprecation, the hidden flag and country are looked
        // at. With a country set in the filter, a school's syllabus can therefore pass without it,
        // while a built-in one needs that country in its list.
        bool allowed;
        if (filter.excludeAdminHidden && syllabus->adminHidden)
            allowed = false;
        else if (!isBuiltInNum(syllabus->syllabusNum))
            allowed = filter.contentType != kctKoldar;
        else if (filter.excludeDeprecated && syllabus->isDeprecated)
            allowed = false;
        else if (filter.contentType == kctClient)
            allowed = false;
        else if (hideHidden && syllabus->hidden)
            allowed = false;
        else
            allowed = filter.country.isEmpty() || syllabus->countries.contains(filter.country);
        // Coming after the simple tests, the catalogue lookup is made just for syllabi that have
        // passed them.
        if (allowed && checkMissing && syllabus->missingTranslation())
            allowed = false;
        // includeNums overrides the tests above, the admin-hidden one included: with 12 among its
        // numbers, syllabus 12 is passed on even when its name lacks a translation.
        if (!allowed && filter.includeNums && filter.includeNums->contains(syllabus->syllabusNum))
            allowed = true;
        if (allowed)
            function(syllabus);
    }
}

TIntTextList TSyllabusList::getValuesAllowed(const Filter &filter) const
{
    return getValuesAllowedCountry(filter);
}

TIntTextList TSyllabusList::getValuesAllowedCountry(const Filter &filter) const
{
    // Sorting works on a separate list of pointers, so the order of this list is untouched. The
    // sorter is given sortKey, while the entries show the names.
    QList<TSyllabusPtr> taken;
    forEachAllowed(filter, [&taken](const TSyllabusPtr &syllabus) { taken.append(syllabus); });
    std::sort(taken.begin(), taken.end(),
              Ti18nSystem::make_sorter<TSyllabusPtr>(Qt::CaseInsensitive,
                                                     [](const TSyllabusPtr &syllabus) { return syllabus->sortKey; }));
    TIntTextList values(int(taken.size()));
    for (const TSyllabusPtr &syllabus : std::as_const(taken))
        values.add(syllabus->syllabusNum, syllabus->name.text());
    return values;
}

std::function<void()> TSyllabusList::enableSymbols(const QList<int> &symbolNums)
{
    QList<QPair<TSyllabusPtr, QList<TDrillOptions::SymbolEntry>>> before;
    before.reserve(size());
    for (const TSyllabusPtr &syllabus : std::as_const(*this)) {
        // The symbols must be copied before the loop below changes them in place. Qt lists share
        // their data until one is written to, so taking the copy costs little.
        before.append({syllabus, syllabus->drillOptions.jazzSymbols});
        for (const int symbolNum : symbolNums)
            syllabus->drillOptions.setSymbolEnabled(symbolNum, true);
    }
    // The function returned takes the change back when the caller invokes it. It holds the syllabi
    // by shared pointer, so it works even after they have left the list. Each symbol list is put
    // back whole, so symbol changes made in between are lost too.
    return [before] {
        for (const auto &[syllabus, symbols] : before)
            syllabus->drillOptions.jazzSymbols = symbols;
    };
}
