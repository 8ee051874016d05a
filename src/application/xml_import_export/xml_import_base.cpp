/*
 * Turns the fixed list of record kinds into a lookup by table name when the object is built, and
 * answers questions about kinds and titles from it. Each entry joins constant names with two
 * values found at run time: the translated display name and the length of the name column in the
 * connected database. Later lookups read only that map, so neither a change of language nor a
 * change of schema shows in an object that already exists. The group titles are separate and are
 * translated on each call.
 */
#include "application/xml_import_export/xml_import_base.h"

#include "application/xml_import_export/xml_import_export.h"
#include "database/sql/sql_schema.h"

namespace {

// An empty string, not a null pointer, marks a kind without a key or name column; buildTables
// tests the converted text for emptiness.
struct TKindRow
{
    const char *table;
    const char *displayName;
    const char *keyColumn;
    const char *nameColumn;
};

// The record kinds the import knows, in the order they are built.
const TKindRow KindRows[] = {
    {"C_CHORD", QT_TRANSLATE_NOOP("TXmlImportBase", "Chord"), "CHORD_NUM", "CHORD_NAME"},
    {"C_CHORD_SYMBOL", QT_TRANSLATE_NOOP("TXmlImportBase", "Chord symbol"), "SYMBOL_NUM", ""},
    {"C_CHORD_VOICING", QT_TRANSLATE_NOOP("TXmlImportBase", "Chord voicing"), "VOICING_NUM", "VOICING_NAME"},
    {"C_CHORDSCALE_RELATION", QT_TRANSLATE_NOOP("TXmlImportBase", "Chord scale relation"), "", ""},
    {"C_COMPOSER", QT_TRANSLATE_NOOP("TXmlImportBase", "Composer"), "COMPOSER_NUM", "NAME_LAST"},
    {"C_CONCEPT", QT_TRANSLATE_NOOP("TXmlImportBase", "Concept"), "CONCEPT_NUM", "QUESTION"},
    {"C_CONTENT_FILE", QT_TRANSLATE_NOOP("TXmlImportBase", "Library item"), "FILE_NUM", ""},
    {"C_CONTENT_EXTRACT", QT_TRANSLATE_NOOP("TXmlImportBase", "Library extract"), "EXTRACT_NUM", "EXTRACT_NAME"},
    {"C_CONTENT_QUESTION", QT_TRANSLATE_NOOP("TXmlImportBase", "Library question"), "QUESTION_NUM",
     "QUESTION_NAME"},
    {"C_PARWRI_RULESET", QT_TRANSLATE_NOOP("TXmlImportBase", "Rule set"), "RULESET_NUM", "RULESET_NAME"},
    {"C_SCALE", QT_TRANSLATE_NOOP("TXmlImportBase", "Scale"), "SCALE_NUM", "SCALE_NAME"},
    {"C_TERM", QT_TRANSLATE_NOOP("TXmlImportBase", "Term"), "TERM_NUM", "QUESTION"},
    {"G_COURSE", QT_TRANSLATE_NOOP("TXmlImportBase", "Course"), "COURSE_NUM", "COURSE_NAME"},
    {"G_DRILL_OPTIONS", QT_TRANSLATE_NOOP("TXmlImportBase", "Drill options"), "DRILL_OPTIONS_NUM", ""},
    {"G_LEVEL", QT_TRANSLATE_NOOP("TXmlImportBase", "Level"), "LEVEL_DEF_NUM", "LEVEL_NAME"},
    {"G_SYLLABUS", QT_TRANSLATE_NOOP("TXmlImportBase", "Syllabus"), "SYLLABUS_NUM", "SYLLABUS_NAME"},
    {"G_TOPICS", QT_TRANSLATE_NOOP("TXmlImportBase", "Topic"), "TOPIC_NUM", "TOPIC_NAME"},
    {"G_TOPIC_GROUPS", QT_TRANSLATE_NOOP("TXmlImportBase", "Topic group"), "", ""},
    {"EXTRACT_TAGS", QT_TRANSLATE_NOOP("TXmlImportBase", "Library extract tags"), "EXTRACT_NUM", ""},
};

// The titles of the kinds by root name.
const char *const GroupTitles[] = {
    QT_TRANSLATE_NOOP("TXmlImportBase", "Course"),   QT_TRANSLATE_NOOP("TXmlImportBase", "Library item"),
    QT_TRANSLATE_NOOP("TXmlImportBase", "Library question"), QT_TRANSLATE_NOOP("TXmlImportBase", "Syllabus"),
    QT_TRANSLATE_NOOP("TXmlImportBase", "Test"),     QT_TRANSLATE_NOOP("TXmlImportBase", "Other"),
};

} // namespace

TXmlImportBase::TXmlImportBase(const QSqlDatabase &database, int dbVersion, int contentVersion, QObject *parent)
    : QObject(parent)
    , mDatabase(database)
    , mDbVersion(dbVersion)
    , mContentVersion(contentVersion)
    , mQuery(database)
{
    // Must run after the initialisers, since it asks mDatabase for column lengths.
    buildTables();
}

TXmlImportBase::~TXmlImportBase() = default;

void TXmlImportBase::buildTables()
{
    for (const TKindRow &row : KindRows) {
        TableInfo info;
        info.table = QString::fromLatin1(row.table);
        // QT_TRANSLATE_NOOP only marks the text for translation; the lookup happens here. Its
        // context has to stay the name of this class, or tr finds no entry and returns the English
        // source text.
        info.displayName = tr(row.displayName);
        info.keyColumn = QString::fromLatin1(row.keyColumn);
        info.nameColumn = QString::fromLatin1(row.nameColumn);
        // Kinds without a name column, such as C_CHORD_SYMBOL, keep nameLength 0 and cause no
        // schema lookup. A negative length is stored as 0 as well.
        if (!info.nameColumn.isEmpty())
            info.nameLength = qMax(0, TSqlSchema::fieldLength(mDatabase, info.table, info.nameColumn, true));
        mTables.insert(info.table, info);
    }
}

TXmlImportBase::TableInfo TXmlImportBase::tableInfo(const QString &table) const
{
    // QMap::value gives a default TableInfo for an unknown name and, unlike operator[], adds no
    // entry to the map.
    return mTables.value(table);
}

QString TXmlImportBase::tableDisplayName(const QString &table) const
{
    return mTables.value(table).displayName;
}

QString TXmlImportBase::groupTitle(const QString &rootName)
{
    // The hash maps numbers to names, so this searches it by value; a name that is not there gives
    // -1, which typeTitle answers with "Unknown".
    const int type = TXmlImportExport::groupNames().key(rootName, -1);
    return typeTitle(type);
}

QString TXmlImportBase::typeTitle(int type)
{
    // The range test guards the array access below. GroupTitles is indexed by the kind number
    // itself, so its entries must stay in the order of those numbers, and a new kind needs a title
    // in the same place.
    if (type < TXmlImportExport::Course || type > TXmlImportExport::Other)
        return tr("Unknown");
    return tr(GroupTitles[type]);
}
