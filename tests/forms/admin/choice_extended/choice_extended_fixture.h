#pragma once

// What the extended choice editor's tests share, on the embedded file and through the cloud
// stand-in: the school's questions (one without choices, one with a stored grid whose
// label position is the stored "none", and one whose save the database refuses once), the
// boxes the dialog shows (questions answered Yes), the controls reached by name, the grid
// built through the dialog's buttons, the close as the window's close button sends it, and
// the stored rows read back.
#include "application/session/app_session.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/choice_extended/admin_content_choice_extended.h"
#include "widget/html/html_editor.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <memory>
#include <utility>

struct TChoiceExtendedFixture
{
    static constexpr int EmptyQuestion = 1000001;
    static constexpr int StoredQuestion = 1000002;
    static constexpr int RefusedQuestion = 1000003;

    // One answer built through the dialog: its score and its choices (HTML text, correct).
    struct Answer
    {
        int score = 1;
        QList<std::pair<QString, bool>> choices;
    };
    // One question: its HTML text, its feedback delimiter and its answers.
    struct Question
    {
        QString text;
        QString delimiter;
        QList<Answer> answers;
    };

    // The school's questions. The stored grid holds one question ("Name the interval",
    // stored as plain text) with one answer of score 2 and two choices. The refused
    // question holds the same grid; the first commit that leaves it a second question row
    // fails, as a commit the server cannot complete does, and later ones pass.
    static QStringList statements()
    {
        QStringList sql;
        for (const int questionNum : {EmptyQuestion, StoredQuestion, RefusedQuestion}) {
            sql << QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                                  "CHOICE_EXTRACT_TYPE, DRILL_SHOW_LABELS, CHOICE_COLUMNS, EDITABLE) "
                                  "VALUES (%1, 'Grid %1', 2, 16, 9, %2, 3, 1)")
                       .arg(questionNum)
                       .arg(questionNum == EmptyQuestion ? 1 : 0);
            if (questionNum == EmptyQuestion)
                continue;
            sql << QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, EXTENDED_ROW, FEEDBACK_TEXT) "
                                  "VALUES (%1, 1, 1, 'Name the interval')")
                       .arg(questionNum)
                << QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, EXTENDED_ROW, "
                                  "EXTENDED_COLUMN, EXTENDED_SCORE) VALUES (%1, 2, 1, 1, 2)")
                       .arg(questionNum)
                << QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, EXTENDED_ROW, "
                                  "EXTENDED_COLUMN, CHOICE_SEQ_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                                  "VALUES (%1, 3, 1, 1, 1, 'Third', 1)")
                       .arg(questionNum)
                << QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, EXTENDED_ROW, "
                                  "EXTENDED_COLUMN, CHOICE_SEQ_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                                  "VALUES (%1, 4, 1, 1, 2, 'Fifth', 0)")
                       .arg(questionNum);
        }
        sql << QStringLiteral("CREATE SEQUENCE G_TEST_COMMITS")
            << QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'commit refused'")
            << QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                              "IF (EXISTS(SELECT 1 FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 AND EXTENDED_ROW = 2) "
                              "AND GEN_ID(G_TEST_COMMITS, 1) = 1) THEN EXCEPTION E_TEST_REFUSED; END")
                   .arg(RefusedQuestion);
        return sql;
    }

    QStringList boxes;

    void answerBoxes()
    {
        boxes.clear();
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            boxes.append(asked.kind + QStringLiteral(": ") + asked.text
                         + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
            return asked.kind == QLatin1String("question") ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }

    // The question read from the database into the shared question library; null with a
    // warning when it cannot be read.
    static TContentQuestionPtr load(const QSqlDatabase &database, int questionNum)
    {
        TContentQuestionData::instance()->clear();
        TTaskResult result;
        if (!TContentQuestionData::instance()->readFromDatabases(result, database, 2, QSet<int>{questionNum})) {
            qWarning().noquote() << result.fullMessage();
            return {};
        }
        return TContentQuestionData::instance()->findQuestion(questionNum);
    }

    // One line per stored choice row in their order: "row,column,sequence|number|score|
    // choice text|feedback text|correct".
    static QStringList storedRows(const QSqlDatabase &database, int questionNum)
    {
        return read(database, QStringLiteral(
            "SELECT EXTENDED_ROW || ',' || EXTENDED_COLUMN || ',' || CHOICE_SEQ_NUM || '|' || CHOICE_NUM || '|' || "
            "EXTENDED_SCORE || '|' || COALESCE(CHOICE_TEXT, '') || '|' || COALESCE(FEEDBACK_TEXT, '') || '|' || "
            "IS_CORRECT_ANSWER FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 "
            "ORDER BY EXTENDED_ROW, EXTENDED_COLUMN, CHOICE_SEQ_NUM, CHOICE_NUM").arg(questionNum));
    }

    // The layout alone: "row,column,sequence" per stored row in their order.
    static QStringList storedLayout(const QSqlDatabase &database, int questionNum)
    {
        QStringList layout;
        for (const QString &row : storedRows(database, questionNum))
            layout << row.section(QLatin1Char('|'), 0, 0);
        return layout;
    }

    // "DRILL_SHOW_LABELS|CHOICE_COLUMNS|CHOICE_POSITION_RANDOM|RESULT_SHOW_LABELS".
    static QString storedOptions(const QSqlDatabase &database, int questionNum)
    {
        const QStringList rows = read(database, QStringLiteral(
            "SELECT DRILL_SHOW_LABELS || '|' || CHOICE_COLUMNS || '|' || CHOICE_POSITION_RANDOM || '|' || "
            "RESULT_SHOW_LABELS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum));
        return rows.value(0);
    }

    static QStringList read(const QSqlDatabase &database, const QString &sql)
    {
        TTaskResult result;
        TSqlQuery query(database);
        if (!query.exec(result, sql))
            return {result.fullMessage()};
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString().trimmed();
        return rows;
    }

    template<typename T>
    static T *control(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    static void click(QWidget &dialog, const char *button)
    {
        control<QToolButton>(dialog, button)->click();
        QCoreApplication::processEvents();
    }

    // The HTML in one of the dialog's text editors, as the teacher's typing leaves it, and
    // the editor's delayed change signal (made immediate here) handled.
    static void type(QWidget &dialog, const char *editor, const QString &html)
    {
        HtmlEditor *found = control<HtmlEditor>(dialog, editor);
        found->setDelayInterval(0);
        found->setHtml(html, QString());
        found->setModified(true);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static QStringList column(QWidget &dialog, const char *table, int column)
    {
        const TTableWidget *found = control<TTableWidget>(dialog, table);
        QStringList texts;
        for (int row = 0; row < found->rowCount(); ++row)
            texts << (found->item(row, column) ? found->item(row, column)->text() : QString());
        return texts;
    }

    // Appends the question through the buttons and controls, as a teacher does.
    static void addQuestion(QWidget &dialog, const Question &question)
    {
        click(dialog, "btnNewQuestion");
        type(dialog, "questionText", question.text);
        control<QLineEdit>(dialog, "feedbackDelimiter")->setText(question.delimiter);
        for (qsizetype a = 0; a < question.answers.size(); ++a) {
            // A new question comes with its first answer.
            if (a > 0)
                click(dialog, "btnNewAnswer");
            control<QSpinBox>(dialog, "answerScore")->setValue(question.answers.at(a).score);
            for (const auto &[text, correct] : question.answers.at(a).choices) {
                click(dialog, "btnNewChoice");
                type(dialog, "choiceText", text);
                control<QCheckBox>(dialog, "choiceIsCorrect")->setChecked(correct);
            }
        }
    }

    // Closes as the window's close button does; true when the dialog let itself close.
    static bool close(QWidget &dialog)
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(&dialog, &event);
        return event.isAccepted();
    }
};

Q_DECLARE_METATYPE(TChoiceExtendedFixture::Question)
