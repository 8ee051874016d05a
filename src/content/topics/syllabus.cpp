/*
 * Saves, copies, checks and searches a syllabus with its topics and levels. writeDB first stores
 * the drill options and settles the uuid, then hands the row to the base record; levels are saved
 * apart, through writeLevels. Changes that a save makes in memory, such as a new options number, a
 * new uuid or a removed level, are paired with undo actions on the query for the case of a
 * rollback. Texts are translated for built-in numbers and for syllabi with translate set.
 */
#include "content/topics/syllabus.h"

#include "application/i18n/i18n_system.h"
#include "content/topics/topic_manager.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTranslator>
#include <QtSql/QSqlDatabase>

namespace {

Q_LOGGING_CATEGORY(lcSyllabus, "kd.content.syllabus")

const QString syllabusTable = QStringLiteral("G_SYLLABUS");

int columnLength(const QSqlDatabase &database, const char *column)
{
    return TSqlSchema::fieldLength(database, syllabusTable, QLatin1String(column), true);
}

} // namespace

TSyllabus::~TSyllabus() = default;

bool TSyllabus::modified() const
{
    // An options number of 0 means the drill options have no stored row yet, so the syllabus
    // counts as modified until they are written. Changes in levels do not count here;
    // levelsModified reports those.
    return TDataRecord::modified() || drillOptions.drillOptionsNum == 0 || drillOptions.optionsChanged
        || drillOptions.solfegeChanged || drillOptions.symbolsChanged || drillOptions.groupingsChanged;
}

bool TSyllabus::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // A syllabus marked deleted skips its options and uuid and goes straight to the base writeDB.
    if (!deletedFlag()) {
        // The row takes the options number about to be made.
        if (drillOptions.drillOptionsNum == 0)
            setModified();
        // This copy serves twice: a failed writeOptions restores all of it at once, and the undo
        // action below takes the number and the change flags from it.
        const TDrillOptions before = drillOptions;
        if (!drillOptions.writeOptions(result, query)) {
            drillOptions = before;
            return false;
        }
        // A rolled-back save stored neither the options nor their number: a retry must
        // write them all again.
        TRecordListUndo::addUndoAction(query, [self = this, life = mLife.weak(), before] {
            // The action may run after the syllabus is gone; the weak life token tells so before
            // self is touched.
            if (life.expired())
                return;
            // Just the number and the change flags go back, not the whole copy, so option values
            // edited after the save are kept.
            self->drillOptions.drillOptionsNum = before.drillOptionsNum;
            self->drillOptions.optionsChanged = before.optionsChanged;
            self->drillOptions.solfegeChanged = before.solfegeChanged;
            self->drillOptions.symbolsChanged = before.symbolsChanged;
            self->drillOptions.groupingsChanged = before.groupingsChanged;
        });
        // This must come before the base writeDB, so that the new uuid is bound into the same row.
        giveCustomUuid(query);
    }
    return TDataRecord::writeDB(result, query);
}

// A school's syllabus is known by its uuid in other databases too (import and export match
// on it), so it gets one when it is first written.
void TSyllabus::giveCustomUuid(TSqlQuery &query)
{
    if (isBuiltInNum(syllabusNum) || !uuid.isNull())
        return;
    // Without the column the uuid stays null, in step with bindValues, which then does not bind it
    // either.
    if (!TSqlSchema::hasField(query.connection(), syllabusTable, QStringLiteral("UUID")))
        return;
    uuid = QUuid::createUuid();
    // The uuid was null on entry, so undoing means clearing it; a retried save then makes a fresh
    // one.
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this] {
        if (!life.expired())
            uuid = QUuid();
    });
}

QString TSyllabus::keyString() const
{
    return QString::number(syllabusNum);
}

QString TSyllabus::tableName() const
{
    return syllabusTable;
}

TDataRecord::FieldFilter TSyllabus::extraInsertColumns() const
{
    // The database fills CREATED; the download links are kept as they are.
    return {ffSkipFields,
            {QStringLiteral("CREATED"), QStringLiteral("DOWNLOAD_PDF_YAR"), QStringLiteral("DOWNLOAD_PDF_ZEN")}};
}

bool TSyllabus::isUpdateOrInsert() const
{
    return false;
}

