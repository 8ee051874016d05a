/*
 * Moves topics between G_TOPICS rows and memory and builds the lists of topics that the user picks
 * from. For reading, the column positions are looked up once and then passed to loadData for each
 * row; for writing, bindValues fills the statement and writeDB adds the link rows of a new topic.
 * Names are held as source text together with the text shown, so searches, sorting and lists use
 * the shown text, while a supplied topic is stored by its source. The list methods work on shared
 * topic records and report a failed search as -1.
 */
#include "content/topics/topic.h"

#include "content/library/question_library_settings.h"
#include "content/music/note_range_type.h"
#include "core/int_text_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "sound/midi/pitch_play_string.h"

#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>

Q_LOGGING_CATEGORY(lcTopic, "kd.content.topic")

namespace {

const QString TopicTable = QStringLiteral("G_TOPICS");

// The application number of supplied topics: below 200 this product's, above the sibling's.
constexpr int FirstSiblingTopicNum = 200;

// Turns the stored markup into plain label text: "Scales && Modes^II" becomes "Scales & Modes II".
// A doubled ampersand shrinks to one, and a wrap mark becomes a space, so the words on either side
// of it stay apart.
QString labelForm(const QString &formatted)
{
    QString text = formatted;
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    text.replace(QLatin1Char('^'), QLatin1Char(' '));
    return text;
}

// Writes one end of a range as "N" and the MIDI note number, so note 60 is stored as "N60".
// loadData reads this text back through TPitchPlayString, so the two forms must stay in step.
QString storedEnd(const TPitch &pitch)
{
    return QStringLiteral("N%1").arg(pitch.midiNote());
}

} // namespace

bool TTopic::appFilters(int appNum)
{
    return appNum != 0 && appNum != 3 && appNum != 4;
}

// QSqlRecord::indexOf gives -1 for a column the query lacks. loadData tests only the mixer and
// UUID positions for that before using them, so the other columns must be part of the query.
TTopic::ColumnIndexes TTopic::ColumnIndexes::read(const QSqlRecord &record)
{
    ColumnIndexes columns;
    columns.topicNum = record.indexOf(QLatin1String("TOPIC_NUM"));
    columns.topicName = record.indexOf(QLatin1String("TOPIC_NAME"));
    columns.topicNameFormatted = record.indexOf(QLatin1String("TOPIC_NAME_FORMATTED"));
    columns.drumNeeded = record.indexOf(QLatin1String("DRUM_NEEDED"));
    columns.metronomeNeeded = record.indexOf(QLatin1String("METRONOME_NEEDED"));
    columns.defaultTempoComp = record.indexOf(QLatin1String("DEFAULT_TEMPO_COMP"));
    columns.defaultTempoSimp = record.indexOf(QLatin1String("DEFAULT_TEMPO_SIMP"));
    columns.databaseName = record.indexOf(QLatin1String("DATABASE_NAME"));
    columns.replays = record.indexOf(QLatin1String("REPLAYS"));
    columns.replays2 = record.indexOf(QLatin1String("REPLAYS_2"));
    columns.expandDrillForm = record.indexOf(QLatin1String("EXPAND_DRILL_FORM"));
    columns.expandResultForm = record.indexOf(QLatin1String("EXPAND_RESULT_FORM"));
    columns.usesComplexScoring = record.indexOf(QLatin1String("USES_COMPLEX_SCORING"));
    columns.customTopic = record.indexOf(QLatin1String("CUSTOM_TOPIC"));
    columns.singing = record.indexOf(QLatin1String("SINGING"));
    columns.defaultMarks = record.indexOf(QLatin1String("DEFAULT_MARKS"));
    columns.libraryMidiMixer = record.indexOf(QLatin1String("LIBRARY_MIDI_MIXER"));
    columns.defaultRangeType = record.indexOf(QLatin1String("DEFAULT_RANGE_TYPE"));
    columns.defaultRangeStart = record.indexOf(QLatin1String("DEFAULT_RANGE_START"));
    columns.defaultRangeFinish = record.indexOf(QLatin1String("DEFAULT_RANGE_FINISH"));
    columns.uuid = record.indexOf(QLatin1String("UUID"));
    return columns;
}

TTopic::TTopic() = default;

TTopic::~TTopic() = default;

// A custom topic takes its application from customTopicAppNum, whatever its own number is. For
// supplied topics the number decides: 199 gives application 2 and 200 gives application 1.
int TTopic::applicationNum() const
{
    if (customTopic)
        return customTopicAppNum;
    return topicNum < FirstSiblingTopicNum ? 2 : 1;
}

