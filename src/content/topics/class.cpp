/*
 * Reads, edits and saves a class of users together with its syllabi, minimum levels and topic
 * settings. Edits go through setters that mark what changed, and writeDB uses those marks to
 * decide what to write: first the class row, then the syllabus links, then the level and topic
 * lists. Separate static calls work directly on the database, copying a class or clearing its
 * members' results. They do not touch TClass objects already in memory.
 */
#include "content/topics/class.h"

#include "content/topics/class_list.h"
#include "core/task_result.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcClass, "kd.content.user_list")

const QString classTable = QStringLiteral("G_CLASS");
// The stored name of class 1, whatever the record holds: it is shown translated.
const char *const defaultClassName = "Default Class";

std::atomic<int> sNameMaxLength{0};

// Users whose primary class is :CLASS_NUM, and users with a further-class row for it.
const QString classUsers = QStringLiteral("SELECT U.USER_NUM FROM G_USER U WHERE U.CLASS_NUM = :CLASS_NUM "
                                          "UNION SELECT UC.USER_NUM FROM G_USER_CLASS UC WHERE UC.CLASS_NUM = "
                                          ":CLASS_NUM");

// Runs the statements in order, each with :CLASS_NUM bound; the first failure ends it.
bool runForClass(TTaskResult &result, const QStringList &statements, int classNum, const QSqlDatabase &database)
{
    // Nothing is rolled back here: when the second statement fails, the effect of the first is
    // left to the caller's transaction.
    TSqlQuery query(database);
    for (const QString &sql : statements) {
        if (!query.prepare(result, sql))
            return false;
        query.bindInt(QStringLiteral(":CLASS_NUM"), classNum);
        if (!query.exec(result))
            return false;
    }
    return true;
}

// Marks the record only on a real change, so setting the same value again causes no write. Both
// arguments must have exactly the same type, or T cannot be deduced.
template<class T>
void setField(TDataRecord &record, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    record.setModified();
}

} // namespace

TClass::TClass() = default;

TClass::~TClass() = default;

void TClass::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":CLASS_NUM"), classNum);
    if (keyOnly)
        return;
    query.bindString(QStringLiteral(":CLASS_NAME"),
                     classNum == DefaultClassNum ? QString::fromLatin1(defaultClassName) : name.text());
    // An empty external id is stored as NULL, not as an empty string.
    query.bindString(QStringLiteral(":EXTERNAL_ID"), externalId, TSqlQuery::nmEmptyIsNull);
    query.bindBool(QStringLiteral(":RETRYWRONG"), retryWrong);
    query.bindInt(QStringLiteral(":PERC_UP"), percUp);
    query.bindInt(QStringLiteral(":PERC_DOWN"), percDown);
    query.bindInt(QStringLiteral(":MIN_ATTEMPTED"), minAttempted);
    query.bindBool(QStringLiteral(":USE_PROFESSOR"), useProfessor);
    query.bindBool(QStringLiteral(":USE_GENERAL"), useGeneral);
    query.bindBool(QStringLiteral(":IGNORE_PROFESSOR"), ignoreProfessor);
    // Syllabus number 0 means none and is stored as NULL.
    query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum, TSqlQuery::nmEmptyIsNull, 0);
    query.bindBool(QStringLiteral(":SYLLABUS_CHANGE"), syllabusChange);
    query.bindInt(QStringLiteral(":USE_KEYBOARD"), keyboardFlags());
    query.bindBool(QStringLiteral(":USE_MIDI_KEYBOARD"), useMidiKeyboard);
    query.bindBool(QStringLiteral(":USE_GUITAR"), useGuitar);
    query.bindBool(QStringLiteral(":USE_SOLFEGE"), useSolfege);
    query.bindBool(QStringLiteral(":USE_METRO"), useMetro);
    query.bindBool(QStringLiteral(":USER_CHG_METRO"), userChangesMetro);
    query.bindBool(QStringLiteral(":CAN_DELETE"), canDelete);
    query.bindInt(QStringLiteral(":HIDDEN"), hiddenFlags());
}

TDataRecord::FieldFilter TClass::extraInsertColumns() const
{
    // CREATED gets no value in bindValues, so an insert must not name it.
    return FieldFilter{ffSkipFields, {QStringLiteral("CREATED")}};
}

QString TClass::keyString() const
{
    return QString::number(classNum);
}

bool TClass::modified() const
{
    // Levels and topics keep their own marks. Without them here, a class in which just a minimum
    // level changed would look unchanged.
    return TDataRecord::modified() || levels.isModified() || topics.isModified();
}

QString TClass::tableName() const
{
    return classTable;
}