void TSyllabus::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum);
    if (keyOnly)
        return;
    // Texts of supplied syllabi are stored as written, and shown translated.
    const bool supplied = isBuiltInNum(syllabusNum);
    query.bindString(QStringLiteral(":SYLLABUS_NAME"), supplied ? name.source() : name.text());
    query.bindString(QStringLiteral(":SYLLABUS_DESC"), supplied ? description.source() : description.text());
    query.bindString(QStringLiteral(":COPYRIGHT_MESSAGE"),
                     supplied ? copyrightMessage.source() : copyrightMessage.text());
    query.bindString(QStringLiteral(":SYLLABUS_COUNTRY"), syllabusCountry);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindBool(QStringLiteral(":ENABLE_USERS"), enableUsers);
    query.bindBool(QStringLiteral(":ENABLE_ADMIN"), enableAdmin);
    query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptions.drillOptionsNum);
    query.bindBool(QStringLiteral(":ALLOW_TERMINOLOGY_CHANGE"), allowTerminologyChange);
    query.bindBool(QStringLiteral(":ALLOW_SOLFEGE_CHANGE"), allowSolfegeChange);
    query.bindBool(QStringLiteral(":IMPORTED"), imported);
    query.bindBool(QStringLiteral(":LOCK_WHEN_IMPORTED"), lockWhenImported);
    query.bindBool(QStringLiteral(":TRANSLATE"), translate);
    query.bindInt(QStringLiteral(":CREATED_BY"), createdBy, TSqlQuery::nmEmptyIsNull, 0);
    query.bindBool(QStringLiteral(":HIDDEN"), hidden);
    query.bindString(QStringLiteral(":SORT_KEY"), sortKey);
    query.bindBool(QStringLiteral(":IS_DEPRECATED"), isDeprecated);
    const QSqlDatabase &database = query.connection();
    // ADMIN_HIDDEN and UUID are bound just where G_SYLLABUS has these columns, since a database
    // may lack them.
    if (TSqlSchema::hasField(database, syllabusTable, QStringLiteral("ADMIN_HIDDEN")))
        query.bindBool(QStringLiteral(":ADMIN_HIDDEN"), adminHidden);
    if (TSqlSchema::hasField(database, syllabusTable, QStringLiteral("UUID")))
        query.bindUuid(QStringLiteral(":UUID"), uuid, TSqlQuery::nmEmptyIsNull);
}

QString TSyllabus::check(const QSqlDatabase &database) const
{
    if (name.trimmed().isEmpty())
        return tr("Each syllabus must have a name!");
    if (!drillOptions.rhythmUS && !drillOptions.rhythmUK)
        return tr("You must choose at least one rhythm terminology!");
    // A length of 0 or less counts as no known limit and skips the test. With a column length of
    // 1000, a description of 1010 is reported as 10 characters too many.
    const int descLength = columnLength(database, "SYLLABUS_DESC");
    if (descLength > 0 && description.length() > descLength)
        return tr("Your syllabus description is too long - you have %1 characters too many.")
            .arg(description.length() - descLength);
    const int copyrightLength = columnLength(database, "COPYRIGHT_MESSAGE");
    if (copyrightLength > 0 && copyrightMessage.length() > copyrightLength)
        return tr("Your syllabus copyright message is too long - you have %1 characters too many.")
            .arg(copyrightMessage.length() - copyrightLength);
    return QString();
}

int TSyllabus::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, syllabusTable);
}

int TSyllabus::nameMaxLength(const QSqlDatabase &database)
{
    return columnLength(database, "SYLLABUS_NAME");
}

int TSyllabus::descMaxLength(const QSqlDatabase &database)
{
    return columnLength(database, "SYLLABUS_DESC");
}

int TSyllabus::copySyllabus(TTaskResult &result, int sourceNum, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    const int newNum = query.nextTableKey(result, syllabusTable);
    qCDebug(lcSyllabus) << "copySyllabus: result" << newNum;
    // A number below 1 means that no key could be had and is passed on as it is; a failing
    // procedure gives -1, so callers test for a result below 1.
    if (newNum < 1)
        return newNum;
    if (!query.exec(result, QStringLiteral("execute procedure PROC_SYLLABUS_COPY(%1,%2)").arg(sourceNum).arg(newNum)))
        return -1;
    return newNum;
}

