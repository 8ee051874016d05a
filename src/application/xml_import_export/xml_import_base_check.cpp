/*
 * Walks the loaded document before anything is written and throws at the first node, name or key
 * that breaks a rule. checkDocument takes the top-level elements in order and sends each through
 * checkRow, then its children through checkChildren, or through checkSyllabus for a syllabus. One
 * map of attribute names runs through the whole walk, so rows of a table are compared wherever
 * they stand. Fixed lists decide which elements may appear where; the level tables alone come from
 * rows of the database, and these are read at most once per check, when first needed.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import_base.h"
#include "core/record_numbers.h"
#include "database/sql/sql_identifier.h"
#include "database/sql/sql_schema.h"

#include <QtXml/QDomElement>

#include <algorithm>

namespace {

const QString LevelTable = QStringLiteral("G_LEVEL");
const QString LevelKey = QStringLiteral("LEVEL_DEF_NUM");

// The top-level elements the import has a handler for, with the child tables each may hold.
const QHash<QString, QSet<QString>> &topTables()
{
    // An empty set means that the element may hold no child nodes. The hash is returned by
    // reference because checkDocument compares iterators from two calls, which is valid only
    // within the same container.
    static const QHash<QString, QSet<QString>> tables{
        {QStringLiteral("C_CHORD"),
         {QStringLiteral("C_CHORD_CONTEXT_L"), QStringLiteral("C_CHORD_USER"), QStringLiteral("C_CHORD_SYMBOL"),
          QStringLiteral("C_CHORD_VOICING")}},
        {QStringLiteral("C_SCALE"),
         {QStringLiteral("C_SCALE_HOMEKEYS"), QStringLiteral("C_SCALE_USER"), QStringLiteral("C_CHORDSCALE_RELATION")}},
        {QStringLiteral("C_CHORDSCALE_RELATION"), {}},
        {QStringLiteral("C_COMPOSER"), {}},
        {QStringLiteral("C_CONCEPT"), {}},
        {QStringLiteral("C_TERM"), {}},
        {QStringLiteral("C_PARWRI_RULESET"), {}},
        {QStringLiteral("G_TOPICS"), {}},
        {QStringLiteral("G_TOPIC_GROUPS"), {}},
        {QStringLiteral("C_CONTENT_FILE"), {QStringLiteral("C_CONTENT_EXTRACT")}},
        {QStringLiteral("C_CONTENT_QUESTION"),
         {QStringLiteral("C_QUESTION_EXTRACT"), QStringLiteral("C_CONTENT_QUESTION_TAGS"),
          QStringLiteral("C_QUESTION_CHOICE"), QStringLiteral("C_QUESTION_RATING")}},
        {QStringLiteral("G_DRILL_OPTIONS"),
         {QStringLiteral("G_DRILL_SOLFEGE"), QStringLiteral("G_DRILL_TIME_SIG_GROUPING"),
          QStringLiteral("G_DRILL_CHORD_SYMBOL")}},
        {QStringLiteral("G_COURSE"),
         {QStringLiteral("G_COURSE_ENTRY"), QStringLiteral("G_COURSE_ENTRY_DRILL"),
          QStringLiteral("G_COURSE_ENTRY_QUESTION"), QStringLiteral("G_COURSE_TIMESLOT"),
          QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD"), QStringLiteral("G_COURSE_ENTRY_GROUP"),
          QStringLiteral("L_COURSE_ENTRY_GROUP_ENTRY"), QStringLiteral("G_COURSE_ENTRY_OPTIONS")}},
        {QStringLiteral("G_SYLLABUS"), {}},
        {QStringLiteral("EXTRACT_TAGS"), {QStringLiteral("C_CONTENT_EXTRACT_TAGS")}},
        {QStringLiteral("FILE_BLOBS"), {QStringLiteral("C_CONTENT_FILE_DATA")}},
    };
    return tables;
}

// Elements that only group rows: they carry no attributes of their own.
bool isWrapper(const QString &name)
{
    // These names stand for groups, not rows, so checkRow leaves them out of the table lookup.
    return name == QLatin1String("EXTRACT_TAGS") || name == QLatin1String("FILE_BLOBS");
}

// The level tables whose rows may hold rows of one other table.
const QHash<QString, QString> NestedLevelTables{{QStringLiteral("Z_SCAHOMKEY"), QStringLiteral("Z_SCAHOMKEY_L")},
                                                {QStringLiteral("Z_CHOSCAREL"),
                                                 QStringLiteral("Z_CHOSCAREL_RELATION")}};

// A missing, empty or non-numeric attribute fails the conversion and counts as not custom, so it
// can never satisfy a rule that asks for a custom key.
bool isCustomAttribute(const QDomElement &element, const QString &column)
{
    bool ok = false;
    const int value = element.attribute(column).toInt(&ok);
    return ok && !isBuiltInNum(value);
}

// Callers depend on this not returning: checkDocument, for one, dereferences its iterator right
// after refusing an unknown name.
[[noreturn]] void refuse(const QString &text)
{
    throw EXmlError(text);
}

} // namespace

QSet<QString> TXmlImportBase::syllabusTables(QSet<QString> &topicTables)
{
    // These three skip the filter below; checkRow still looks them up in the schema when a row of
    // theirs appears.
    QSet<QString> tables{QStringLiteral("G_LEVEL_OPTIONS"), QStringLiteral("L_CONTENT_QUESTION"),
                         QStringLiteral("L_QUESTION_FIGURED_CHORD")};
    const QString failure = QStringLiteral("Unable to execute select of the level tables");
    QStringList names;
    // Stays -1 until the first select is read, then holds the number of names it gave. With 3
    // topic names and 2 link names it is 3, so indexes 0 to 2 go into topicTables too. The topic
    // select must therefore remain first.
    qsizetype topicNames = -1;
    for (const QString &sql :
         {QStringLiteral("select distinct DATABASE_NAME from G_TOPICS where TOPIC_NUM < 1000000 and "
                         "DATABASE_NAME is not null and DATABASE_NAME <> ''"),
          QStringLiteral("select LINK_TABLE_NAME from G_TOPIC_LINK_TABLE")}) {
        TSqlQuery select(mDatabase);
        if (!select.exec(mResult, sql))
            refuse(failure);
        while (select.next())
            names.append(select.valueStringAt(0).trimmed());
        // The loop also stops when a fetch fails, so this tells a complete list from a broken one;
        // a partial list would refuse valid documents.
        if (!select.fetchEnded(mResult))
            refuse(failure);
        if (topicNames < 0)
            topicNames = names.size();
    }
    // The names are rows of this database; they become table names only as tables of levels.
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        // A name that fails is skipped, not refused: it comes from the local database, and the
        // document is rejected only if it uses that table. The identifier test comes first so that
        // only well-formed names reach the schema lookups.
        if (!isSqlIdentifier(name) || !TSqlSchema::hasTable(mDatabase, name)
            || !TSqlSchema::hasField(mDatabase, name, LevelKey))
            continue;
        tables.insert(name);
        if (i < topicNames)
            topicTables.insert(name);
    }
    return tables;
}

// Checks one element by itself and against earlier rows of its table; child nodes are left to the
// caller. The table must be known before its columns can be looked up, hence the order of the
// tests.
void TXmlImportBase::checkRow(const QDomElement &element, QHash<QString, QStringList> &attributeNames)
{
    const QString table = element.tagName();
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.count(); ++i)
        names.append(attributes.item(i).nodeName());
    if (isWrapper(table)) {
        // Returning here also keeps wrappers out of attributeNames, which holds real tables only.
        if (!names.isEmpty())
            refuse(QStringLiteral("Element '%1' has unexpected attribute '%2'").arg(table, names.constFirst()));
        return;
    }
    if (!isSqlIdentifier(table) || !TSqlSchema::hasTable(mDatabase, table))
        refuse(QStringLiteral("Table '%1' is not in this database").arg(table));
    for (const QString &name : std::as_const(names)) {
        if (!isSqlIdentifier(name) || !TSqlSchema::hasField(mDatabase, table, name))
            refuse(QStringLiteral("Element '%1' has attribute '%2', which is not a column of its table")
                       .arg(table, name.left(64)));
    }
    // Sorting makes the order of attributes irrelevant. If the first C_TERM has TERM_NUM and
    // QUESTION, a later one with QUESTION and TERM_NUM passes, while one with QUESTION alone is
    // refused. The import's TStatement records an attribute count but no list of names, so a row
    // with as many but different attributes has to be caught here.
    std::sort(names.begin(), names.end());
    const auto first = attributeNames.constFind(table);
    if (first == attributeNames.constEnd())
        attributeNames.insert(table, names);
    else if (*first != names)
        refuse(QStringLiteral("Elements '%1' do not all carry the attributes of the first one").arg(table));
}

// Handles exactly one level of nesting: a child must be an allowed element and must itself be
// empty. Text and comment nodes are refused as well, both beside the children and inside them.
void TXmlImportBase::checkChildren(const QDomElement &element, const QSet<QString> &allowed,
                                   QHash<QString, QStringList> &attributeNames)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement() || !allowed.contains(node.nodeName()))
            raiseUnexpectedSubNode(node);
        const QDomElement child = node.toElement();
        checkRow(child, attributeNames);
        if (child.hasChildNodes())
            raiseUnexpectedSubNode(child.firstChild());
        // One custom side is enough: a built-in chord related to a custom scale passes, while a
        // relation between two built-in records is refused.
        if (child.tagName() == QLatin1String("C_CHORDSCALE_RELATION") && !isCustomAttribute(child, QStringLiteral("CHORD_NUM"))
            && !isCustomAttribute(child, QStringLiteral("SCALE_NUM")))
            refuse(QStringLiteral("Element '%1' holds no custom key").arg(child.tagName()));
    }
}

void TXmlImportBase::checkSyllabus(const QDomElement &syllabus, const QSet<QString> &levelTables,
                                   QHash<QString, QStringList> &attributeNames)
{
    // Level keys are collected in a pass of their own, because a row may stand before its level in
    // the document. They are compared as text, so a row of level "07" does not belong to level
    // "7".
    QSet<QString> levels;
    for (QDomElement level = syllabus.firstChildElement(LevelTable); !level.isNull();
         level = level.nextSiblingElement(LevelTable))
        levels.insert(level.attribute(LevelKey));
    // Used for direct rows and nested ones alike, so a nested row must name a level of this
    // syllabus itself and does not inherit the level of its parent.
    const auto checkLevelRow = [&](const QDomElement &row) {
        checkRow(row, attributeNames);
        if (!levels.contains(row.attribute(LevelKey)))
            refuse(QStringLiteral("Element '%1' of level %2 is not a row of a level of its syllabus")
                       .arg(row.tagName(), row.attribute(LevelKey).left(20)));
    };
    for (QDomNode node = syllabus.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            raiseUnexpectedSubNode(node);
        const QDomElement child = node.toElement();
        const QString table = child.tagName();
        // Levels are taken first because G_LEVEL need not be in levelTables, and the membership
        // test in checkLevelRow is meant for rows that refer to a level. Their rows stand beside
        // them in the syllabus, so a level with child nodes is refused.
        if (table == LevelTable) {
            checkRow(child, attributeNames);
            if (child.hasChildNodes())
                raiseUnexpectedSubNode(child.firstChild());
            continue;
        }
        if (!levelTables.contains(table))
            raiseUnexpectedSubNode(child);
        checkLevelRow(child);
        // Empty for a table without nested rows, in which case any child node is refused. A
        // Z_SCAHOMKEY row may hold Z_SCAHOMKEY_L rows and nothing else, and those must be empty.
        const QString nested = NestedLevelTables.value(table);
        for (QDomNode inner = child.firstChild(); !inner.isNull(); inner = inner.nextSibling()) {
            if (nested.isEmpty() || !inner.isElement() || inner.nodeName() != nested)
                raiseUnexpectedSubNode(inner);
            const QDomElement row = inner.toElement();
            checkLevelRow(row);
            if (row.hasChildNodes())
                raiseUnexpectedSubNode(row.firstChild());
        }
    }
}

void TXmlImportBase::checkDocument()
{
    const QDomElement root = mDocument.documentElement();
    QHash<QString, QStringList> attributeNames;
    QSet<QString> levelTables;
    QSet<QString> topicTables;
    // Shared by the syllabus and topic branches, since one call of syllabusTables fills both sets.
    // A document with neither a syllabus nor a topic that names a level table runs no select for
    // them.
    bool levelTablesRead = false;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString name = node.nodeName();
        const auto top = topTables().constFind(name);
        if (!node.isElement() || top == topTables().constEnd())
            refuse(QStringLiteral("Unknown top node input '%1'").arg(name.left(64)));
        const QDomElement element = node.toElement();
        checkRow(element, attributeNames);
        // Branches off before checkChildren: the entry for G_SYLLABUS in topTables has an empty
        // child set, so the general check would refuse its first level.
        if (name == QLatin1String("G_SYLLABUS")) {
            if (!levelTablesRead) {
                levelTables = syllabusTables(topicTables);
                levelTablesRead = true;
            }
            checkSyllabus(element, levelTables, attributeNames);
            continue;
        }
        checkChildren(element, *top, attributeNames);
        if (name == QLatin1String("G_TOPICS")) {
            const QString levelTable = element.attribute(QStringLiteral("DATABASE_NAME"));
            // A topic without a level table is accepted. A name that is given must match an entry
            // of topicTables exactly; being a link table or one of the fixed level tables is not
            // enough.
            if (!levelTable.isEmpty()) {
                if (!levelTablesRead) {
                    levelTables = syllabusTables(topicTables);
                    levelTablesRead = true;
                }
                if (!topicTables.contains(levelTable))
                    refuse(QStringLiteral("Topic %1 names the level table '%2', which is not the level table of a "
                                          "supplied topic")
                               .arg(element.attribute(QStringLiteral("TOPIC_NUM")).left(20), levelTable.left(64)));
            }
        } else if (name == QLatin1String("G_TOPIC_GROUPS")) {
            // The topic alone decides here, whereas a relation below may have its custom key on
            // either side.
            if (!isCustomAttribute(element, QStringLiteral("TOPIC_NUM")))
                refuse(QStringLiteral("Element '%1' holds no custom key").arg(name));
        } else if (name == QLatin1String("C_CHORDSCALE_RELATION")) {
            // Repeats the rule of checkChildren because that method looks only at children, and a
            // relation may also stand at the top level.
            if (!isCustomAttribute(element, QStringLiteral("CHORD_NUM"))
                && !isCustomAttribute(element, QStringLiteral("SCALE_NUM")))
                refuse(QStringLiteral("Element '%1' holds no custom key").arg(name));
        }
    }
}
