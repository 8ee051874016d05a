/*
 * Converts a link's options to and from their stored bytes, binds the link to query parameters and
 * maintains the maps that hold links by usage. The usage's media kind selects which of the three
 * option members is read or written, so a link's usage has to be set before its options.
 * setExtractLink changes links in memory and marks them; writeLinks later writes the marked ones
 * and takes the deleted ones out of the map.
 */
#include "content/library/question_extract.h"

#include "content/files/content_extract.h"
#include "content/files/content_file_data.h"
#include "core/json/json_value.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>


namespace {

const QString linkTable = QStringLiteral("C_QUESTION_EXTRACT");

// The byte length of OPTIONS in the database's schema (kept with it), not the first one of
// the run: older schemas declare the column twice as long as the current one.
int optionsLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, linkTable, QStringLiteral("OPTIONS"), false);
}

} // namespace

// Takes a plain number, so values outside the enumeration can be asked for too. They give mkNone,
// as do the text usages 0 and 9, and options of that kind are handled as text.
TQuestionExtract::MediaKind TQuestionExtract::mediaKind(int usage)
{
    switch (usage) {
    case ChoiceDrillAudio:
    case ChoiceResultAudio:
    case DrillAudio:
    case AudioStarting:
        return mkAudio;
    case ChoiceDrillImage:
    case ChoiceResultImage:
    case ChoiceResultImage2:
    case DrillImage:
    case DrillImage2:
        return mkImage;
    case ChoiceDrillNotation:
    case ChoiceResultNotationShow:
    case ChoiceResultNotationPlay:
    case ChoiceResultNotationShow2:
    case NotationShow:
    case NotationPlay:
    case NotationUpdate:
    case NotationBlank:
    case NotationCorrect:
    case NotationStarting:
    case NotationShow2:
        return mkNotation;
    case ChoiceDrillMidi:
    case ChoiceResultMidi:
    case DrillMidi:
    case MidiStarting:
        return mkMidi;
    case DrillVideo:
        return mkVideo;
    default:
        return mkNone;
    }
}

void TQuestionExtract::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
    // Older databases name the choice column CHOICE_SEQ_NUM.
    if (TSqlSchema::hasField(query.connection(), linkTable, QStringLiteral("CHOICE_NUM")))
        query.bindInt(QStringLiteral(":CHOICE_NUM"), choiceNum);
    else
        query.bindInt(QStringLiteral(":CHOICE_SEQ_NUM"), choiceNum);
    query.bindInt(QStringLiteral(":EXTRACT_USAGE"), int(extractUsage));
    // Question, choice and usage form the key, the same three values that keyString joins.
    if (keyOnly)
        return;
    query.bindInt(QStringLiteral(":EXTRACT_NUM"), extractNum, TSqlQuery::nmEmptyIsNull, 0);
    const QByteArray bytes = optionsBytes();
    const QVariant text = bytes.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(bytes));
    // At most one of the two parameters carries the options; empty options bind null to both. If
    // the column holds 100 bytes, a value of 100 bytes stays in OPTIONS and one of 101 goes to
    // OPTIONS_BLOB. Latin-1 decoding yields one character per byte, so the byte count is also the
    // text's length.
    const bool inBlob = bytes.size() > optionsLength(query.connection());
    query.bindValue(QStringLiteral(":OPTIONS"), inBlob ? QVariant() : text);
    query.bindValue(QStringLiteral(":OPTIONS_BLOB"), inBlob ? text : QVariant());
}

QString TQuestionExtract::keyString() const
{
    return QStringLiteral("%1,%2,%3").arg(questionNum).arg(choiceNum).arg(int(extractUsage));
}

QString TQuestionExtract::tableName() const
{
    return linkTable;
}

QByteArray TQuestionExtract::optionsBytes() const
{
    switch (mediaKind(extractUsage)) {
    case mkImage:
        return imageProperties.toJson();
    case mkVideo:
        return QJsonDocument(gadgetToJson(&videoOptions, TDrill::Video::staticMetaObject, jsonExcludedNames()).toObject())
            .toJson(QJsonDocument::Compact);
    default:
        return optionsText.toLatin1();
    }
}