bool TClass::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Both flags are read before the base write, so the decision about the links does not depend
    // on what that write does to the record's state.
    const bool deleted = deletedFlag();
    const bool writeLinks = !deleted && (insertedFlag() || modifiedFlag());
    if (!TDataRecord::writeDB(result, query))
        return false;
    // The database removes a deleted class's links, levels and topics with it.
    if (deleted)
        return true;
    if (writeLinks) {
        // A second query on the same connection replaces the links and leaves the caller's query
        // alone. It runs after the class row is written, so a new class exists before its links
        // do.
        TSqlQuery links(query.connection());
        if (!links.intSetReplace(result, QStringLiteral("G_CLASS_SYLLABUS"), QStringLiteral("CLASS_NUM"), classNum,
                                 QStringLiteral("SYLLABUS_NUM"), syllabi))
            return false;
    }
    // Reached even when the class row itself is unchanged, since the lists track their own
    // changes. A failure in the levels stops the topics from being written.
    return levels.writeDB(result, query) && topics.writeDB(result, query);
}

QString TClass::check() const
{
    if (name.trimmed().isEmpty())
        return tr("Each class must have a name!");
    // Both parts are needed: a default syllabus and at least one entry in the set of syllabi.
    if (syllabusNum == 0 || syllabi.isEmpty())
        return tr("Each class must use at least one syllabus.");
    return QString();
}

bool TClass::readDB(TTaskResult &result, TSqlQuery &query, int classNum)
{
    TClassList list;
    bool found = false;
    // Reuses the list reader for a single number, with this object as the one to fill. The query
    // passed in lends just its connection.
    if (!list.readDB(result, query.connection(), true, {classNum}, this, &found))
        return false;
    // A read that works but finds no row is turned into an error, so true means the object was
    // filled.
    if (!found) {
        result.setError(tr("Class %1 is not on file.").arg(classNum), TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}

int TClass::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sNameMaxLength, database, classTable, QStringLiteral("CLASS_NAME"),
                                                true);
}

int TClass::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, classTable);
}

int TClass::copyClass(TTaskResult &result, int classNum, const QSqlDatabase &database)
{
    const int newNum = getNewKey(result, database);
    qCDebug(lcClass) << "copyClass" << classNum << "to" << newNum;
    // A number below 1 means no key was obtained; it is returned as it is and nothing is copied.
    // Callers should treat any result below 1 as failure, since a failed copy gives -1.
    if (newNum < 1)
        return newNum;
    TSqlQuery query(database);
    return query.exec(result, QStringLiteral("execute procedure PROC_CLASS_COPY(%1,%2)").arg(classNum).arg(newNum))
        ? newNum
        : -1;
}

bool TClass::clearClassCourseResults(TTaskResult &result, int classNum, const QSqlDatabase &database)
{
    // The users are chosen by membership, primary or further, and then lose all their course
    // results, including those for courses taken through another class. The second statement
    // removes the matching LTI results, those whose task points to a course.
    return runForClass(result,
                       {QStringLiteral("DELETE FROM G_COURSE_USER WHERE COURSE_NUM IS NOT NULL AND USER_NUM IN (")
                            + classUsers + QLatin1Char(')'),
                        QStringLiteral("DELETE FROM G_LTI_RESULT WHERE USER_NUM IN (") + classUsers
                            + QStringLiteral(") AND LTI_RESOURCE_LINK_ID IN (SELECT T.LTI_RESOURCE_LINK_ID FROM "
                                             "G_LTI_TASK T WHERE T.COURSE_NUM IS NOT NULL)")},
                       classNum, database);
}

bool TClass::clearClassTestResults(TTaskResult &result, int classNum, const QSqlDatabase &database)
{
    // A row of G_COURSE_USER can carry both numbers. One with a course number belongs to the
    // course results, so just tests outside a course are deleted from that table here.
    return runForClass(result,
                       {QStringLiteral("DELETE FROM G_COURSE_USER WHERE TEST_NUM IS NOT NULL AND COURSE_NUM IS NULL "
                                       "AND USER_NUM IN (")
                            + classUsers + QLatin1Char(')'),
                        QStringLiteral("DELETE FROM G_LTI_RESULT WHERE USER_NUM IN (") + classUsers
                            + QStringLiteral(") AND LTI_RESOURCE_LINK_ID IN (SELECT T.LTI_RESOURCE_LINK_ID FROM "
                                             "G_LTI_TASK T WHERE T.TEST_NUM IS NOT NULL)")},
                       classNum, database);
}

