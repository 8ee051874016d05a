#pragma once

#include "content/library/content_question.h"
#include "content/library/extended_choices.h"
#include "content/library/question_choice.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class QTableWidgetItem;
class TAppSession;
class TButtonGroup;
class THtmlDelegate;
class TTableWidget;

namespace Ui {
class AdminContentChoiceExtended;
}

// The modal dialog in which a teacher edits the choices of an extended-choices library
// question: its questions, each with a text and answers, each answer with a score and
// choices of which one or more are correct, and four drill options of the question. It
// works on a grid model read from the question's choices when it opens. There is no
// Cancel: closing an editable question writes the grid back into the choices, saves the
// library questions that need writing and checks the choices, and stays open while the
// save fails or the choices are not valid.
class TAdminContentChoiceExtended : public TKoldarForm
{
    Q_OBJECT

public:
    enum TabTextIndexes { unknown = -1, choice = 0, feedback = 1 };

    TAdminContentChoiceExtended(const TContentQuestionPtr &question, TAppSession *session, QWidget *parent);
    ~TAdminContentChoiceExtended() override;

    // The grid being edited; tests read it to find the items on show.
    const TExtendedChoices &choicesModel() const { return model; }

    // Shows the editor's help page; the three Help buttons call it.
    void on_btnHelp_clicked();

public Q_SLOTS:
    void on_btnDeleteChoice_clicked();
    void on_btnNewChoice_clicked();
    void on_btnCopyChoice_clicked();
    void on_btnDownChoice_clicked();
    void on_btnUpChoice_clicked();
    void on_choicesTable_currentItemChanged();
    void refreshChoices();
    void refreshChoice();
    void reselectChoice();
    void choicesSectionResized(int logicalIndex, int oldSize, int newSize);
    void tabText_currentChanged(int index);
    void on_btnDeleteQuestion_clicked();
    void on_btnNewQuestion_clicked();
    void on_btnCopyQuestion_clicked();
    void on_btnDownQuestion_clicked();
    void on_btnUpQuestion_clicked();
    void on_questionsTable_currentItemChanged();
    void refreshQuestions();
    void refreshQuestion();
    void questionsSectionResized(int logicalIndex, int oldSize, int newSize);
    void on_btnDeleteAnswer_clicked();
    void on_btnNewAnswer_clicked();
    void on_btnCopyAnswer_clicked();
    void on_btnDownAnswer_clicked();
    void on_btnUpAnswer_clicked();
    void on_answersTable_currentItemChanged();
    void refreshAnswers();
    void refreshAnswer();
    void reselectAnswer();
    void playType_clicked(int value);
    void showType_clicked(int value);
    void show2Type_clicked(int value);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // Construction steps.
    void setUpGroups();
    void setUpTables();
    void showDrillOptions();
    void rebuildQuestions();

    // Closing: the write-back and the save; false, after the error box, when it fails.
    bool saveQuestion();
    bool mayEdit() const;

    // Showing.
    void showQuestion();
    void showAnswer();
    void showChoice();
    void showTextTab(int index);
    QString choiceTextPlaceholder(int index) const;
    void showResultExtract(int usage, int groupIndex);
    void enableLevel(int level, int rowCount, int row);
    void remeasureColumn0(TTableWidget *table, THtmlDelegate *delegate, int width);

    // Scraping the controls into the model and the records.
    void scrapeNoValidate();
    void scrapeContentQuestion();
    void scrapeQuestion();
    void scrapeAnswer();
    void scrapeChoice();
    void scrapeTextHtml();

    // The row after a deletion: the row r, else r - 1; shows the level when it is current.
    void selectAfterDeletion(TTableWidget *table, int row, void (TAdminContentChoiceExtended::*show)());

    std::unique_ptr<Ui::AdminContentChoiceExtended> ui;
    TContentQuestionPtr question;
    TAppSession *session = nullptr;
    TExtendedChoices model;
    TExtendedChoices::RowPtr currentQuestion;
    TExtendedChoices::ColumnPtr currentAnswer;
    TQuestionChoicePtr currentChoice;
    TExtendedChoices::Row blankQuestion;
    TExtendedChoices::Column blankAnswer;
    TQuestionChoice blankChoice;
    bool showing = false;
    int textTab = unknown;
    QString choiceTextHtml;
    QString feedbackTextHtml;
    TButtonGroup *labelPositionGroup = nullptr;
    TButtonGroup *resultPlayGroup = nullptr;
    TButtonGroup *resultShowGroup = nullptr;
    TButtonGroup *resultShow2Group = nullptr;
    THtmlDelegate *questionsDelegate = nullptr;
    THtmlDelegate *choicesDelegate = nullptr;
};
