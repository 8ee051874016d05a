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
    query.bindInt(QStringLiteral(":CONCEPT_NUM"), number);
    if (deleted)
        return;
    query.bindString(QStringLiteral(":QUESTION"), question.source());
    query.bindInt(QStringLiteral(":QUESTION_LANGUAGE"), questionLanguage);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    for (int i = 0; i < TRatedAnswers::Count; ++i) {
        query.bindString(QStringLiteral(":ANSWER_%1").arg(i + 1), answers.at(size_t(i)).source());
        query.bindInt(QStringLiteral(":RATING_%1").arg(i + 1), ratings.at(size_t(i)));
    }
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
    TRatedAnswers::Texts texts;
    for (int i = 0; i < TRatedAnswers::Count; ++i)
        texts.at(size_t(i)) = answers.at(size_t(i)).text();
    const QString shown = question.text();
    switch (TRatedAnswers::fault(shown, texts, ratings)) {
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
    const int index = TRatedAnswers::correctIndex(ratings);
    return index < 0 ? QString() : answers.at(size_t(index)).text();
}

int TConcept::questionMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, conceptTable, QStringLiteral("QUESTION"));
}

int TConcept::answerMaxLength(const QSqlDatabase &database)
{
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
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from c_concept order by concept_num")))
        return false;
    const QSqlRecord columns = query.record();
    auto index = [&columns](const QString &name) { return columns.indexOf(name); };
    const int number = index(QStringLiteral("CONCEPT_NUM"));
    const int questionColumn = index(QStringLiteral("QUESTION"));
    const int language = index(QStringLiteral("QUESTION_LANGUAGE"));
    const int editable = index(QStringLiteral("EDITABLE"));
    const int uuid = index(QStringLiteral("UUID"));
    std::array<int, TRatedAnswers::Count> answerColumns{};
    std::array<int, TRatedAnswers::Count> ratingColumns{};
    for (int i = 0; i < TRatedAnswers::Count; ++i) {
        answerColumns.at(size_t(i)) = index(QStringLiteral("ANSWER_%1").arg(i + 1));
        ratingColumns.at(size_t(i)) = index(QStringLiteral("RATING_%1").arg(i + 1));
    }
    while (query.next()) {
        auto item = QSharedPointer<TConcept>::create();
        item->number = query.valueIntAt(number);
        const bool supplied = isBuiltInNum(item->number);
        item->question.setSourceUtf8(query.valueByteArrayAt(questionColumn), supplied);
        item->questionLanguage = query.valueIntAt(language);
        item->editable = query.valueBoolAt(editable);
        item->uuid = TReferenceColumns::readUuid(query, uuid);
        for (int i = 0; i < TRatedAnswers::Count; ++i) {
            item->answers.at(size_t(i)).setSourceUtf8(query.valueByteArrayAt(answerColumns.at(size_t(i))), supplied);
            item->ratings.at(size_t(i)) = query.valueIntAt(ratingColumns.at(size_t(i)));
        }
        append(item);
    }
    return true;
}

void TConceptData::retranslate()
{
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
        if (const auto item = findConceptByNum(number))
            result.append(item);
    }
}

int TConceptData::indexOfSameQuestion(int index) const
{
    return int(indexOfSameText(*this, index, [](const TConcept &item) { return item.question.text(); }));
}
