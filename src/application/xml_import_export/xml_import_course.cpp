/*
 * Reads courses, tests and syllabuses with their levels from document elements into the database.
 * A record with a built-in number is compared with the local one and skipped; one matched by UUID
 * may be skipped with its number mapped to the local key; the rest are inserted under a new key,
 * parent and rows in one transaction. The key maps are the shared state: they turn document
 * numbers into local ones, so whatever a row refers to must be built in or mapped before that row
 * is reached. Replacing a matched record starts after the new one is committed.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import.h"
#include "core/record_numbers.h"
#include "database/sql/sql_transaction.h"

#include <QtXml/QDomElement>

namespace {

// A null element, which toElement gives for text or a comment, has an empty tag name and so
// matches none of the tags asked for here.
bool hasTag(const QDomElement &element, const char *tag)
{
    return element.tagName() == QLatin1String(tag);
}

// Drill options travel before the course or syllabus that uses them; a number that none
// brought names options the exporting database did not have, so the record gets none.
void clearMissingDrillOptions(QDomElement &element, const TXmlImport::TKeyMap &optionsMap)
{
    const QString column = QStringLiteral("DRILL_OPTIONS_NUM");
    const int options = element.attribute(column).toInt();
    // Suppose 70 is not a built-in number and no options were mapped from it: the attribute
    // becomes 0 here, where the fixupReference that follows in the callers would find no entry for
    // 70.
    if (!isBuiltInNum(options) && !optionsMap.contains(options))
        element.setAttribute(column, QStringLiteral("0"));
}

// Overwrites whatever IMPORTED value the document carried. It changes the element and not the
// database, so callers run it before the record is inserted.
void setImported(QDomElement &element)
{
    element.setAttribute(QStringLiteral("IMPORTED"),
                         TXmlImport::attributeFlag(element, QStringLiteral("LOCK_WHEN_IMPORTED")) ? QStringLiteral("1")
                                                                                                 : QStringLiteral("0"));
}

} // namespace

// Writes one child row of a course or test whose own row inputCourse has already inserted in the
// same transaction. The tag decides which references are translated; a tag that is not listed is
// raised before the insert.
void TXmlImport::inputCourseRow(QDomElement &element, int courseNum)
{
    // The document's course number is overwritten rather than looked up, as the rows under this
    // element belong to the course that was just given courseNum.
    element.setAttribute(QStringLiteral("COURSE_NUM"), QString::number(courseNum));
    if (hasTag(element, "G_COURSE_ENTRY")) {
        // A test is a G_COURSE record too, so its number is found in the COURSE_NUM map, and it
        // has to come earlier in the document than the course using it unless it is built in. An
        // empty TEST_NUM is left alone, since toInt would read it as 0.
        if (!element.attribute(QStringLiteral("TEST_NUM")).isEmpty())
            fixupReference(element, QStringLiteral("TEST_NUM"), keyMap(QStringLiteral("COURSE_NUM")));
    } else if (hasTag(element, "G_COURSE_ENTRY_DRILL")) {
        // Level numbers are looked up even when they are built in, so the syllabus that holds the
        // level must have been handled first. An entry that names no level keeps its empty value.
        if (!element.attribute(QStringLiteral("LEVEL_DEF_NUM")).isEmpty())
            fixupReference(element, QStringLiteral("LEVEL_DEF_NUM"));
    } else if (hasTag(element, "G_COURSE_ENTRY_QUESTION")) {
        // Unlike the two references above, this one is not optional: a question that is neither
        // built in nor mapped ends the import.
        fixupReference(element, QStringLiteral("QUESTION_NUM"));
    } else if (!hasTag(element, "G_COURSE_TIMESLOT") && !hasTag(element, "G_COURSE_ENTRY_FIGURED_CHORD")
               && !hasTag(element, "G_COURSE_ENTRY_GROUP") && !hasTag(element, "L_COURSE_ENTRY_GROUP_ENTRY")
               && !hasTag(element, "G_COURSE_ENTRY_OPTIONS")) {
        raiseUnexpectedSubNode(element);
    }
    insertRecord(element, TSqlQuery::uoiInsert);
    checkNoSubNodes(element);
}

// Takes courses and tests alike, which share a tag and a key map. On a UUID match the action for
// the kind decides: 0 skips, 2 inserts and then replaces the match, and another value inserts
// beside it. Without a match the record is inserted whatever the action is.
void TXmlImport::inputCourse(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("COURSE_NUM");
    // A missing COURSE_TYPE becomes -1 and is handled as a course. The kind then picks the action
    // and, in fixupName, whether a name already in use gets the suffix.
    const bool test = element.attribute(QStringLiteral("COURSE_TYPE"), QStringLiteral("-1")).toInt() == 1;
    const int kind = test ? TXmlImportExport::Test : TXmlImportExport::Course;
    const int courseNum = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    const QString name = element.attribute(QStringLiteral("COURSE_NAME"));
    const bool own = isOwnRecord(kind);

    // A built-in course is not written. It has to exist here already, or the import ends; for the
    // record that isOwnRecord reports, even an existing one is an error instead of a skip.
    if (isBuiltInNum(courseNum)) {
        const QString localName = keyExists(element);
        if (localName.isEmpty())
            throw EXmlError((test ? tr("Koldar test does not exist with name '%2' (imported id %1)")
                                  : tr("Koldar course does not exist with name '%2' (imported id %1)"))
                                .arg(courseNum)
                                .arg(name));
        if (own)
            throw EXmlError((test ? tr("A test already exists with name '%2' (id %1)")
                                  : tr("A course already exists with name '%2' (id %1)"))
                                .arg(courseNum)
                                .arg(localName));
        Q_EMIT message(tr("Skipping matching course %1").arg(name));
        return;
    }

    setImported(element);
    // The match and the new key are read before the transaction opens. The select in fixupName
    // runs inside it, but ahead of the first insert.
    const int found = findUuid(element);
    const int action = mOptions.action(kind);
    if (found > 0 && action == 0) {
        // A skipped record stands for the matched one, so that what refers to it still imports.
        mapExistingKey(element, keyColumn, found);
        if (own)
            mImportedNum = found;
        return;
    }

    Q_EMIT message(test ? tr("Importing test %1").arg(name) : tr("Importing course %1").arg(name));
    const int newNum = getID(element.tagName());
    {
        TSqlTransaction transaction(database());
        // The entry is made from the number the document used: with 70 in the document and 512
        // from getID, a later TEST_NUM of 70 becomes 512.
        mapKey(element, keyColumn, keyMap(keyColumn), courseNum, newNum);
        clearMissingDrillOptions(element, keyMap(QStringLiteral("DRILL_OPTIONS_NUM")));
        fixupReference(element, QStringLiteral("DRILL_OPTIONS_NUM"));
        // The course names its topic under a different column than the topic's own key, so the
        // TOPIC_NUM map is passed explicitly.
        fixupReference(element, QStringLiteral("LESSON_TOPIC_NUM"), keyMap(QStringLiteral("TOPIC_NUM")));
        fixupName(element, kind);
        ensureUuid(element);
        // The course row goes in ahead of its children, whose COURSE_NUM names it.
        insertRecord(element, TSqlQuery::uoiInsert);
        childrenWithProgress(element, [this, newNum](QDomElement &child) { inputCourseRow(child, newNum); });
        if (!transaction.commit(result()))
            throw EXmlError(test ? QStringLiteral("inputTest: Unable to commit.")
                                 : QStringLiteral("inputCourse: Unable to commit."));
        Q_EMIT progressHide();
    }
    if (own)
        mImportedNum = newNum;
    // The match was looked up before the insert, so found is the earlier course and not the new
    // one, which can carry the same UUID. As the commit comes first, an import that fails above
    // never reaches the replacement.
    if (found > 0 && action == 2) {
        Q_EMIT message(test ? tr("Replacing test %1").arg(name) : tr("Replacing course %1").arg(name));
        replaceCourse(found, newNum, name);
    }
}

// Gives a level its new key before rows are written, and notes which new key belongs to a matched
// local level: local 40 and new 95 put 95 under 40 in mReplacedLevels.
void TXmlImport::mapLevel(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("LEVEL_DEF_NUM");
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    const int newKey = getID(element.tagName());
    const int local = findUuid(element);
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, newKey);
    if (local > 0)
        mReplacedLevels.insert(local, newKey);
}

// Expects the level's own key and its SYLLABUS_NUM to be translated already, the first by mapLevel
// and the second by the loop in inputSyllabus.
void TXmlImport::inputLevel(QDomElement &element)
{
    fixupReference(element, QStringLiteral("TOPIC_NUM"));
    ensureUuid(element);
    insertRecord(element, TSqlQuery::uoiInsert);
    checkNoSubNodes(element);
}

// Writes a syllabus child that is not a level. Link rows are inserted after their second
// reference, if they have one, is translated; other rows are updated or inserted, and two of those
// tables may carry nested rows.
void TXmlImport::inputLevelRow(QDomElement &element)
{
    fixupReference(element, QStringLiteral("LEVEL_DEF_NUM"));
    const QString table = element.tagName();
    // Gives, for a table, the column besides LEVEL_DEF_NUM that needs translating. An L_ table
    // without an entry is inserted with just its level translated.
    static const QHash<QString, QString> references{
        {QStringLiteral("L_SCALE"), QStringLiteral("SCALE_NUM")},
        {QStringLiteral("L_CHORD"), QStringLiteral("CHORD_NUM")},
        {QStringLiteral("L_CHORD_CONTEXT"), QStringLiteral("CHORD_NUM")},
        {QStringLiteral("L_CONCEPT"), QStringLiteral("CONCEPT_NUM")},
        {QStringLiteral("L_TERM"), QStringLiteral("TERM_NUM")},
        {QStringLiteral("L_CONTENT_QUESTION"), QStringLiteral("QUESTION_NUM")},
        // The level rows that name a scale or a chord, which export writes beside the levels.
        {QStringLiteral("Z_SCAHOMKEY_L"), QStringLiteral("SCALE_NUM")},
        {QStringLiteral("Z_CHOSCAREL_RELATION"), QStringLiteral("CHORD_NUM")},
    };
    const auto reference = references.constFind(table);
    if (table.startsWith(QLatin1String("L_")) || reference != references.constEnd()) {
        if (reference != references.constEnd())
            fixupReference(element, *reference);
        insertRecord(element, TSqlQuery::uoiInsert);
        checkNoSubNodes(element);
        return;
    }
    insertRecord(element, TSqlQuery::uoiUpdateOrInsert);
    const QString nested = table == QLatin1String("Z_SCAHOMKEY")   ? QStringLiteral("Z_SCAHOMKEY_L")
                           : table == QLatin1String("Z_CHOSCAREL") ? QStringLiteral("Z_CHOSCAREL_RELATION")
                                                                   : QString();
    if (nested.isEmpty()) {
        checkNoSubNodes(element);
        return;
    }
    // Walks nodes rather than elements, so that stray text among the nested rows is raised too.
    // The rows carry document numbers of their own, so each is translated separately from its
    // parent.
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QDomElement row = node.toElement();
        if (row.isNull() || row.tagName() != nested)
            raiseUnexpectedSubNode(node);
        fixupReference(row, QStringLiteral("LEVEL_DEF_NUM"));
        // A non-empty nested is one of two names that both have an entry: Z_SCAHOMKEY_L gives
        // SCALE_NUM and Z_CHOSCAREL_RELATION gives CHORD_NUM.
        fixupReference(row, references.value(nested));
        insertRecord(row, TSqlQuery::uoiInsert);
    }
}

// The actions mean the same as in inputCourse, but the levels' keys have to be settled as well,
// because course entries refer to levels by number.
void TXmlImport::inputSyllabus(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("SYLLABUS_NUM");
    const QString levelColumn = QStringLiteral("LEVEL_DEF_NUM");
    const int syllabusNum = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    const QString name = element.attribute(QStringLiteral("SYLLABUS_NAME"));
    const bool own = isOwnRecord(TXmlImportExport::Syllabus);

    if (isBuiltInNum(syllabusNum)) {
        const QString localName = keyExists(element);
        if (localName.isEmpty())
            throw EXmlError(tr("Koldar syllabus does not exist with name '%2' (imported id %1)")
                                .arg(syllabusNum)
                                .arg(name));
        if (own)
            throw EXmlError(tr("A Koldar syllabus already exists with name '%2' (imported id %1)")
                                .arg(syllabusNum)
                                .arg(localName));
        keepKey(element, keyColumn);
        QList<int> localLevels;
        // Levels of a built-in syllabus are compared by number and not by UUID. If the document
        // has 11, 12 and 13 and the database 11 and 12, the first two are kept and 13 sets
        // missing, which adds a message but does not stop the import.
        if (!query().readIntList(result(), QStringLiteral("G_LEVEL"), keyColumn, syllabusNum, levelColumn,
                                 localLevels))
            throw EXmlError(QStringLiteral("Unable to execute select syllabus level_def_nums"));
        const QSet<int> local(localLevels.cbegin(), localLevels.cend());
        bool missing = false;
        childrenWithProgress(element, [&](QDomElement &child) {
            if (!hasTag(child, "G_LEVEL"))
                return;
            if (local.contains(child.attribute(levelColumn).toInt()))
                keepKey(child, levelColumn);
            else
                missing = true;
        });
        Q_EMIT progressHide();
        Q_EMIT message(tr("Skipping matching syllabus %1").arg(name));
        if (missing)
            Q_EMIT message(tr("Levels in syllabus %1 are missing. This is typically caused by Koldar Software "
                              "syllabus changes and is not a problem.")
                               .arg(name));
        return;
    }

    setImported(element);
    const int found = findUuid(element);
    const int action = mOptions.action(TXmlImportExport::Syllabus);
    if (found > 0 && action == 0) {
        // The skipped syllabus stands for the matched one, its levels for the local levels
        // of the same UUID.
        mapExistingKey(element, keyColumn, found);
        // A level without a local match gets no map entry here, so a later row that refers to it
        // cannot be translated.
        for (QDomElement level = element.firstChildElement(QStringLiteral("G_LEVEL")); !level.isNull();
             level = level.nextSiblingElement(QStringLiteral("G_LEVEL"))) {
            const int localLevel = findUuid(level);
            if (localLevel > 0)
                mapExistingKey(level, levelColumn, localLevel);
        }
        if (own)
            mImportedNum = found;
        return;
    }

    Q_EMIT message(tr("Importing syllabus %1").arg(name));
    const int newNum = getID(element.tagName());
    // What the levels need from the database is read before the transaction writes: its
    // writes reach the database only with the commit, and a select sent after them would
    // not see them.
    for (QDomElement level = element.firstChildElement(QStringLiteral("G_LEVEL")); !level.isNull();
         level = level.nextSiblingElement(QStringLiteral("G_LEVEL")))
        mapLevel(level);
    {
        TSqlTransaction transaction(database());
        // The G_LEVEL children below are translated through this entry, so it has to exist before
        // they are read.
        mapKey(element, keyColumn, keyMap(keyColumn), syllabusNum, newNum);
        clearMissingDrillOptions(element, keyMap(QStringLiteral("DRILL_OPTIONS_NUM")));
        fixupReference(element, QStringLiteral("DRILL_OPTIONS_NUM"));
        fixupName(element, TXmlImportExport::Syllabus);
        ensureUuid(element);
        insertRecord(element, TSqlQuery::uoiInsert);
        // A row may stand before or after its level in the document, because mapLevel has already
        // run for the G_LEVEL children.
        childrenWithProgress(element, [this](QDomElement &child) {
            if (hasTag(child, "G_LEVEL")) {
                fixupReference(child, QStringLiteral("SYLLABUS_NUM"));
                inputLevel(child);
            } else {
                inputLevelRow(child);
            }
        });
        if (!transaction.commit(result()))
            throw EXmlError(QStringLiteral("inputSyllabus: Unable to commit syllabus"));
        Q_EMIT progressHide();
    }
    if (own)
        mImportedNum = newNum;
    if (found > 0 && action == 2) {
        Q_EMIT message(tr("Replacing syllabus %1").arg(name));
        replaceSyllabus(found, newNum, name);
    }
}
