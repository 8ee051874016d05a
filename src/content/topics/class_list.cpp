/*
 * Loads classes with up to four selects that share one filter: the class rows first, then levels,
 * syllabus links and topics, which are handed to the classes already in memory. Rows land either
 * in the list or in one record supplied by the caller. Between the syllabus and topic reads,
 * listed classes are checked for a usable default syllabus, and changed ones are written in a
 * separate transaction. A failed select ends the load with false and may leave the classes partly
 * filled. The remaining methods answer questions from the loaded list without touching the
 * database.
 */
#include "content/topics/class_list.h"

#include "core/task_result.h"
#include "database/sql/sql_in_list.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcClassList, "kd.content.user_list")

// The class a child row belongs to: the single record when its number matches, else the
// list's; the class of the previous row serves again while the number repeats.
class TClassFinder
{
public:
    // Keeps a reference to the list and a plain pointer to the record, so both must outlive the
    // finder, and the list must not lose classes while it is in use.
    TClassFinder(const TClassList &list, TClass *single)
        : mList(list)
        , mSingle(single)
    {
    }

    TClass *find(int classNum)
    {
        // The child selects are ordered by CLASS_NUM, so rows of one class arrive together: for
        // class numbers 3, 3, 3, 5 the list is searched twice, not four times. A miss is
        // remembered as well, as null. mSearched is needed because mLastNum starts at 0, and a
        // first lookup of class 0 would otherwise pass for a repeat.
        if (mSearched && classNum == mLastNum)
            return mLast;
        mSearched = true;
        mLastNum = classNum;
        if (mSingle)
            mLast = mSingle->classNum == classNum ? mSingle : nullptr;
        else
            mLast = mList.findByNum(classNum).data();
        return mLast;
    }

private:
    const TClassList &mList;
    TClass *mSingle;
    bool mSearched = false;
    int mLastNum = 0;
    TClass *mLast = nullptr;
};

// A row loop ends both when the rows run out and when fetching fails, so each loop is followed by
// this check. It returns true when there was no error; otherwise it puts the error text and the
// statement into the result, and a half-read table is not taken for a complete one.
bool failAfterRows(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return true;
    result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
    return false;
}

} // namespace

bool TClassList::readDB(TTaskResult &result, const QSqlDatabase &database, bool details, const QSet<int> &classNums,
                        TClass *single)
{
    return readDB(result, database, details, classNums, single, nullptr);
}

