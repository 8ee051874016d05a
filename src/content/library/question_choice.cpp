#include "content/library/question_choice.h"

#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/library/question_texts.h"
#include "core/json/binary_json.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

const QString choiceTable = QStringLiteral("C_QUESTION_CHOICE");
const QString spacingKey = QStringLiteral("spacingBelow");

} // namespace

void TQuestionChoice::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
    query.bindInt(QStringLiteral(":CHOICE_NUM"), choiceNum);
    if (keyOnly)
        return;
    const bool useSource = isTranslatable();
    const QString text = useSource ? choiceText.source() : choiceText.text();
    const bool inBlob = text.length() > choiceTextMaxLength(query.connection());
    query.bindValue(QStringLiteral(":CHOICE_TEXT"), inBlob ? QVariant() : QVariant(text));
    query.bindValue(QStringLiteral(":CHOICE_TEXT_BLOB"), inBlob ? QVariant(text) : QVariant());
    query.bindString(QStringLiteral(":FEEDBACK_TEXT"), feedbackTextToJson(useSource, feedbackText, extendedDelimiter));
    query.bindInt(QStringLiteral(":CHOICE_SEQ_NUM"), choiceSeqNum);
    query.bindInt(QStringLiteral(":EXTENDED_ROW"), extendedRow);
    query.bindInt(QStringLiteral(":EXTENDED_COLUMN"), extendedColumn);
    query.bindInt(QStringLiteral(":EXTENDED_SCORE"), extendedScore);
    query.bindBool(QStringLiteral(":IS_CORRECT_ANSWER"), isCorrectAnswer);
    query.bindInt(QStringLiteral(":RESULT_PLAY_TYPE"), resultPlayType);
    query.bindInt(QStringLiteral(":RESULT_SHOW_TYPE"), resultShowType);
    const QSqlDatabase &database = query.connection();
    if (TSqlSchema::hasField(database, choiceTable, QStringLiteral("OPTIONS")))
        query.bindValue(QStringLiteral(":OPTIONS"), options.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(options)));
    if (TSqlSchema::hasField(database, choiceTable, QStringLiteral("RESULT_SHOW2_TYPE")))
        query.bindInt(QStringLiteral(":RESULT_SHOW2_TYPE"), resultShow2Type);
}

QString TQuestionChoice::keyString() const
{
    return QStringLiteral("%1,%2").arg(questionNum).arg(choiceNum);
}

bool TQuestionChoice::modified() const
{
    return TDataRecord::modified() || anyLinkModified(extracts);
}

void TQuestionChoice::shareChangeTracking(const TDataRecord &holder)
{
    TDataRecord::shareChangeTracking(holder);
    for (const TQuestionExtractPtr &link : std::as_const(extracts))
        link->shareChangeTracking(holder);
}

QString TQuestionChoice::tableName() const
{
    return choiceTable;
}

bool TQuestionChoice::writeDB(TTaskResult &result, TSqlQuery &query)
{
    const bool deleted = deletedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    if (deleted) {
        for (const TQuestionExtractPtr &link : std::as_const(extracts))
            link->setDeleted();
    }
    if (!anyLinkModified(extracts))
        return true;
    return writeLinks(extracts, mLinksLife, result, query);
}

bool TQuestionChoice::isTranslatable() const
{
    const QSharedPointer<TContentQuestion> owningQuestion = question();
    return owningQuestion && !owningQuestion->editable;
}

int TQuestionChoice::choiceTextMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, choiceTable, QStringLiteral("CHOICE_TEXT"), true);
}

TQuestionExtractPtr TQuestionChoice::questionExtract(TQuestionExtract::TExtractUsage usage) const
{
    return extracts.value(usage);
}

QSharedPointer<TContentExtract> TQuestionChoice::extract(TQuestionExtract::TExtractUsage usage) const
{
    return extractForUsage(extracts, usage);
}

void TQuestionChoice::setSpacingBelow(double spacing)
{
    mSpacingBelow = spacing;
    updateOptions();
}

void TQuestionChoice::updateOptions()
{
    QJsonObject object;
    // A NaN differs from the default too.
    if (!(mSpacingBelow == 0.0))
        object.insert(spacingKey, mSpacingBelow);
    const QByteArray updated = object.isEmpty() ? QByteArray() : documentToBinaryJson(QJsonDocument(object)).toBase64();
    if (updated != options) {
        options = updated;
        setModified();
    }
}

void TQuestionChoice::readOptions(const QByteArray &stored)
{
    options = stored;
    mSpacingBelow = 0.0;
    if (stored.isEmpty())
        return;
    const QJsonDocument document = binaryJsonToDocument(QByteArray::fromBase64(stored));
    mSpacingBelow = document.object().value(spacingKey).toDouble(0.0);
}

bool TQuestionChoiceList::choiceOrder(const TQuestionChoicePtr &a, const TQuestionChoicePtr &b)
{
    return std::tie(a->extendedRow, a->extendedColumn, a->choiceSeqNum, a->choiceNum)
        < std::tie(b->extendedRow, b->extendedColumn, b->choiceSeqNum, b->choiceNum);
}

QHash<int, TQuestionChoicePtr> TQuestionChoiceList::choicesByNumber() const
{
    QHash<int, TQuestionChoicePtr> byNumber;
    byNumber.reserve(size());
    for (const TQuestionChoicePtr &choice : *this)
        byNumber.insert(choice->choiceNum, choice);
    return byNumber;
}

TQuestionChoicePtr TQuestionChoiceList::findChoice(int choiceNum) const
{
    for (const TQuestionChoicePtr &choice : *this) {
        if (choice->choiceNum == choiceNum)
            return choice;
    }
    return {};
}

void TQuestionChoiceList::moveUp(qsizetype index)
{
    const TQuestionChoicePtr moved = at(index);
    const TQuestionChoicePtr other = at(index - 1);
    std::swap(moved->choiceSeqNum, other->choiceSeqNum);
    swapItemsAt(index, index - 1);
    moved->setModified();
    other->setModified();
}

void TQuestionChoiceList::moveDown(qsizetype index)
{
    moveUp(index + 1);
}

void TQuestionChoiceList::sortChoices()
{
    std::stable_sort(begin(), end(), choiceOrder);
}
