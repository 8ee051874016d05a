/*
 * Loads the terms from C_TERM into one shared list, checks an edited term and binds its values to
 * a statement. isBuiltInNum divides the terms: the answers of built-in ones are read for
 * translation and renewed when the language changes, while those of custom ones are left as
 * stored. Lookups by number hand out the list's own objects, so a change made through one of them
 * shows in the list too.
 */
#include "content/reference/term.h"

#include "core/record_numbers.h"
#include "core/text/note_text_settings.h"
#include "database/records/record_number_lookup.h"
#include "database/records/reference_columns.h"
#include "database/records/same_text_lookup.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

namespace {

const QString termTable = QStringLiteral("C_TERM");

// A term's category is a position in this array, so the order must stay: 0 is Tempo, 3 is Other.
constexpr const char *termCategoryNames[] = {
    QT_TRANSLATE_NOOP("TTerm", "Tempo"),
    QT_TRANSLATE_NOOP("TTerm", "Dynamics"),
    QT_TRANSLATE_NOOP("TTerm", "Style"),
    QT_TRANSLATE_NOOP("TTerm", "Other"),
};

} // namespace

void TTerm::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":TERM_NUM"), number);
    // For a deletion the key is the only value bound.
    if (deleted)
        return;
    query.bindString(QStringLiteral(":QUESTION"), question);
    query.bindInt(QStringLiteral(":CATEGORY"), category);
    query.bindInt(QStringLiteral(":QUESTION_LANGUAGE"), questionLanguage);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    TRatedAnswers::bind(query, answers, ratings);
    // May set uuid although this method is const, which is why that field is mutable; the last
    // argument tells custom terms from built-in ones.
    TReferenceColumns::bindUuid(query, termTable, uuid, !isBuiltInNum(number));
}

QString TTerm::keyString() const
{
    return QString::number(number);
}

QString TTerm::tableName() const
{
    return termTable;
}

QString TTerm::check() const
{
    // An empty question is the first fault tested, so the messages that follow can name the term
    // by its question.
    switch (TRatedAnswers::fault(question, TRatedAnswers::texts(answers), ratings)) {
    case TRatedAnswers::EmptyQuestion:
        return tr("You must fill in the term question text!");
    case TRatedAnswers::EmptyAnswer:
        return tr("You must fill in all the answer fields for the following term: \n\n%1").arg(question);
    case TRatedAnswers::RatingOutOfRange:
        return tr("You must fill in all the rating fields for the following term: \n\n%1").arg(question);
    case TRatedAnswers::NotOneCorrect:
        return tr("You must have one, and only one, answer at rating 1 for the following term: \n\n%1").arg(question);
    case TRatedAnswers::LevelMissing:
        return tr("You must ensure that there is at least one answer for each rating level for the following "
                  "term: \n\n%1")
            .arg(question);
    case TRatedAnswers::NoFault:
        break;
    }
    if (questionLanguage <= 0)
        return tr("You must select the original language for the following term: \n\n%1").arg(question);
    // Unlike language 0, category 0 is a real choice (Tempo), so only negative values count as
    // none.
    if (category < 0)
        return tr("You must select a category for the following term: \n\n%1").arg(question);
    return QString();
}

QString TTerm::correctAnswer() const
{
    return TRatedAnswers::correctText(answers, ratings);
}

int TTerm::randomAnswerIndex(int rating) const
{
    return TRatedAnswers::randomIndexWithRating(ratings, rating);
}

int TTerm::questionMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, termTable, QStringLiteral("QUESTION"));
}

int TTerm::answerMaxLength(const QSqlDatabase &database)
{
    // The length of ANSWER_1 stands for all eight answer columns.
    return TReferenceColumns::maxLength(database, termTable, QStringLiteral("ANSWER_1"));
}

int TTerm::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, termTable);
}

int TTermList::indexOfSameQuestion(int index) const
{
    return int(indexOfSameText(*this, index, [](const TTerm &term) { return term.question; }));
}

QSharedPointer<TTermData> TTermData::instance()
{
    // Created at the first call; the static pointer keeps its own reference, so the list survives
    // when callers drop theirs.
    static const QSharedPointer<TTermData> data(new TTermData);
    return data;
}

bool TTermData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied first, so that a second read does not add the rows twice and a failed query leaves
    // no terms.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from c_term order by term_num")))
        return false;
    const QSqlRecord columns = query.record();
    // QSqlRecord compares field names without regard to case, so the lower-case statement does not
    // matter; a missing column gives -1.
    auto index = [&columns](const QString &name) { return columns.indexOf(name); };
    const int number = index(QStringLiteral("TERM_NUM"));
    const int questionColumn = index(QStringLiteral("QUESTION"));
    const int language = index(QStringLiteral("QUESTION_LANGUAGE"));
    const int category = index(QStringLiteral("CATEGORY"));
    const int editable = index(QStringLiteral("EDITABLE"));
    const int uuid = index(QStringLiteral("UUID"));
    const TRatedAnswers::Columns answerColumns = TRatedAnswers::Columns::of(columns);
    while (query.next()) {
        auto term = QSharedPointer<TTerm>::create();
        term->number = query.valueIntAt(number);
        // Needs the number read just before, and decides below whether the answers are translated.
        const bool supplied = isBuiltInNum(term->number);
        term->question = query.valueStringAt(questionColumn);
        term->questionLanguage = query.valueIntAt(language);
        term->category = query.valueIntAt(category);
        term->editable = query.valueBoolAt(editable);
        term->uuid = TReferenceColumns::readUuid(query, uuid);
        TRatedAnswers::read(query, answerColumns, supplied, term->answers, term->ratings);
        append(term);
    }
    return true;
}

void TTermData::retranslate()
{
    for (const auto &term : std::as_const(*this)) {
        // Custom answers were read without translation, so there is nothing to renew.
        if (!isBuiltInNum(term->number))
            continue;
        for (auto &answer : term->answers)
            answer.retranslate();
    }
}

QList<int> TTermData::nums() const
{
    QList<int> numbers;
    numbers.reserve(size());
    for (const auto &term : *this)
        numbers.append(term->number);
    return numbers;
}

QString TTermData::categoryName(int category)
{
    if (category < 0 || category >= int(std::size(termCategoryNames)))
        return QString();
    // The context is given explicitly because tr would use TTermData here, while the names are
    // marked for TTerm.
    return QCoreApplication::translate("TTerm", termCategoryNames[category]);
}

QStringList TTermData::categoryValues()
{
    QStringList names;
    for (const char *name : termCategoryNames)
        names.append(QCoreApplication::translate("TTerm", name));
    return names;
}

int TTermData::excludedQuestionLanguage()
{
    // Read from the current settings at each call and not stored with the list.
    return TNoteTextSettings::current().germanLanguage ? TTerm::German : 0;
}

QSharedPointer<TTerm> TTermData::findTermByNum(int number) const
{
    return findRecordByNum(*this, number);
}

void TTermData::termsByNumbers(QList<QSharedPointer<TTerm>> &result, const QList<int> &numbers) const
{
    result.clear();
    for (const int number : numbers) {
        // Each number is looked up on its own, so one given twice adds the same object twice.
        if (const auto term = findTermByNum(number))
            result.append(term);
    }
}

QList<int> TTermData::termNumbers(const QList<QSharedPointer<TTerm>> &terms)
{
    QList<int> numbers;
    numbers.reserve(terms.size());
    for (const auto &term : terms)
        numbers.append(term->number);
    return numbers;
}