bool TClass::clearClassPracResults(TTaskResult &result, int classNum, const QSqlDatabase &database)
{
    // Practice statistics lie in G_STATS alone, so one statement does it. Course and test results
    // stay.
    return runForClass(result, {QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM IN (") + classUsers + QLatin1Char(')')},
                       classNum, database);
}

bool TClass::hidden(int index) const
{
    // Index 0 stands for students and 1 for staff, the same order as the bits in hiddenFlags.
    switch (index) {
    case 0: return hiddenFromStudents;
    case 1: return hiddenFromStaff;
    default: return false;
    }
}

bool TClass::setHidden(int index, bool value)
{
    // An index other than 0 or 1 gives a null pointer and ends in the same false as an unchanged
    // value. True tells the caller that the class now has something to save.
    bool *flag = index == 0 ? &hiddenFromStudents : index == 1 ? &hiddenFromStaff : nullptr;
    if (!flag || *flag == value)
        return false;
    *flag = value;
    setModified();
    return true;
}

int TClass::keyboardFlags() const
{
    // Two switches share the one column USE_KEYBOARD: bit 0 is the keyboard, bit 1 the piano roll.
    // Both on gives 3, the piano roll alone 2.
    return (usePianoRoll ? 2 : 0) + (useKeyboard ? 1 : 0);
}

void TClass::setKeyboardFlags(int flags)
{
    // The reverse of keyboardFlags; higher bits are ignored. The record is not marked as modified
    // here.
    useKeyboard = (flags & 1) != 0;
    usePianoRoll = (flags & 2) != 0;
}

int TClass::hiddenFlags() const
{
    // Packed like the keyboard flags: hidden from staff alone gives 2, hidden from both gives 3.
    return (hiddenFromStaff ? 2 : 0) + (hiddenFromStudents ? 1 : 0);
}

void TClass::setHiddenFlags(int flags)
{
    hiddenFromStudents = (flags & 1) != 0;
    hiddenFromStaff = (flags & 2) != 0;
}

void TClass::setSyllabi(const QSet<int> &syllabusNums, int defaultSyllabusNum)
{
    // Goes through setField because writeDB replaces the link rows just for an inserted or
    // modified class; a set assigned directly would not be saved on its own.
    setField(*this, syllabi, syllabusNums);
    setField(*this, syllabusNum, defaultSyllabusNum);
}

TClassLevelPtr TClass::classLevel(int topicNum, int syllabusNum) const
{
    return levels.find(classNum, topicNum, syllabusNum);
}

int TClass::minimumLevel(int topicNum, int syllabusNum) const
{
    const TClassLevelPtr level = classLevel(topicNum, syllabusNum);
    // 0 stands for no minimum. A level removed by setMinimumLevel also reads as 0, because its
    // number is cleared there.
    return level ? level->levelDefNum : 0;
}

void TClass::setMinimumLevel(int topicNum, int syllabusNum, int levelDefNum)
{
    const TClassLevelPtr level = classLevel(topicNum, syllabusNum);
    if (levelDefNum > 0) {
        if (level) {
            // Taking back the deleted mark lets a removed level be used again without a second
            // record for the same key. Its number was set to 0 on removal, so setting the old
            // level 4 again still counts as a change.
            level->setDeleted(false);
            setField(*level, level->levelDefNum, levelDefNum);
        } else {
            auto made = TClassLevelPtr::create(classNum, topicNum, syllabusNum, levelDefNum);
            // Marked as inserted because the object is new and has no row yet.
            made->setInserted();
            levels.append(made);
        }
    } else if (level) {
        // The record is marked and stays in the list, so that the next writeDB still has its key.
        // Without an existing record, a level of 0 or less does nothing.
        level->setDeleted();
        level->levelDefNum = 0;
    }
}

TClassTopicPtr TClass::classTopic(int topicNum) const
{
    return topics.find(classNum, topicNum);
}

QList<int> TClass::inactiveTopics() const
{
    QList<int> found;
    for (const TClassTopicPtr &topic : topics) {
        // Looks just at topics that have a record in this class; a topic without one is not
        // reported as inactive.
        if (!topic->topicActive)
            found.append(topic->topicNum);
    }
    return found;
}

void TClass::setProfessorTopic(int topicNum, int percUp, int percDown, int minAttempted)
{
    // The parameters hide the class's own fields of the same names, so the class-wide percentages
    // and minimum stay as they are; the values go to the topic's record.
    topics.update(classNum, topicNum, percUp, percDown, minAttempted);
}

void TClass::setRetriesTopic(int topicNum, bool active, int numRetries)
{
    // Picks the overload of update that takes the active switch and the retries; setProfessorTopic
    // uses the one with the percentages.
    topics.update(classNum, topicNum, active, numRetries);
}
