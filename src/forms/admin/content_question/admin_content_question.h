#pragma once

#include "content/library/content_question.h"
#include "content/library/content_question_user_favourite.h"
#include "content/library/content_question_user_override.h"
#include "core/int_text_list.h"
#include "widget/admin/admin_form.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;
class TAppSession;
class TButtonGroup;
class TNotationCreativeOptions;

namespace Ui {
class AdminContentQuestion;
}

// The administration form in which a teacher defines one question of the content library:
// name, tags, ratings, application, instruction and feedback texts, the extracts it shows,
// plays and compares with, its question type with the answer options and its assessment.
// It never reads or writes a question by itself: it edits the shared record that the
// global question library holds and asks the library to write it. Before the form closes,
// the question is generated once as the library drill would; a question that cannot be
// generated is kept open for editing or discarded.
class TAdminContentQuestion : public TAdminForm
{
    Q_OBJECT

public:
    // The tabs of the three HTML editors; the values are the tab indexes.
    enum class TabInstructionIndexes { unknown = -1, instructions = 0, instructions2 = 1, extended = 2 };
    Q_ENUM(TabInstructionIndexes)
    enum class TabTextSingleIndexes { unknown = -1, pre = 0, post = 1 };
    Q_ENUM(TabTextSingleIndexes)
    enum class TabFeedbackIndexes { unknown = -1, correct = 0, incorrect = 1 };
    Q_ENUM(TabFeedbackIndexes)

    // newQuestion is 1 for a question the question list has just created; a question
    // number above 0 opens that question at once, 0 leaves the form empty.
    TAdminContentQuestion(int formId, int newQuestion, TAppSession *session, QWidget *parent, int questionNum);
    ~TAdminContentQuestion() override;

    // Opens a question of the loaded library: its in-use flags, user tags and favourite
    // record, whether it may be changed, then the controls.
    void checkUsage(int questionNum);
    // The question type the controls describe.
    int currentQuestionType() const;
    // Copies the controls into the shared records; nothing while no question is shown.
    void scrapeQuestionNoSave();
    // Writes what the library and the favourite record hold to write; false on failure.
    bool saveQuestion();

    int shownQuestionNum() const { return mShownQuestionNum; }
    bool isEditable() const { return mEditable; }
    const TContentQuestionPtr &question() const { return mQuestion; }
    const TContentQuestionUserFavourite &favourite() const { return mFavourite; }

public Q_SLOTS:
    void on_btnHelp_clicked();
    // Save closes the form as its window's close does: the question is checked and stored.
    void on_btnSave_clicked();
    // Cancel closes the form without the changes made since it opened: a question the list
    // has just made leaves the library where the user may discard questions; any other is
    // read again as it is stored.
    void on_btnCancel_clicked();
    void on_btnChoices_clicked();
    void on_btnSelectFiguredChords_clicked();
    void on_btnNotationUpdateOptions_clicked();
    void on_btnPhoneticOptions_clicked();
    void on_btnRunDrill_clicked();
    void on_btnStartingPitch_clicked();
    void on_comboApplication_currentIndexChanged(int index);
    void on_comboFiguredChords_currentIndexChangedInt(int index);
    void on_edtQuestionName_textEdited(const QString &text);
    void on_extractCorrectNotation_extractSelected();
    void on_extractDrillPlay_extractSelected();
    void on_extractDrillShow_extractSelected();
    void on_extractEnterNotation_extractSelected();
    void on_noteTextVAlign_currentIndexChanged(int index);
    void on_allowDifferentOctaves_clicked();
    void on_fourPartFBEnterRN_clicked(bool checked);

    void detailsChanged();
    void playDrillVideoSize_clicked();
    void choiceType_clicked();
    void noteTextType_clicked(int type);
    void tabInstruction_currentChanged(int index);
    void tabTextSingle_currentChanged(int index);
    void tabFeedback_currentChanged(int index);

    void assessType_clicked();
    void enterChordType_clicked();
    void enterChordType_enableDisable();
    void enterHighlightType_clicked();
    void fourPartSource_clicked(int id);
    void playType_clicked();
    void notationMode_clicked();
    void notationScoringType_clicked(int id);
    void questionType_clicked();
    void showType_clicked();
    void showType2_clicked();
    void tapType_clicked();
    void textPhonetic_clicked(int id);
    void textSingleLine_clicked(int id);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the form as its window's close button does.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    // Frame: construction, HTML tabs, scrape, save and close.
    void createButtonGroups();
    void connectButtonGroups();
    void fillValueLists();
    void applySizes();
    void showInstructionTab(int index);
    void showTextSingleTab(int index);
    void showFeedbackTab(int index);
    void scrapeInstructionHtml();
    void scrapeTextSingleHtml();
    void scrapeFeedbackHtml();
    void scrapeFavourite();
    void scrapeColumns();
    bool hasWritesPending() const;
    bool favouritePending() const;
    void forgetQuestionChanges();
    bool saveUserTags();
    bool validateForClose(QCloseEvent *event);
    // The changes since the form opened undone in the library; false, with the error shown,
    // when the stored question cannot be read again.
    bool discardChanges();
    void showUsageWarning();
    void stopSound();

    // Question types, answer options and summaries

