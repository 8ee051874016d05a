#pragma once

#include "content/reference/rated_answers.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>

#include <array>

class QSqlDatabase;
class TSqlQuery;
class TTaskResult;

// A multiple-choice question about a musical concept: a question and eight rated answers,
// exactly one of them (rating 1) correct. Supplied concepts show their texts translated and
// are written back with the stored texts.
class TConcept : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TConcept)

public:
    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    QString tableName() const override;
    int recordNum() const { return number; }

    // Empty when the concept may be saved, else the message of its first fault.
    QString check() const;
    int randomAnswerWithRating(int rating) const;
    QString correctAnswerText() const;

    static int questionMaxLength(const QSqlDatabase &database);
    static int answerMaxLength(const QSqlDatabase &database);
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);

    TTranslatedField<6> question;
    int number = 0;
    int questionLanguage = 0;
    bool editable = false;
    std::array<TTranslatedField<7>, TRatedAnswers::Count> answers;
    TRatedAnswers::Ratings ratings{};
    // Bound with the record, which may give a custom concept its UUID.
    mutable QUuid uuid;
};

// The concepts in ascending number; one shared instance read after the login.
class TConceptData : public QList<QSharedPointer<TConcept>>
{
public:
    static QSharedPointer<TConceptData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(size()); }

    QSharedPointer<TConcept> findConceptByNum(int number) const;
    QList<int> conceptNumbers() const;
    // The concepts of the numbers, in their order; unknown numbers are skipped.
    void conceptsByNumbers(QList<QSharedPointer<TConcept>> &result, const QList<int> &numbers) const;
    // Another concept, not deleted, with the same question (case-insensitive); -1 when none.
    int indexOfSameQuestion(int index) const;
};
