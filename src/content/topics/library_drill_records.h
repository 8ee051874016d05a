#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// The records in which a library question's assessor keeps what the automatic marking of
// text and extended-choice answers needs. They travel with the assessor's stored state as
// JSON objects of their properties.
namespace LibraryDrill {
Q_NAMESPACE

// The automatic check of a single-line text answer.
class AssessorTextSingle
{
    Q_GADGET
    Q_PROPERTY(QString allowed MEMBER allowed)
    Q_PROPERTY(bool caseInsensitive MEMBER caseInsensitive)
    Q_PROPERTY(bool stripInternal MEMBER stripInternal)

public:
    friend bool operator==(const AssessorTextSingle &, const AssessorTextSingle &) = default;

    QString allowed; // one accepted answer a line; the first non-empty line is the model answer
    bool caseInsensitive = false;
    bool stripInternal = false; // spaces inside the answer do not count
};

// One answer slot of an extended question.
class AssessorExtendedAnswer
{
    Q_GADGET
    Q_PROPERTY(QList<int> choiceNums MEMBER choiceNums)
    Q_PROPERTY(QList<int> correctNums MEMBER correctNums)
    Q_PROPERTY(int answerIndex MEMBER answerIndex)
    Q_PROPERTY(int score MEMBER score)

public:
    friend bool operator==(const AssessorExtendedAnswer &, const AssessorExtendedAnswer &) = default;

    QList<int> choiceNums;  // library choice numbers offered, in display order
    QList<int> correctNums; // those that are right here
    int answerIndex = 0;    // index in the answer's choice indexes
    int score = 1;          // marks of the slot
};

class AssessorExtendedQuestion
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString delimiter MEMBER delimiter)
    Q_PROPERTY(QList<LibraryDrill::AssessorExtendedAnswer> answers MEMBER answers)

public:
    friend bool operator==(const AssessorExtendedQuestion &, const AssessorExtendedQuestion &) = default;

    QString text;
    QString delimiter; // between the answer slots in the text
    QList<AssessorExtendedAnswer> answers;
};

// The extended-choice table of a question.
class AssessorExtendedQuestions
{
    Q_GADGET
    Q_PROPERTY(int answerCount MEMBER answerCount)
    Q_PROPERTY(QList<LibraryDrill::AssessorExtendedQuestion> questions MEMBER questions)

public:
    friend bool operator==(const AssessorExtendedQuestions &, const AssessorExtendedQuestions &) = default;

    int answerCount = 0; // answer slots over all questions
    QList<AssessorExtendedQuestion> questions;
};

} // namespace LibraryDrill

Q_DECLARE_METATYPE(LibraryDrill::AssessorTextSingle)
Q_DECLARE_METATYPE(LibraryDrill::AssessorExtendedAnswer)
Q_DECLARE_METATYPE(LibraryDrill::AssessorExtendedQuestion)
Q_DECLARE_METATYPE(LibraryDrill::AssessorExtendedQuestions)
