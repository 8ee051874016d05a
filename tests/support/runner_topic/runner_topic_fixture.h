#pragma once

#include "../../content/topics/support/library_fixture.h"

#include "runner_test_topic.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class QWidget;
class TDrill;
class TLevel;
class TTaskResult;

// The runner test topic in a throwaway copy of the packaged database: the topic's row and
// its level table, one level of the topic in the supplied syllabus that takes part of its
// questions from the library, and the library questions of that level, which the library
// drill really asks (multiple choice with text choices, one right). One fixture per test
// program, opened once; it empties the libraries again.
class TRunnerTopicFixture
{
public:
    static constexpr int LevelNum = 197001;
    static constexpr int SyllabusNum = 47;
    // The level's share of library questions, in percent.
    static constexpr int LibraryShare = 50;
    static constexpr int FirstQuestionNum = 19701;
    static constexpr int SecondQuestionNum = 19702;

    // What gives a copy of the packaged database the topic's row, its level table and the
    // level: the fixture's own database, and another one such as the cloud stand-in's.
    static QStringList databaseStatements();

    // False, with the reason in error, when the database or the libraries cannot be had.
    bool open(QString &error);

    QSqlDatabase database() const { return mLibrary.database(); }
    TLibraryFixture &library() { return mLibrary; }

    // The level's questions from the library, in the level's order.
    static QList<int> libraryQuestions() { return {FirstQuestionNum, SecondQuestionNum}; }
    // The shown name of a library question, and the texts of its right and wrong choice.
    static QString questionName(int questionNum);
    static QString rightChoice(int questionNum);
    static QString wrongChoice(int questionNum);

    // The level's record as read from the database.
    QSharedPointer<TLevel> levelRecord(TTaskResult &result) const;
    // Gives a drill of the topic the fixture's level, as a runner does, with the drill
    // options the library questions need.
    bool loadLevel(TTaskResult &result, TDrill &drill) const;
    // The drill's level asks in this order from now on: a library question number, or 0
    // for a question the topic generates; the order repeats.
    static void askInOrder(TDrill &drill, const QList<int> &order);
    // Answers the library question that the library drill form shows, rightly or wrongly,
    // as a student does: clicks its right or wrong choice, then Submit. False when the form
    // shows no such choice or has no Submit button.
    static bool answerLibraryQuestion(QWidget *form, bool correct);

private:
    TLibraryFixture mLibrary;
};