    void showQuestion();
    void applyApplication(int application, bool tappingOnly);
    void showNotationModeOptions();
    void showExtractCaptions();
    void showAssessSummary();
    void showChoiceSummary();
    void updateFeedbackVisibility();
    bool usesEntryOptions() const;
    int typesEntryPartCount() const;
    void typesSetAssessType(int assessType);
    void showClearLockedMarks();
    void showNothing();
    // The lock of the question on show is not known (its usage query failed, or it is a
    // recording outside a cloud session).
    bool mShowLockUnknown = false;


    // Option texts and extract links

    QString normaliseOptionsText(const QString &text) const;
    QString playOptionsFromEntry(const QString &entryOptions) const;
    QString assessOptionsFromEntry(const QString &entryOptions, const QString &assessOptions) const;
    QString tappingAssessOptions(const QString &sourceOptions, const QString &assessOptions,
                                 int allowedVoices) const;
    void updateAssessExtractSame();
    void updatePlayExtractSame();
    void copyStartingFromPlayExtract();
    void updateTappingAssessExtract();
    // The three options texts into the controls (showQuestion) and back (the scrape).
    void showScoringOptions();
    void showGeneralOptions();
    void showEntryOptions();
    void scrapeScoringOptions();
    void scrapeEntryOptions();
    void scrapeGeneralOptions();
    // The question's link of a usage unless it is marked deleted.
    TQuestionExtractPtr liveLink(TQuestionExtract::TExtractUsage usage) const;
    // The link whose options text is written: created with extract number 0 when missing.
    TQuestionExtractPtr optionsLink(TQuestionExtract::TExtractUsage usage);
    // The part count of the score of the link's extract, which its options text is read
    // with; -1 (the parser's own bound) when the link names no extract that loads.
    int linkPartCount(TQuestionExtract::TExtractUsage usage) const;
    // Points the link of the usage at the extract with exactly these options, creating it
    // when missing; marks it modified only for a change.
    void setLinkExtract(TQuestionExtract::TExtractUsage usage, int extractNum, const QString &options);
    // A question made from a library item, chosen by the teacher to be of a type that
    // uses the item's kind here, takes the item while it has no extract of its own there.
    bool linkMadeFromItem(TQuestionExtract::TExtractUsage usage);
    // Shows the link anew in the extract view that shows the usage.
    void refreshExtractView(TQuestionExtract::TExtractUsage usage);
    // Part counts of the scores of the extracts already read, by extract number.
    mutable QHash<int, int> mExtractPartCounts;

    std::unique_ptr<Ui::AdminContentQuestion> ui;
    TAppSession *session = nullptr;

    TContentQuestionPtr mQuestion;
    TContentQuestionUserOverridePtr mUserTags;
    TContentQuestionUserFavourite mFavourite;
    int mShownQuestionNum = 0;
    bool mShowing = false;
    bool mEditable = false;
    bool mNewQuestion = false;
    // Set while Cancel closes the form: the close neither scrapes, checks nor saves.
    bool mCancelling = false;
    bool mAssessExtractSame = false;
    bool mPlayExtractSame = false;
    TabInstructionIndexes mTabInstruction = TabInstructionIndexes::unknown;
    TabTextSingleIndexes mTabTextSingle = TabTextSingleIndexes::unknown;
    TabFeedbackIndexes mTabFeedback = TabFeedbackIndexes::unknown;
    double mSpacingInstruct = 0;
    double mSpacingInstruct2 = 0;
    QString mFeedbackCorrect;
    QString mFeedbackIncorrect;
    QString mTextSinglePre;
    QString mTextSinglePost;
    QSharedPointer<TNotationCreativeOptions> mCreativeOptions;
    bool mUsageWarningPending = true;
    bool mVAlignChanging = false;
    TIntTextList mNotationTypes1;
    TIntTextList mNotationTypes2;
    QHash<int, QWidget *> mNotationPages;
    QString mOctavesIntervalText;
    // The note text type shown when the question was opened, for a refused change.
    int mShownNoteTextType = 0;

    // The radio sets; their ids are the stored values.
    TButtonGroup *mQuestionTypeGroup = nullptr;
    TButtonGroup *mTapTypeGroup = nullptr;
    TButtonGroup *mChoiceTypeGroup = nullptr;
    TButtonGroup *mChordSymbolGroup = nullptr;
    TButtonGroup *mHighlightGroup = nullptr;
    TButtonGroup *mFourPartSourceGroup = nullptr;
    TButtonGroup *mCounterpointGroup = nullptr;
    TButtonGroup *mNoteTextTypeGroup = nullptr;
    TButtonGroup *mNoteTextSelectGroup = nullptr;
    TButtonGroup *mTextTypeGroup = nullptr;
    TButtonGroup *mTextEntryGroup = nullptr;
    TButtonGroup *mRecordTypeGroup = nullptr;
    TButtonGroup *mPlayTypeGroup = nullptr;
    TButtonGroup *mVideoSizeGroup = nullptr;
    TButtonGroup *mShowTypeGroup = nullptr;
    TButtonGroup *mShowType2Group = nullptr;
    TButtonGroup *mShowPosition2Group = nullptr;
    TButtonGroup *mAssessTypeGroup = nullptr;
    TButtonGroup *mNotationScoringGroup = nullptr;
};