bool TSyllabus::isTranslatable() const
{
    return isBuiltInNum(syllabusNum) || translate;
}

bool TSyllabus::missingTranslation() const
{
    if (!isTranslatable())
        return false;
    const std::shared_ptr<QTranslator> translator = Ti18nSystem::instance()->contentTranslator();
    // With no content translator there is nothing to look in, and the name is not reported as
    // missing.
    if (!translator)
        return false;
    // The name is looked up as it is translated for display: by its UTF-8 source, so that
    // names with letters beyond ASCII find their translations too.
    const QByteArray source = name.source().toUtf8();
    // QTranslator returns a null string for a text it does not find; -1 says that the text has no
    // plural forms.
    const bool missing = translator->translate(name.context(), source.constData(), nullptr, -1).isNull();
    if (missing)
        qCDebug(lcSyllabus) << "syllabus:" << name.source() << "missingTranslation:" << missing;
    return missing;
}

void TSyllabus::retranslate()
{
    // Topics are retranslated from here, so those of a syllabus that is not translatable are left
    // alone as well.
    if (!isTranslatable())
        return;
    name.retranslate();
    description.retranslate();
    copyrightMessage.retranslate();
    for (const auto &topic : std::as_const(topics))
        topic->retranslate();
}

QSharedPointer<TSyllabusTopic> TSyllabus::findTopic(int topicNum) const
{
    for (const auto &topic : topics) {
        if (topic->topicNum == topicNum)
            return topic;
    }
    return {};
}

QSharedPointer<TSyllabusTopic> TSyllabus::topicLevels(int topicNum, const TTopicManager &topicManager)
{
    if (auto topic = findTopic(topicNum))
        return topic;
    if (!topicManager.allTopics().findTopic(topicNum))
        return {};
    // The new entry goes to the end of topics, so a syllabus filled through this method keeps its
    // topics in the order of first request.
    auto topic = QSharedPointer<TSyllabusTopic>::create();
    topic->syllabusNum = syllabusNum;
    topic->topicNum = topicNum;
    topics.append(topic);
    return topic;
}

TLevelPtr TSyllabus::findLevel(int levelNum) const
{
    for (const auto &topic : topics) {
        for (const auto &level : std::as_const(topic->levels)) {
            if (level->levelNum == levelNum)
                return level;
        }
    }
    return {};
}

TLevelPtr TSyllabus::findTopicLevel(int topicNum, int levelNum) const
{
    const auto topic = findTopic(topicNum);
    if (!topic)
        return {};
    for (const auto &level : std::as_const(topic->levels)) {
        if (level->levelNum == levelNum)
            return level;
    }
    return {};
}

QList<int> TSyllabus::topicNums(const QList<int> &excludedTopicNums) const
{
    QList<int> nums;
    for (const auto &topic : topics) {
        // Levels marked deleted still count until writeLevels removes them from the list; entries
        // that topicLevels made and that got no level do not.
        if (!topic->levels.isEmpty() && !excludedTopicNums.contains(topic->topicNum))
            nums.append(topic->topicNum);
    }
    return nums;
}

bool TSyllabus::levelsModified() const
{
    for (const auto &topic : topics) {
        for (const auto &level : std::as_const(topic->levels)) {
            if (level->modified())
                return true;
        }
    }
    return false;
}

bool TSyllabus::writeLevels(TTaskResult &result, TSqlQuery &query)
{
    for (const auto &topic : std::as_const(topics)) {
        QList<TLevelPtr> &levels = topic->levels;
        // Walking backwards keeps the lower indexes valid while entries are removed: with the
        // levels at 1 and 3 deleted, 3 goes first, then 1, and both are recorded at their original
        // positions.
        for (qsizetype i = levels.size() - 1; i >= 0; --i) {
            // The pointer is copied, not referenced, as removeAt takes away the list's own one
            // while the undo action still needs the level.
            const TLevelPtr level = levels.at(i);
            if (!level->deletedFlag())
                continue;
            if (!level->writeDB(result, query))
                return false;
            levels.removeAt(i);
            TRecordListUndo::addUndoAction(query, [topic, i, level] { TRecordListUndo::reinsert(topic->levels, i, level); });
        }
        for (const TLevelPtr &level : std::as_const(levels)) {
            if (!level->writeDB(result, query))
                return false;
        }
    }
    return true;
}