bool TClassList::readDB(TTaskResult &result, const QSqlDatabase &database, bool details, const QSet<int> &classNums,
                        TClass *single, bool *found)
{
    // The list is emptied even when a single record is to be filled.
    clear();
    // Child rows are appended or inserted further down, so a record read a second time would keep
    // its old levels, syllabi and topics beside the new ones. The plain fields need no reset, as a
    // found row overwrites them; when no row is found they keep their former values.
    if (single) {
        single->levels.clear();
        single->syllabi.clear();
        single->topics.clear();
    }
    if (found)
        *found = false;
    // A QSet has no defined order, so the numbers are sorted to give the same statement text for
    // the same set.
    QList<int> numbers(classNums.cbegin(), classNums.cend());
    std::sort(numbers.begin(), numbers.end());
    // The one condition serves all four selects, since each of the tables has a CLASS_NUM column.
    // An empty set yields no condition at all and therefore reads every class.
    const QString filter = numbers.isEmpty() ? QString()
                                             : QStringLiteral("where class_num in (%1)").arg(sqlIntList(numbers));

    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from G_CLASS ") + filter + QStringLiteral(" order by CLASS_NUM")))
        return false;
    {
        const QSqlRecord record = query.record();
        // Column positions are looked up once before the loop instead of by name for every row.
        // indexOf gives -1 for a column the result lacks; CREATED is the one tested for that, and
        // its field then becomes a null date.
        auto column = [&record](const char *name) { return record.indexOf(QLatin1String(name)); };
        const int classNumColumn = column("CLASS_NUM");
        const int createdColumn = column("CREATED");
        const int externalIdColumn = column("EXTERNAL_ID");
        const int nameColumn = column("CLASS_NAME");
        const int retryWrongColumn = column("RETRYWRONG");
        const int percUpColumn = column("PERC_UP");
        const int percDownColumn = column("PERC_DOWN");
        const int minAttemptedColumn = column("MIN_ATTEMPTED");
        const int useProfessorColumn = column("USE_PROFESSOR");
        const int useGeneralColumn = column("USE_GENERAL");
        const int ignoreProfessorColumn = column("IGNORE_PROFESSOR");
        const int syllabusNumColumn = column("SYLLABUS_NUM");
        const int syllabusChangeColumn = column("SYLLABUS_CHANGE");
        const int useKeyboardColumn = column("USE_KEYBOARD");
        const int useMidiKeyboardColumn = column("USE_MIDI_KEYBOARD");
        const int useGuitarColumn = column("USE_GUITAR");
        const int useSolfegeColumn = column("USE_SOLFEGE");
        const int useMetroColumn = column("USE_METRO");
        const int userChgMetroColumn = column("USER_CHG_METRO");
        const int canDeleteColumn = column("CAN_DELETE");
        const int hiddenColumn = column("HIDDEN");
        while (query.next()) {
            TClassPtr made;
            // With a single record every row is read into that same object, so classNums should
            // name just its class. With an empty set it would end up holding the class with the
            // highest number, the last row in the order.
            TClass *item = single;
            if (!item) {
                made = TClassPtr::create();
                item = made.data();
            }
            // Must be set before the name, which tests this number to decide how the text is
            // treated.
            item->classNum = query.valueIntAt(classNumColumn);
            item->created = createdColumn >= 0 ? query.valueDateTimeAt(createdColumn) : QDateTime();
            item->externalId = query.valueStringAt(externalIdColumn);
            // Only the Default Class has a supplied name; a school's own names stay as written.
            item->name.setSourceUtf8(query.valueByteArrayAt(nameColumn), item->classNum == TClass::DefaultClassNum);
            item->retryWrong = query.valueBoolAt(retryWrongColumn);
            item->percUp = query.valueIntAt(percUpColumn);
            item->percDown = query.valueIntAt(percDownColumn);
            item->minAttempted = query.valueIntAt(minAttemptedColumn);
            item->useProfessor = query.valueBoolAt(useProfessorColumn);
            item->useGeneral = query.valueBoolAt(useGeneralColumn);
            item->ignoreProfessor = query.valueBoolAt(ignoreProfessorColumn);
            item->syllabusNum = query.valueIntAt(syllabusNumColumn);
            item->syllabusChange = query.valueBoolAt(syllabusChangeColumn);
            // This column and HIDDEN each pack two flags into one integer, so they are read as
            // numbers and split by the setter, unlike the plain yes-or-no columns around them.
            item->setKeyboardFlags(query.valueIntAt(useKeyboardColumn));
            item->useMidiKeyboard = query.valueBoolAt(useMidiKeyboardColumn);
            item->useGuitar = query.valueBoolAt(useGuitarColumn);
            item->useSolfege = query.valueBoolAt(useSolfegeColumn);
            item->useMetro = query.valueBoolAt(useMetroColumn);
            item->userChangesMetro = query.valueBoolAt(userChgMetroColumn);
            item->canDelete = query.valueBoolAt(canDeleteColumn);
            item->setHiddenFlags(query.valueIntAt(hiddenColumn));
            if (made)
                append(made);
            else if (found)
                *found = true;
        }
        if (!failAfterRows(result, query))
            return false;
    }
    // Without details the syllabi have not been read, so the default syllabus cannot be checked
    // against them; the mending below therefore happens only in a detailed read.
    if (!details)
        return true;

    {
        TClassFinder finder(*this, single);
        // TClassLevelList::find returns the first match, so this order matters: should a topic and
        // syllabus have two rows, the one with the lower LEVEL_DEF_NUM would be found.
        if (!query.exec(result, QStringLiteral("select * from G_CLASSLEVELS ") + filter
                                    + QStringLiteral(" order by CLASS_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM")))
            return false;
        const QSqlRecord record = query.record();
        const int classNumColumn = record.indexOf(QLatin1String("CLASS_NUM"));
        const int topicNumColumn = record.indexOf(QLatin1String("TOPIC_NUM"));
        const int syllabusNumColumn = record.indexOf(QLatin1String("SYLLABUS_NUM"));
        const int levelDefNumColumn = record.indexOf(QLatin1String("LEVEL_DEF_NUM"));
        while (query.next()) {
            // Null when the row's class is not among those just loaded; such a row is skipped and
            // does not fail the read.
            TClass *item = finder.find(query.valueIntAt(classNumColumn));
            if (!item)
                continue;
            item->levels.append(TClassLevelPtr::create(item->classNum, query.valueIntAt(topicNumColumn),
                                                       query.valueIntAt(syllabusNumColumn),
                                                       query.valueIntAt(levelDefNumColumn)));
        }
        if (!failAfterRows(result, query))
            return false;
    }

    {
        TClassFinder finder(*this, single);
        if (!query.exec(result, QStringLiteral("select * from G_CLASS_SYLLABUS ") + filter
                                    + QStringLiteral(" order by CLASS_NUM, SYLLABUS_NUM")))
            return false;
        const QSqlRecord record = query.record();
        const int classNumColumn = record.indexOf(QLatin1String("CLASS_NUM"));
        const int syllabusNumColumn = record.indexOf(QLatin1String("SYLLABUS_NUM"));
        while (query.next()) {
            if (TClass *item = finder.find(query.valueIntAt(classNumColumn)))
                item->syllabi.insert(query.valueIntAt(syllabusNumColumn));
        }
        if (!failAfterRows(result, query))
            return false;
    }

    // A class must start somewhere it may go: without a default it gets the complete
    // supplied syllabus, and its syllabi always hold the default.
    bool repaired = false;
    // Needs the syllabi read above. A class with default 0 and syllabi {12} becomes default 47
    // with {12, 47}; one with default 12 and no syllabi keeps 12 and gets {12}. The first test
    // runs before the second so that a newly assigned default is also inserted.
    for (const TClassPtr &item : std::as_const(*this)) {
        if (item->syllabusNum < 1) {
            item->syllabusNum = TClass::DefaultSyllabusNum;
            item->setModified();
            repaired = true;
        }
        if (!item->syllabi.contains(item->syllabusNum)) {
            item->syllabi.insert(item->syllabusNum);
            item->setModified();
            repaired = true;
        }
    }
    // The write goes in a transaction of its own. A session that may not change classes (a
    // student's through the cloud service) is refused it: then nothing is stored, the list
    // keeps the mended classes as changed, for the next write of a session that may, and the
    // read stands.
    if (repaired) {
        qCDebug(lcClassList) << "readDB: writing back classes without their default syllabus";
        // A result of its own keeps a refused write out of the caller's result, which would
        // otherwise report an error for a read that succeeded. The commit is tried only after
        // writeDB has returned true.
        TTaskResult writeResult;
        TSqlTransaction transaction(database);
        TSqlQuery write(database);
        if (!writeDB(writeResult, write) || !transaction.commit(writeResult))
            qCWarning(lcClassList) << "readDB: the mended classes were not stored:" << writeResult.fullMessage();
    }

    {
        TClassFinder finder(*this, single);
        if (!query.exec(result, QStringLiteral("select * from G_CLASSTOPIC ") + filter
                                    + QStringLiteral(" order by CLASS_NUM, TOPIC_NUM")))
            return false;
        const QSqlRecord record = query.record();
        const int classNumColumn = record.indexOf(QLatin1String("CLASS_NUM"));
        const int topicNumColumn = record.indexOf(QLatin1String("TOPIC_NUM"));
        const int percUpColumn = record.indexOf(QLatin1String("PERC_UP"));
        const int percDownColumn = record.indexOf(QLatin1String("PERC_DOWN"));
        const int minAttemptedColumn = record.indexOf(QLatin1String("MIN_ATTEMPTED"));
        const int topicActiveColumn = record.indexOf(QLatin1String("TOPIC_ACTIVE"));
        const int timeAllowedColumn = record.indexOf(QLatin1String("TIME_ALLOWED"));
        const int numRetriesColumn = record.indexOf(QLatin1String("NUMRETRIES"));
        while (query.next()) {
            TClass *item = finder.find(query.valueIntAt(classNumColumn));
            if (!item)
                continue;
            auto topic = TClassTopicPtr::create(item->classNum, query.valueIntAt(topicNumColumn));
            topic->percUp = query.valueIntAt(percUpColumn);
            topic->percDown = query.valueIntAt(percDownColumn);
            topic->minAttempted = query.valueIntAt(minAttemptedColumn);
            topic->topicActive = query.valueBoolAt(topicActiveColumn);
            topic->timeAllowed = query.valueIntAt(timeAllowedColumn);
            topic->numRetries = query.valueIntAt(numRetriesColumn);
            item->topics.append(topic);
        }
        if (!failAfterRows(result, query))
            return false;
    }
    return true;
}

TIntTextList TClassList::values(bool all) const
{
    TIntTextList list;
    for (const TClassPtr &item : *this) {
        if (all || !item->hiddenFromStudents)
            list.add(item->classNum, item->name.text());
    }
    // Sorted by the text shown, which for the Default Class depends on the language, so a list
    // obtained before retranslate can have outdated text and order.
    list.sortByText();
    return list;
}

QSet<int> TClassList::syllabi(const QSet<int> &classNums) const
{
    QSet<int> found;
    for (const int classNum : classNums) {
        // Numbers that are not in the list add nothing.
        if (const TClassPtr item = findByNum(classNum))
            found.unite(item->syllabi);
    }
    return found;
}

bool TClassList::usesSyllabus(int syllabusNum) const
{
    // The default is compared separately because syllabi is empty for classes read without
    // details.
    return std::any_of(cbegin(), cend(), [syllabusNum](const TClassPtr &item) {
        return item->syllabusNum == syllabusNum || item->syllabi.contains(syllabusNum);
    });
}

void TClassList::retranslate()
{
    for (const TClassPtr &item : std::as_const(*this))
        item->name.retranslate();
}