void TQuestionExtract::setOptionsBytes(const QByteArray &bytes)
{
    switch (mediaKind(extractUsage)) {
    case mkImage:
        imageProperties = TContentImageProperties(bytes);
        break;
    case mkVideo: {
        // Reset first, so that bytes which are no JSON object leave default video options instead
        // of the previous ones.
        videoOptions = TDrill::Video();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        if (document.isObject())
            gadgetFromJson(QJsonValue(document.object()), &videoOptions, TDrill::Video::staticMetaObject);
        break;
    }
    default:
        optionsText = QString::fromLatin1(bytes);
        break;
    }
}

QSharedPointer<TContentExtract> extractForUsage(const TQuestionExtractMap &links, TQuestionExtract::TExtractUsage usage)
{
    const TQuestionExtractPtr link = links.value(usage);
    // Finding a link does not promise an extract: the link of a blank notation may have number 0.
    if (!link || link->extractNum <= 0)
        return {};
    return TContentFileData::instance()->findExtract(link->extractNum);
}

void setExtractLink(TQuestionExtractMap &links, int questionNum, TQuestionExtract::TExtractUsage usage, int extractNum,
                    int choiceNum, const QString &options)
{
    const TQuestionExtractPtr existing = links.value(usage);
    if (usage != TQuestionExtract::NotationBlank && extractNum == 0) {
        if (existing)
            existing->setDeleted();
        return;
    }
    if (!existing) {
        const auto link = TQuestionExtractPtr::create();
        link->questionNum = questionNum;
        link->choiceNum = choiceNum;
        // Must precede setOptionsBytes, which picks its target by usage. With the default usage 0,
        // the JSON of an image would end up in optionsText.
        link->extractUsage = usage;
        link->extractNum = extractNum;
        link->setOptionsBytes(options.toLatin1());
        link->setInserted();
        links.insert(usage, link);
        return;
    }
    // Setting a link from extract 5 to 0 and then back to 5 ends with the same object, no longer
    // marked deleted.
    existing->setDeleted(false);
    // A new extract replaces the options even when the given text is empty, so settings made for
    // the former extract do not carry over.
    if (existing->extractNum != extractNum) {
        existing->extractNum = extractNum;
        existing->setOptionsBytes(options.toLatin1());
        existing->setModified();
    }
    // With an unchanged extract, an empty text means that the present options stay. For video the
    // comparison is with compact JSON, so equal settings written with extra spaces still mark the
    // link modified.
    if (!options.isEmpty() && options.toLatin1() != existing->optionsBytes()) {
        existing->setOptionsBytes(options.toLatin1());
        existing->setModified();
    }
}

bool anyLinkModified(const TQuestionExtractMap &links)
{
    for (const TQuestionExtractPtr &link : links) {
        if (link->modified())
            return true;
    }
    return false;
}

bool writeLinks(TQuestionExtractMap &links, const TUndoLifeToken &life, TTaskResult &result, TSqlQuery &query)
{
    for (auto it = links.begin(); it != links.end();) {
        // A pointer of its own keeps the link alive after the map entry is erased.
        const TQuestionExtractPtr link = it.value();
        // Read before writeDB, so that the decision to erase does not depend on what writing does
        // to the flags.
        const bool deleted = link->deletedFlag();
        // Links handled before a failure stay written or erased here; it takes the rollback's undo
        // actions to put erased ones back.
        if (link->modified() && !link->writeDB(result, query))
            return false;
        if (!deleted) {
            ++it;
            continue;
        }
        const TQuestionExtract::TExtractUsage usage = it.key();
        // erase returns the next entry, which is why the loop header has no increment.
        it = links.erase(it);
        // The action holds the map by bare address and may run after the record owning it is gone;
        // the weak token detects that. The captured link is the object that was erased, so it
        // returns with its values.
        TRecordListUndo::addUndoAction(query, [life = life.weak(), map = &links, usage, link] {
            if (!life.expired())
                map->insert(usage, link);
        });
    }
    return true;
}
