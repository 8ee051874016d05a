/*
 * Reads the musical concepts from C_CONCEPT into a single shared list and offers lookups on it,
 * while each concept binds its own values for writing and checks itself before saving. The list
 * stays empty until readDB has run, and another readDB replaces its contents. Whether a number is
 * built in decides how a concept is handled: built-in ones get translated texts and take part in
 * retranslation, custom ones do not. Answers and ratings are parallel arrays whose reading,
 * binding and checking are left to TRatedAnswers.
 */
#include "content/reference/concept.h"

#include "core/record_numbers.h"
#include "database/records/reference_columns.h"
#include "database/records/same_text_lookup.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

namespace {

const QString conceptTable = QStringLiteral("C_CONCEPT");

} // namespace

void TConcept::bindValues(TSqlQuery &query, bool deleted) const
{
    // The number is bound ahead of the early return because a delete needs it too; the other
    // values are bound only for a record that stays.
    query.bindInt(QStringLiteral(":CONCEPT_NUM"), number);
    if (deleted)
        return;
    query.bindString(QStringLiteral(":QUESTION"), question.source());
    query.bindInt(QStringLiteral(":QUESTION_LANGUAGE"), questionLanguage);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    TRatedAnswers::bind(query, answers, ratings);
    // The uuid field is mutable so that this const method can pass it on to be filled in; the last
    // argument is true for custom numbers only.
    TReferenceColumns::bindUuid(query, conceptTable, uuid, !isBuiltInNum(number));
}

QString TConcept::keyString() const
{
    return QString::number(number);
}

QString TConcept::tableName() const
{
    return conceptTable;
}

QString TConcept::check() const
{
    // The check runs on the shown texts, so for a supplied concept the message quotes the
    // translation the user sees, not the stored source.
    const QString shown = question.text();
    switch (TRatedAnswers::fault(shown, TRatedAnswers::texts(answers), ratings)) {
    case TRatedAnswers::EmptyQuestion:
        return tr("You must fill in the concept question text!");
    case TRatedAnswers::EmptyAnswer:
        return tr("You must fill in all the answer fields for the following concept: \n\n%1").arg(shown);
    case TRatedAnswers::RatingOutOfRange:
        return tr("You must fill in all the rating fields for the following concept: \n\n%1").arg(shown);
    case TRatedAnswers::NotOneCorrect:
        return tr("You must have one, and only one, answer at rating 1 for the following concept: \n\n%1").arg(shown);
    case TRatedAnswers::LevelMissing:
        return tr("You must ensure that there is at least one answer for each rating level for the following "
                  "concept: \n\n%1")
            .arg(shown);
    case TRatedAnswers::NoFault:
        break;
    }
    return QString();
}

int TConcept::randomAnswerWithRating(int rating) const
{
    return TRatedAnswers::randomIndexWithRating(ratings, rating);
}

QString TConcept::correctAnswerText() const
{
    return TRatedAnswers::correctText(answers, ratings);
}

int TConcept::questionMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, conceptTable, QStringLiteral("QUESTION"));
}

int TConcept::answerMaxLength(const QSqlDatabase &database)
{
    // The first answer column stands for all eight, so its length is the limit given for every
    // answer.
    return TReferenceColumns::maxLength(database, conceptTable, QStringLiteral("ANSWER_1"));
}

int TConcept::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, conceptTable);
}

QSharedPointer<TConceptData> TConceptData::instance()
{
    static const QSharedPointer<TConceptData> data(new TConceptData);
    return data;
}

bool TConceptData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Clearing comes before the query, so a failed read leaves an empty list rather than the
    // previous concepts.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from c_concept order by concept_num")))
        return false;
    // Column positions are looked up once here, so the loop reads each row by index instead of
    // searching names again.
    const QSqlRecord columns = query.record();
    auto index = [&columns](const QString &name) { return columns.indexOf(name); };
    const int number = index(QStringLiteral("CONCEPT_NUM"));
    const int questionColumn = index(QStringLiteral("QUESTION"));
    const int language = index(QStringLiteral("QUESTION_LANGUAGE"));
    const int editable = index(QStringLiteral("EDITABLE"));
    const int uuid = index(QStringLiteral("UUID"));
    const TRatedAnswers::Columns answerColumns = TRatedAnswers::Columns::of(columns);
    while (query.next()) {
        auto item = QSharedPointer<TConcept>::create();
        item->number = query.valueIntAt(number);
        // The number has to be read before the texts, since it decides whether the question and
        // the answers are set up as supplied, translatable ones.
        const bool supplied = isBuiltInNum(item->number);
        item->question.setSourceUtf8(query.valueByteArrayAt(questionColumn), supplied);
        item->questionLanguage = query.valueIntAt(language);
        item->editable = query.valueBoolAt(editable);
        item->uuid = TReferenceColumns::readUuid(query, uuid);
        TRatedAnswers::read(query, answerColumns, supplied, item->answers, item->ratings);
        append(item);
    }
    return true;
}

void TConceptData::retranslate()
{
    // as_const keeps the loop from detaching the list; the concepts can still be changed because
    // the list holds pointers to them.
    for (const auto &item : std::as_const(*this)) {
        if (!isBuiltInNum(item->number))
            continue;
        item->question.retranslate();
        for (auto &answer : item->answers)
            answer.retranslate();
    }
}

QSharedPointer<TConcept> TConceptData::findConceptByNum(int number) const
{
    for (const auto &item : *this) {
        if (item->number == number)
            return item;
    }
    return {};
}

QList<int> TConceptData::conceptNumbers() const
{
    QList<int> numbers;
    numbers.reserve(size());
    for (const auto &item : *this)
        numbers.append(item->number);
    return numbers;
}

void TConceptData::conceptsByNumbers(QList<QSharedPointer<TConcept>> &result, const QList<int> &numbers) const
{
    result.clear();
    for (const int number : numbers) {
        // A repeated number gives the same shared concept again: 5, 9, 5 with 9 unknown yields two
        // entries, both pointing to concept 5.
        if (const auto item = findConceptByNum(number))
            result.append(item);
    }
}

int TConceptData::indexOfSameQuestion(int index) const
{
    // Shown texts are compared, so the outcome for supplied concepts can change with the language.
    return int(indexOfSameText(*this, index, [](const TConcept &item) { return item.question.text(); }));
}
