#pragma once

#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/library/question_extract.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/options/content_apply_context.h"
#include "notation/options/notation_content_options.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>

#include <memory>

class QAction;
class QCloseEvent;
class QShowEvent;
class TAppSession;
class TButtonGroup;
class TTaskResult;
class TNotationScore;
class TPartLabelButtons;

namespace Ui {
class QuestionExtractOptions;
}

// The modal dialog in which a teacher decides, for one notation extract a library question
// uses in one role, which parts, voices, bars and rows are played, shown, edited, assessed
// or highlighted, and how the notation is drawn. It shows the extract's score with a strip
// of part buttons beside each staff and a strip beside each bar-widget row.
//
// The host creates it, calls showQuestionExtract, runs exec, calls SelectionModelGet once
// more and deletes it later. The dialog writes the link's options text and the question's
// edit fields in memory and marks them modified; it saves nothing.
class TQuestionExtractOptions : public TKoldarForm, public IContentOptionsReceiver
{
    Q_OBJECT

public:
    explicit TQuestionExtractOptions(QWidget *parent);
    ~TQuestionExtractOptions() override;

    // Shows the extract of questionExtract (one link of question) for editing. With
    // applyOptionDefaults a link without options text gets the defaults of its usage; with
    // partsFromScore the part entries are rebuilt from the loaded score.
    void showQuestionExtract(TAppSession *session, const TContentQuestionPtr &question,
                             const TQuestionExtractPtr &questionExtract, const TContentExtractPtr &contentExtract,
                             bool applyOptionDefaults, bool partsFromScore);
    // Writes the controls into the options, the link's options text and the question's
    // edit fields; each only when it differs. Does nothing when the question is read-only.
    void SelectionModelGet();

    // (Re)builds the controls, strips and score for the link. reshow keeps the size and
    // the options read back a moment before.
    void showOptions(bool reshow, bool partsFromScore);

    // Sets the part and row strips from options (the score calls it while applying them).
    void ContentOptionsReceive(const TNotationContentOptions &options) override;

    // Whether the dialog may close; asks when the selections are incomplete.
    bool validateSelections();

    // The working copy of the link's options.
    const TNotationContentOptions &contentOptions() const { return options; }

public slots:
    void reshow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private slots:
    void on_btnHelp_clicked();
    void on_btnTextDeleteAll_clicked();
    void on_comboSelections_currentIndexChanged(int index);
    void on_notesWidth_currentIndexChanged(int index);
    void aboutToPlay();
    void displayOptionClicked();
    void miscMenuTriggered(QAction *action);
    void partPercussionToggled(int partIndex, int voiceIndex, bool checked);
    void setComboNotateText();
    void textAddTriggered(QAction *action);
    void textModeClicked(int mode);
    void BarWidgetMoveDown(bool above, int widgetType);
    void BarWidgetMoveUp(bool above, int widgetType);
    void BarWidgetViewToggled(bool above, int widgetType, bool checked);
    void VoiceActiveButtonToggled(int partIndex, int voiceIndex, bool checked);
    void VoiceEditButtonToggled(int partIndex, int voiceIndex, bool checked);

private:
    // The item value of comboSelections that shows the selections and leaves comboLocked
    // to say what of them is locked; it is no selections action.
    static constexpr int SelectionsDisplay = 100;

    // The values one run of showOptions decides from the usage and the question type.
    struct ShowPlan
    {
        int mode = 1;
        int playModes = 0;
        int selectMode = 0;
        bool chordAbove = true;
        bool chordBelow = true;
        bool figuredBass = true;
        bool displayGroups = true;
        bool percussion = true;
    };

    // Controls and menus made by the constructor.
    void combosFill(bool renameOnly);
    static QStringList textPlacementNames();
    void menusCreate();
    void connectionsMake();
    // Starts the reshow 10 ms later.
    void reshowLater();
    // The usage of the link (-1 without link) and what it is.
    int usage() const;
    bool isShowUsage() const;
    bool isPlayUsage() const;
    bool isEditedNotation() const;
    QString helpPage() const;
    // The question's edit fields from the controls (SelectionModelGet step 6).
    void questionFieldsWrite();

    // showOptions, step by step.
    void selectionControlsShow(bool edited, bool showUsage);
    void keySymbolsGroupMove();
    void planByUsage(ShowPlan &plan);
    void planForUpdate(ShowPlan &plan);
    void partMenuTextsSet(bool play);
    void optionsApply(TTaskResult &result, bool edited, bool partsFromScore);
    void displayOptionsShow();
    void legendShow(const ShowPlan &plan);
    void preferredSizeStore();

    // The part and row strips.
    void partButtonsCreate(int mode, bool percussion, bool highlight, bool assess);
    void rowButtonsCreate(bool above, int widgetType);
    void rowMoveButtonsEnable(bool above, int row);
    void chordRowViewsSet(bool above, bool below);
    void partActivityShow(int partIndex);
    void selectionsRead();
    void toggleParts(bool play, bool first, bool others);
    TPartLabelButtons *partStrip(int partIndex) const;
    TPartLabelButtons *rowStrip(bool above, int widgetType) const;
    // The row flag of a strip row: its view toggle, else whether the score has the row.
    bool rowShown(bool above, int widgetType) const;
    void voiceSelectionsRead(int partIndex, int voiceIndex);
    void measureSelectionsRead(int partIndex);
    void barWidgetsRead();

    std::unique_ptr<Ui::QuestionExtractOptions> ui;
    TContentExtractPtr contentExtract;
    TQuestionExtractPtr questionExtract;
    TContentQuestionPtr question;
    bool editable = false;
    int questionType = -1;
    TAppSession *session = nullptr;
    bool applyOptionDefaults = false;
    TNotationContentOptions options;
    QSharedPointer<TNotationScore> playScore;
    bool busy = true;
    TButtonGroup *textModeGroup = nullptr;
    TButtonGroup *textChoiceGroup = nullptr;
    QAction *actionFirstPartVisible = nullptr;
    QAction *actionAllPartsVisible = nullptr;
    QAction *actionAllPartsHidden = nullptr;
};
