#pragma once

#include "content/reference/rated_answers.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <array>

class QSqlDatabase;
class TSqlQuery;
class TTaskResult;

// A musical term (a word of a tempo, dynamics or style marking, in the language it comes
// from) with eight rated answers giving its meaning. The term itself is never translated;
// the answers of supplied terms are.
class TTerm : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TTerm)

public:
    // The languages a term comes from, as the terms editor stores them.
    enum Language { English = 9, German = 7, French = 12, Italian = 16 };

    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    QString tableName() const override;
    int recordNum() const { return number; }

    // Empty when the term may be saved, else the message of its first fault.
    QString check() const;
    QString correctAnswer() const;
    // A random position among the answers with that rating; -1 when none has it.
    int randomAnswerIndex(int rating) const;

    static int questionMaxLength(const QSqlDatabase &database);
    static int answerMaxLength(const QSqlDatabase &database);
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);

    QString question;
    int number = 0;
    // Index into TTermData::categoryValues; below 0 none chosen.
    int category = 0;
    // 0 or less: none chosen.
    int questionLanguage = 0;
    bool editable = false;
    std::array<TTranslatedField<42>, TRatedAnswers::Count> answers;
    TRatedAnswers::Ratings ratings{};
    // Bound with the record, which may give a custom term its UUID.
    mutable QUuid uuid;
};

class TTermList : public QList<QSharedPointer<TTerm>>
{
public:
    using QList::QList;

    // Another term, not deleted, with the same question (case-insensitive); -1 when none.
    int indexOfSameQuestion(int index) const;
};

// The terms in ascending number; one shared instance read after the login.
class TTermData : public TTermList
{
    Q_DECLARE_TR_FUNCTIONS(TTermData)

public:
    static QSharedPointer<TTermData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(size()); }
    QList<int> nums() const;
    // The term with the number; null when none has it.
    QSharedPointer<TTerm> findTermByNum(int number) const;
    // The terms of the numbers, in their order; unknown numbers are skipped.
    void termsByNumbers(QList<QSharedPointer<TTerm>> &result, const QList<int> &numbers) const;
    // The numbers of the terms, in their order.
    static QList<int> termNumbers(const QList<QSharedPointer<TTerm>> &terms);

    static QStringList categoryValues();
    // The name of a category; empty for none chosen (below 0) and beyond the names.
    static QString categoryName(int category);
    // The language of terms the topic leaves out: German in a German program, else none (0).
    static int excludedQuestionLanguage();
};
