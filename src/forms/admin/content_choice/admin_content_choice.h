#pragma once

#include "content/library/content_question.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class TAppSession;
class TButtonGroup;
class THtmlDelegate;

namespace Ui {
class AdminContentChoice;
}

// The modal dialog in which a teacher edits the choices of a multiple-choice library
// question and the question's multiple-choice drill options. It works on the very question
// record the question editor holds and writes the question library itself: whenever a
// choice is left after passing its check, after a copy or a deletion, and at the close.
// The choice type (text, audio, image, notation or MIDI, as an extract usage) decides which
// media links a choice needs; four extract frames show and pick them.
class TAdminContentChoice : public TKoldarForm
{
    Q_OBJECT

public:
    enum TabTextIndexes { unknown = -1, choice = 0, feedback = 1 };
    Q_ENUM(TabTextIndexes)

    TAdminContentChoice(const QSharedPointer<TContentQuestion> &question, int choiceType, TAppSession *session,
                        QWidget *parent);
    ~TAdminContentChoice() override;

    // The CHOICE_NUM of the choice on show: 0 for none.
    int shownNum() const { return mShownNum; }

public Q_SLOTS:
    void on_btnHelp_clicked();
    void on_btnDelete_clicked();
    void on_btnNew_clicked();
    void on_btnCopy_clicked();
    void on_btnDown_clicked();
    void on_btnUp_clicked();
    void on_choicesTable_currentItemChanged();
    void on_extractDrillChoice_aboutToChangeSelections();
    void refresh();
    void refreshRow();
    void reselect();
    void choicesSectionResized(int logicalIndex, int oldSize, int newSize);
    void enableShowLabels();
    void playType_clicked(int value);
    void showType_clicked(int value);
    void show2Type_clicked(int value);
    void answerSelection_clicked(int value);
    void tabText_currentChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    bool scrape();
    bool scrapeNoValidate();
    void scrapeTextHtml();
    void scrapeQuestionOptions();
    void scrapeMaximumAnswers();
    void scrapeShownChoice(TQuestionChoice &shown);
    void showCurrent();
    void showQuestionOptions();
    void showTextTab(int index);
    void setPlaceholder(int index);
    void enableControls();
    bool saveQuestion();
    void stopSound();
    void focusEditor(bool selectAll);
    bool isMediaType() const { return mChoiceType != 0; }
    QString resourceText(const TQuestionChoice &shown) const;
    void setColumnHeaders();

    std::unique_ptr<Ui::AdminContentChoice> ui;
    QSharedPointer<TContentQuestion> mQuestion;
    int mChoiceType = 0;
    TAppSession *mSession = nullptr;
    int mShownNum = 0;
    bool mShowing = false;
    TabTextIndexes mTextTab = unknown;
    QString mTextHtml;
    QString mFeedbackHtml;
    TButtonGroup *mAnswerGroup = nullptr;
    TButtonGroup *mNotationGroup = nullptr;
    TButtonGroup *mLabelPositionGroup = nullptr;
    TButtonGroup *mPlayGroup = nullptr;
    TButtonGroup *mShowGroup = nullptr;
    TButtonGroup *mShow2Group = nullptr;
    THtmlDelegate *mDelegate = nullptr;
};
