#pragma once

#include "content/library/question_extract.h"
#include "core/object_counter.h"
#include "database/records/data_record.h"
#include "database/records/shared_data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QWeakPointer>

class QSqlDatabase;
class TContentQuestion;

// One choice of a library question: an answer offered to the student, or in an
// extended-choices grid a row, an answer or one of an answer's choices. A choice knows
// its question only weakly; the question holds its choices.
class TQuestionChoice : public TDataRecord, public TObjectCounter<TQuestionChoice>
{
public:
    TQuestionChoice() = default;
    // Copies every value with the flags, the owner and the links map: the copy shares the
    // link objects until they are replaced.
    TQuestionChoice(const TQuestionChoice &other) = default;
    TQuestionChoice &operator=(const TQuestionChoice &other) = default;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return choiceNum; }
    // Passes the tracking on to the links.
    void shareChangeTracking(const TDataRecord &holder) override;
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;

    // The question's texts are stored untranslated when the question is supplied content.
    bool isTranslatable() const;
    QSharedPointer<TContentQuestion> question() const { return owner.toStrongRef(); }
    static int choiceTextMaxLength(const QSqlDatabase &database);

    // Empty when the choice can be used by a question whose choices show the extracts of
    // the choice extract type (0: texts), else what is missing.
    QString check(int choiceExtractType) const;
    // Replaces every link by a copy marked inserted under the choice's number, so that a
    // copied choice writes links of its own.
    void replaceLinksWithCopies();
    // setExtractLink on the choice's own links.
    void setChoiceExtract(TQuestionExtract::TExtractUsage usage, int extractNum, const QString &options);

    // The link of a usage, or null; the content extract it names, or null.
    TQuestionExtractPtr questionExtract(TQuestionExtract::TExtractUsage usage) const;
    QSharedPointer<TContentExtract> extract(TQuestionExtract::TExtractUsage usage) const;

    // Spacing below the choice, kept in OPTIONS; setting it rebuilds the options and marks
    // the choice modified only when they change.
    double spacingBelow() const { return mSpacingBelow; }
    void setSpacingBelow(double spacing);
    void updateOptions();
    // Takes the spacing from stored OPTIONS (Base64 of binary JSON), 0 when absent.
    void readOptions(const QByteArray &options);

    QWeakPointer<TContentQuestion> owner;
    int questionNum = 0;
    int choiceNum = 0;
    int choiceSeqNum = 0;
    TTranslatedField<36> choiceText;
    TTranslatedField<37> feedbackText;
    // A plain text that extended choices keep with the feedback text.
    QString extendedDelimiter;
    bool isCorrectAnswer = false;
    int extendedRow = 0;
    int extendedColumn = 0;
    int extendedScore = 0;
    int resultPlayType = 0;
    int resultShowType = 0;
    int resultShow2Type = 0;
    QByteArray options;
    TQuestionExtractMap extracts;

private:
    double mSpacingBelow = 0.0;
    TUndoLifeToken mLinksLife;
};

using TQuestionChoicePtr = QSharedPointer<TQuestionChoice>;

// A question's choices in choice order: by extended row, extended column, sequence number
// and choice number.
class TQuestionChoiceList : public TSharedDataRecordList<TQuestionChoice>
{
public:
    using TSharedDataRecordList<TQuestionChoice>::TSharedDataRecordList;

    // Choice order; the reader selects in it and the grid writer sorts with it.
    static bool choiceOrder(const TQuestionChoicePtr &a, const TQuestionChoicePtr &b);

    // The choices by CHOICE_NUM; a later choice with the same number wins.
    QHash<int, TQuestionChoicePtr> choicesByNumber() const;
    TQuestionChoicePtr findChoice(int choiceNum) const;
    // The number of choices plus one.
    int nextSeqNum() const { return int(size()) + 1; }
    // Swap the choice at index with its neighbour, their sequence numbers too, and mark
    // both modified. The caller keeps the index in range.
    void moveUp(qsizetype index);
    void moveDown(qsizetype index);
    void sortChoices();

    // Empty when the choices can be used, else the first problem found: a choice's own, a
    // gap in the sequence, or the count of correct choices.
    QString check(int choiceExtractType) const;
    // Appends a copy of the choice at index (not correct, its text prefixed "Copy of ",
    // its links copied) under the new number and returns it.
    TQuestionChoicePtr copyChoice(qsizetype index, int newChoiceNum, const QSharedPointer<TContentQuestion> &owner);
    // Marks the choice deleted (it goes when the list is written) and closes the gap in
    // the sequence behind it.
    void removeChoice(qsizetype index);
};
