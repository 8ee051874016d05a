#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// The grade of one course question in one grading. Grades are kept in maps keyed by
// question, entry and attempt numbers, up to three levels deep.
class TCourseQuestionGrade
{
    Q_GADGET
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(int user_num MEMBER user_num)
    Q_PROPERTY(bool answered MEMBER answered)
    Q_PROPERTY(int complex_correct MEMBER complex_correct)
    Q_PROPERTY(int complex_incorrect MEMBER complex_incorrect)
    Q_PROPERTY(int complex_expected MEMBER complex_expected)
    Q_PROPERTY(int complex_marks MEMBER complex_marks)
    Q_PROPERTY(int grading_num MEMBER grading_num)
    Q_PROPERTY(QString remarks MEMBER remarks)
    Q_PROPERTY(QString private_remarks MEMBER private_remarks)

public:
    friend bool operator==(const TCourseQuestionGrade &a, const TCourseQuestionGrade &b) = default;

    QDateTime date;
    int user_num = 0;
    bool answered = false;
    int complex_correct = 0;
    int complex_incorrect = 0;
    int complex_expected = 0;
    int complex_marks = 0;
    int grading_num = 0;
    QString remarks;
    QString private_remarks;
};

Q_DECLARE_METATYPE(TCourseQuestionGrade)
