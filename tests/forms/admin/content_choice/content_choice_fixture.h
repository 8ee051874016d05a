#pragma once

// What the multiple-choice editor's tests share: the school's questions as rows, the boxes
// the dialog shows (questions answered as the test says), the controls reached by their
// object names, typing into the text editor, moving the table's current row and closing as
// the window's close button does.
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "forms/admin/content_choice/admin_content_choice.h"
#include "packaged_test_database.h"
#include "widget/html/html_editor.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtGui/QCloseEvent>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QMessageBox>

namespace ContentChoiceFixture {

// Three text choices (numbers 1, 2 and 5, so that a new one is 6), with the drill labels
// stored off; no choices; a supplied question; the answer selection up to 3 with another
// option beside it.
constexpr int TextQuestion = 1000001;
constexpr int EmptyQuestion = 1000004;
constexpr int SuppliedQuestion = 1000003;
constexpr int LimitedQuestion = 1000005;

inline QString questionRow(int questionNum, int choiceType, int editable, const QString &extra = {})
{
    return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                          "CHOICE_EXTRACT_TYPE, EDITABLE, DRILL_SHOW_LABELS, CHOICE_MUST_SELECT_ALL_CORRECT) "
                          "VALUES (%1, 'Question %1', 2, 0, %2, %3, %4)")
        .arg(questionNum)
        .arg(choiceType)
        .arg(editable)
        .arg(extra.isEmpty() ? QStringLiteral("1, 0") : extra);
}

inline QString choiceRow(int questionNum, int choiceNum, int seqNum, const QString &text, bool correct,
                         int resultShowType = 0)
{
    return QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, "
                          "IS_CORRECT_ANSWER, RESULT_SHOW_TYPE) VALUES (%1, %2, %3, '%4', %5, %6)")
        .arg(questionNum)
        .arg(choiceNum)
        .arg(seqNum)
        .arg(text)
        .arg(correct ? 1 : 0)
        .arg(resultShowType);
}

inline QString linkRow(int questionNum, int choiceNum, int usage, int extractNum, const QString &options = {})
{
    return QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, "
                          "OPTIONS) VALUES (%1, %2, %3, %4, %5)")
        .arg(questionNum)
        .arg(choiceNum)
        .arg(usage)
        .arg(extractNum)
        .arg(options.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + options + QLatin1Char('\''));
}

inline QStringList textQuestions()
{
    return {questionRow(TextQuestion, 0, 1, QStringLiteral("0, 0")),
            choiceRow(TextQuestion, 1, 1, QStringLiteral("Tonic"), true),
            choiceRow(TextQuestion, 2, 2, QStringLiteral("Dominant"), false),
            choiceRow(TextQuestion, 5, 3, QStringLiteral("Subdominant"), false),
            questionRow(EmptyQuestion, 0, 1),
            questionRow(SuppliedQuestion, 0, 0),
            choiceRow(SuppliedQuestion, 1, 1, QStringLiteral("Major"), true),
            choiceRow(SuppliedQuestion, 2, 2, QStringLiteral("Minor"), false),
            questionRow(LimitedQuestion, 0, 1, QStringLiteral("1, 1")),
            choiceRow(LimitedQuestion, 1, 1, QStringLiteral("Root"), true),
            choiceRow(LimitedQuestion, 2, 2, QStringLiteral("Third"), true),
            choiceRow(LimitedQuestion, 3, 3, QStringLiteral("Fifth"), false),
            linkRow(LimitedQuestion, 0, TQuestionExtract::NotationBlank, 0,
                    QStringLiteral("V2 V;MultipleChoiceMax 3;ShowFiguredBass;"))};
}

// The choices of a question as stored: "number:sequence:text:correct" in sequence order.
inline QStringList storedChoices(const QSqlDatabase &database, int questionNum)
{
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT CHOICE_NUM || ':' || CHOICE_SEQ_NUM || ':' || COALESCE(CHOICE_TEXT, '') || ':' "
                                 "|| IS_CORRECT_ANSWER FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 "
                                 "ORDER BY CHOICE_SEQ_NUM, CHOICE_NUM")
                      .arg(questionNum));
}

// Reads the questions into the global library, emptied first.
inline bool loadQuestions(const QSqlDatabase &database, const QSet<int> &questionNums, QString &error)
{
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    library->clear();
    TTaskResult result;
    if (!library->readFromDatabases(result, database, 2, questionNums)) {
        error = result.fullMessage();
        return false;
    }
    return true;
}

struct TBoxes
{
    QStringList boxes;

    // Records every box as "kind: title: text | detail" and answers questions with answer.
    void install(int answer = QMessageBox::Yes)
    {
        boxes.clear();
        TScriptedAnswers::install([this, answer](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            boxes.append(asked.kind + QStringLiteral(": ") + asked.text
                         + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
            return asked.kind == QLatin1String("question") ? answer : QMessageBox::Ok;
        });
    }
};

template<typename T>
T *control(TAdminContentChoice &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

inline TTableWidget *table(TAdminContentChoice &dialog)
{
    return control<TTableWidget>(dialog, "choicesTable");
}

// What typing leaves in the editor: the text and a modified document.
inline void type(TAdminContentChoice &dialog, const QString &text)
{
    HtmlEditor *editor = control<HtmlEditor>(dialog, "textEditor");
    editor->setHtml(text, QString());
    editor->setModified(true);
}

inline void selectRow(TAdminContentChoice &dialog, int row)
{
    table(dialog)->setCurrentCell(row, 0);
    QCoreApplication::processEvents();
}

inline bool close(QWidget &form)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&form, &event);
    return event.isAccepted();
}

} // namespace ContentChoiceFixture