// Supplied names are stored as their source texts, whatever language shows them; a
// school's own names are what it typed.
void TTopic::bindValues(TSqlQuery &query, bool keyOnly) const
{
    // The key is bound in both cases; with keyOnly the statement has no other placeholders to
    // fill.
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    if (keyOnly)
        return;
    query.bindString(QStringLiteral(":TOPIC_NAME"), customTopic ? name.text() : name.source());
    query.bindString(QStringLiteral(":TOPIC_NAME_FORMATTED"), customTopic ? nameFormatted.text() : nameFormatted.source());
    query.bindBool(QStringLiteral(":DRUM_NEEDED"), drumNeeded);
    query.bindBool(QStringLiteral(":METRONOME_NEEDED"), metronomeNeeded);
    query.bindInt(QStringLiteral(":DEFAULT_TEMPO_COMP"), defaultTempoComp);
    query.bindInt(QStringLiteral(":DEFAULT_TEMPO_SIMP"), defaultTempoSimp);
    // A topic without a level table is stored with NULL here rather than with an empty text.
    query.bindString(QStringLiteral(":DATABASE_NAME"), databaseName, TSqlQuery::nmEmptyIsNull);
    query.bindBool(QStringLiteral(":REPLAYS"), replays);
    query.bindBool(QStringLiteral(":REPLAYS_2"), replays2);
    query.bindBool(QStringLiteral(":EXPAND_DRILL_FORM"), expandDrillForm);
    query.bindBool(QStringLiteral(":EXPAND_RESULT_FORM"), expandResultForm);
    query.bindBool(QStringLiteral(":USES_COMPLEX_SCORING"), usesComplexScoring);
    query.bindBool(QStringLiteral(":CUSTOM_TOPIC"), customTopic);
    query.bindBool(QStringLiteral(":SINGING"), singing);
    query.bindInt(QStringLiteral(":DEFAULT_MARKS"), defaultMarks);
    const QSqlDatabase &database = query.connection();
    // The mixer column, like the UUID column below, is bound only when the connected database has
    // it, because a statement for a table without the column has no such placeholder.
    if (TSqlSchema::hasField(database, TopicTable, QStringLiteral("LIBRARY_MIDI_MIXER")))
        query.bindBool(QStringLiteral(":LIBRARY_MIDI_MIXER"), libraryMidiMixer);
    query.bindString(QStringLiteral(":DEFAULT_RANGE_TYPE"), rangeTypeText(defaultRangeKind));
    // The ends mean something only for a fixed range. For the other kinds empty texts are bound,
    // so ends left over in defaultRange do not reach the row.
    const bool fixed = defaultRangeKind == RangeFixed;
    query.bindString(QStringLiteral(":DEFAULT_RANGE_START"), fixed ? storedEnd(defaultRange.low) : QString());
    query.bindString(QStringLiteral(":DEFAULT_RANGE_FINISH"), fixed ? storedEnd(defaultRange.high) : QString());
    if (TSqlSchema::hasField(database, TopicTable, QStringLiteral("UUID"))) {
        // The UUID is made while binding, which is why the field is mutable in this const method.
        // Keeping it in the record makes later writes bind the same value instead of a new one. A
        // built-in topic without a UUID gets none and is stored with NULL.
        if (!isBuiltInNum(topicNum) && uuid.isNull())
            uuid = QUuid::createUuid();
        query.bindUuid(QStringLiteral(":UUID"), uuid, TSqlQuery::nmEmptyIsNull);
    }
}

QString TTopic::check() const
{
    // The name is trimmed for the test, so one made of spaces alone is refused too.
    if (name.trimmed().isEmpty())
        return tr("Each topic must have a name!");
    return QString();
}

QString TTopic::displayName() const
{
    if (!databaseName.isEmpty())
        return databaseName;
    return QStringLiteral("(custom) ") + name.text();
}

int TTopic::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, TopicTable);
}

QString TTopic::keyString() const
{
    return QString::number(topicNum);
}

QString TTopic::labelText() const
{
    return labelForm(nameFormatted.text());
}

void TTopic::loadData(TSqlQuery &query, const ColumnIndexes &columns)
{
    topicNum = query.valueIntAt(columns.topicNum);
    // Both names are loaded as source text. bindValues can then write a supplied topic's source
    // back unchanged even while a translation is being shown.
    name.setSourceUtf8(query.valueByteArrayAt(columns.topicName), true);
    nameFormatted.setSourceUtf8(query.valueByteArrayAt(columns.topicNameFormatted), true);
    drumNeeded = query.valueIntAt(columns.drumNeeded) != 0;
    metronomeNeeded = query.valueIntAt(columns.metronomeNeeded) != 0;
    defaultTempoComp = query.valueIntAt(columns.defaultTempoComp);
    defaultTempoSimp = query.valueIntAt(columns.defaultTempoSimp);
    databaseName = query.valueStringAt(columns.databaseName).toUpper();
    replays = query.valueBoolAt(columns.replays);
    replays2 = query.valueBoolAt(columns.replays2);
    expandDrillForm = query.valueBoolAt(columns.expandDrillForm);
    expandResultForm = query.valueBoolAt(columns.expandResultForm);
    usesComplexScoring = query.valueBoolAt(columns.usesComplexScoring);
    customTopic = query.valueBoolAt(columns.customTopic);
    singing = query.valueBoolAt(columns.singing);
    defaultMarks = query.valueIntAt(columns.defaultMarks);
    // When the query lacks an optional column, the field keeps the value it had before the load.
    if (columns.libraryMidiMixer >= 0)
        libraryMidiMixer = query.valueBoolAt(columns.libraryMidiMixer);
    if (columns.uuid >= 0)
        uuid = QUuid::fromString(query.valueStringAt(columns.uuid));

    // The range is reset before it is read, so a record that is loaded again does not keep the
    // range of its earlier row.
    defaultRange = TPitchRange();
    defaultRangeKind = RangeUnused;
    const QString rangeText = query.valueStringAt(columns.defaultRangeType);
    // The text is parsed into a local first. An unknown or custom kind is logged and the topic
    // stays at RangeUnused; the load itself goes on.
    int kind = RangeUnused;
    // A custom range is what a level chooses for itself; a topic cannot default to it.
    if (!rangeTypeFromText(rangeText, kind) || kind == RangeCustom)
        qDebug().noquote() << "Topic.loadData: Invalid default range type" << rangeText << "for topic" << name.text();
    else
        defaultRangeKind = kind;
    // The stored ends are read for a fixed range only; with the other kinds defaultRange stays as
    // the reset above left it.
    if (defaultRangeKind == RangeFixed) {
        defaultRange.low = TPitchPlayString::fromPlayString(query.valueStringAt(columns.defaultRangeStart));
        defaultRange.high = TPitchPlayString::fromPlayString(query.valueStringAt(columns.defaultRangeFinish));
        if (!defaultRange.isValid())
            qDebug().noquote() << "Topic.loadData: Invalid default range for topic" << name.text();
    }
}

int TTopic::nameMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, TopicTable, QStringLiteral("TOPIC_NAME"), true);
}

void TTopic::retranslate()
{
    name.retranslate();
    nameFormatted.retranslate();
}

QString TTopic::tableName() const
{
    return TopicTable;
}

bool TTopic::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // The flags are taken before the base write, so the answer does not depend on what that write
    // does to them. A topic that was both inserted and deleted does not count as new and gets no
    // link rows.
    const bool isNew = insertedFlag() && !deletedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    if (!isNew)
        return true;
    // The tables that hold rows per level of the new topic; their versions are the
    // schema's business.
    if (!query.prepareInsert(result, QStringLiteral("G_TOPIC_LINK"), TSqlQuery::uoiUpdateOrInsert))
        return false;
    // The topic number is bound once and stays bound while the loop changes only the table name.
    // Two link tables thus give two rows with the same TOPIC_NUM, and an empty linkTables gives
    // none. The first statement that fails ends the write with false.
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    for (const TTopicLinkTable &table : std::as_const(linkTables)) {
        query.bindString(QStringLiteral(":LINK_TABLE_NAME"), table.name);
        if (!query.exec(result))
            return false;
    }
    return true;
}

TTopicPtr TTopicList::findTopic(int topicNum) const
{
    return findByNum(topicNum);
}

// The texts keep their "&&" and "^" marks, and neither deleted topics nor those of other
// applications are filtered out; labelText is the method that removes the marks.
TIntTextList TTopicList::formattedValues() const
{
    TIntTextList list(static_cast<int>(size()));
    for (const TTopicPtr &topic : *this)
        list.add(topic->topicNum, topic->nameFormatted.text());
    return list;
}

// Leaving out exceptTopicNum lets a topic be checked for a clash while it keeps its own name.
qsizetype TTopicList::indexOfName(int exceptTopicNum, const QString &name) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        const TTopicPtr &topic = at(i);
        if (topic->topicNum != exceptTopicNum && !topic->deletedFlag()
            && topic->name.text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Unlike indexOfName, this search also finds topics that are marked deleted.
qsizetype TTopicList::indexOfTopic(int topicNum) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->topicNum == topicNum)
            return i;
    }
    return -1;
}

void TTopicList::sortByName()
{
    sortByCollatedText(*this, [](const TTopicPtr &topic) { return topic->name.text(); });
}

// The filter touches custom topics only. With appNum 1, a custom topic whose customTopicAppNum is
// 2 is left out, while supplied topics are listed whichever application they belong to.
TIntTextList TTopicList::values(bool withProductPrefix) const
{
    TIntTextList list(static_cast<int>(size()));
    const int appNum = TQuestionLibrarySettings::current().appNum;
    const bool filter = TTopic::appFilters(appNum);
    for (const TTopicPtr &topic : *this) {
        if (filter && topic->customTopic && topic->applicationNum() != appNum)
            continue;
        QString text = topic->name.text();
        // The prefix is joined without a space: a level table "ABCD" and the name "Scales" give
        // "ABScales". Topics without a level table keep the bare name.
        if (withProductPrefix && !topic->databaseName.isEmpty())
            text.prepend(topic->databaseName.left(2));
        list.add(topic->topicNum, text);
    }
    return list;
}

// The result follows the order of the list, not that of topicNums. Since it starts from values, a
// requested topic which that filter leaves out is missing here too, and a number given twice still
// yields one entry.
TIntTextList TTopicList::valuesOf(const QList<int> &topicNums, bool withProductPrefix) const
{
    TIntTextList all = values(withProductPrefix);
    TIntTextList list(static_cast<int>(all.size()));
    for (const TIntText &entry : std::as_const(all)) {
        if (topicNums.contains(entry.value))
            list.append(entry);
    }
    return list;
}
