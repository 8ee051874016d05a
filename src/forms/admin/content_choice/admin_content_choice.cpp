/*
 * Builds the dialog from its UI form and fills it in two stages: showQuestionOptions loads the
 * settings shared by the whole question, then refresh rebuilds the table and showCurrent loads one
 * choice into the editor and the extract frames. mShownNum ties these together: it holds the
 * number of the choice in the controls, and the table cells carry the same numbers. mShowing is
 * raised while controls are being filled, so that handlers ignore changes the user did not make.
 * Edits reach the table through refreshRow, while the records are written by the scrape methods.
 */
#include "forms/admin/content_choice/admin_content_choice.h"

#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_media_type.h"
#include "content/library/question_choice.h"
#include "core/guards/bool_guard.h"
#include "forms/admin/content_choice/content_choice_logging_p.h"
#include "notation/options/notation_content_options.h"
#include "sound/audio/audio_system.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/skin/default_dialog_flags.h"

#include "ui_admin_content_choice.h"

#include <QtWidgets/QHeaderView>

#include <cmath>

namespace {

using U = TQuestionExtract;

constexpr int ProductAppNum = 2;
constexpr int CorrectColumnWidth = 60;

} // namespace

TAdminContentChoice::TAdminContentChoice(const QSharedPointer<TContentQuestion> &question, int choiceType,
                                         TAppSession *session, QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , mQuestion(question)
    , mChoiceType(choiceType)
    , mSession(session)
{
    // The groups are children of the dialog, so Qt deletes them with it. Their button ids are the
    // values kept in the records, which lets loading and scraping pass ids through without a
    // lookup.
    mAnswerGroup = new TButtonGroup(this);
    mNotationGroup = new TButtonGroup(this);
    mLabelPositionGroup = new TButtonGroup(this);
    mPlayGroup = new TButtonGroup(this);
    mShowGroup = new TButtonGroup(this);
    mShow2Group = new TButtonGroup(this);

    ui = std::make_unique<Ui::AdminContentChoice>();
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);

    // Sizes are given for scale 1 and multiplied: at 1.5 the tab bar is at least 30 high and the
    // editor, at four times that, at least 120.
    const double scale = dpiScaleForWidget(this);
    ui->tabText->setMinimumHeight(int(std::lround(20 * scale)));
    ui->textEditor->setMinimumHeight(4 * ui->tabText->minimumHeight());

    mDelegate = new THtmlDelegate(4, 1, this);
    ui->choicesTable->setItemDelegateForColumn(0, mDelegate);
    // Connected before the resize modes are set below, so the delegate hears of the widths that
    // stretching gives column 0.
    connect(ui->choicesTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TAdminContentChoice::choicesSectionResized);

    // This must run before showQuestionOptions, which looks at whether the show-and-play radio is
    // hidden to decide if a stored setting has to be changed.
    if (TProgramSettings::instance()->appNum() == ProductAppNum) {
        ui->notationShowAndPlay->hide();
        ui->notationPlayOnly->hide();
    }

    // Ids 1 and 2 both mean that all correct answers must be selected; id 2 adds an upper limit,
    // which is kept in the options text of an extract link instead of in a field of the question.
    mAnswerGroup->addButton(ui->answersSingle, 0);
    mAnswerGroup->addButton(ui->answersUnlimited, 1);
    mAnswerGroup->addButton(ui->answersLimited, 2);
    mNotationGroup->addButton(ui->notationShowAndPlay, TContentQuestion::ChoiceNotationShowAndPlay);
    mNotationGroup->addButton(ui->notationShowOnly, TContentQuestion::ChoiceNotationShowOnly);
    mNotationGroup->addButton(ui->notationPlayOnly, TContentQuestion::ChoiceNotationPlayOnly);
    mLabelPositionGroup->addButton(ui->drillLabelLeft, 1);
    mLabelPositionGroup->addButton(ui->drillLabelAbove, 2);
    mLabelPositionGroup->addButton(ui->drillLabelBelow, 3);
    // In these three groups an id is the extract usage that the matching frame is asked to show,
    // and 0 stands for no result of that kind.
    mPlayGroup->addButton(ui->playNone, 0);
    mPlayGroup->addButton(ui->playNotation, U::ChoiceResultNotationPlay);
    mPlayGroup->addButton(ui->playAudio, U::ChoiceResultAudio);
    mPlayGroup->addButton(ui->playMidi, U::ChoiceResultMidi);
    mShowGroup->addButton(ui->showNone, 0);
    mShowGroup->addButton(ui->showNotation, U::ChoiceResultNotationShow);
    mShowGroup->addButton(ui->showImage, U::ChoiceResultImage);
    mShow2Group->addButton(ui->show2None, 0);
    mShow2Group->addButton(ui->show2Notation, U::ChoiceResultNotationShow2);
    mShow2Group->addButton(ui->show2Image, U::ChoiceResultImage2);
    // idClicked and clicked report user clicks, not changes made by code. Whoever sets these
    // buttons while loading must therefore update the dependent controls itself, as
    // showQuestionOptions does.
    connect(mNotationGroup, &QButtonGroup::idClicked, this, &TAdminContentChoice::enableShowLabels);
    connect(ui->drillShowLabels, &QCheckBox::clicked, this, &TAdminContentChoice::enableShowLabels);
    connect(mPlayGroup, &QButtonGroup::idClicked, this, &TAdminContentChoice::playType_clicked);
    connect(mShowGroup, &QButtonGroup::idClicked, this, &TAdminContentChoice::showType_clicked);
    connect(mShow2Group, &QButtonGroup::idClicked, this, &TAdminContentChoice::show2Type_clicked);
    connect(mAnswerGroup, &QButtonGroup::idClicked, this, &TAdminContentChoice::answerSelection_clicked);

    TTableWidget *table = ui->choicesTable;
    table->setColumnCount(3);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table->verticalHeader()->hide();
    table->setColumnWidth(1, CorrectColumnWidth);
    setColumnHeaders();
    table->fitColumnToHeader(1);

    ui->tabText->setMinimumWidth(200);
    ui->tabText->addTab(tr("Choice Text"));
    ui->tabText->addTab(tr("Feedback Text"));
    // Connected after both tabs exist, because QTabBar makes its first tab current and reports it
    // as soon as it is added, before any choice has been loaded.
    connect(ui->tabText, &QTabBar::currentChanged, this, &TAdminContentChoice::tabText_currentChanged);
    ui->choiceGroup->setMinimumWidth(int(std::lround(580 * scale)));

    ui->textEditor->setDelayedTextChangedSignal(true);
    connect(ui->textEditor, &HtmlEditor::textChangedDelayed, this, &TAdminContentChoice::refreshRow);
    // Unlike clicked, toggled also fires when showCurrent sets the box, so refreshRow relies on
    // mShowing to tell loading from editing.
    connect(ui->choiceIsCorrect, &QCheckBox::toggled, this, &TAdminContentChoice::refreshRow);
    connect(ui->extractDrillChoice, &TContentExtractedWidget::extractSelected, this,
            &TAdminContentChoice::refreshRow);

    // Comes last because it fills the table and the editor, and so needs the columns, groups, tabs
    // and connections set up above.
    showQuestionOptions();
}

// Defined here, where the generated UI class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TAdminContentChoice::~TAdminContentChoice() = default;

// Replaces texts in place instead of calling refresh, which would reload the choice from its
// record and drop edits not yet scraped.
void TAdminContentChoice::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    setColumnHeaders();
    ui->tabText->setTabText(0, tr("Choice Text"));
    ui->tabText->setTabText(1, tr("Feedback Text"));
    if (isMediaType())
        ui->choiceExtractGroup->setTitle(TContentMediaTypeNames::name(mChoiceType));
    TTableWidget *table = ui->choicesTable;
    // An empty cell means the choice is not correct, so a non-empty one can be given the new word
    // for yes without looking at the records.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *item = table->item(row, 1); item && !item->text().isEmpty())
            item->setText(tr("Yes"));
    }
    // The text on show stays in the editor.
    setPlaceholder(mTextTab);
}

// Choice text counts as optional unless the question's choices are themselves text. An index that
// is neither tab leaves the placeholder as it was.
void TAdminContentChoice::setPlaceholder(int index)
{
    if (index == choice)
        ui->textEditor->setPlaceholdText(mQuestion->choiceExtractType == U::ChoiceDrillText
                                             ? tr("Enter text for choice")
                                             : tr("Enter optional text for choice"));
    else if (index == feedback)
        ui->textEditor->setPlaceholdText(tr("Enter optional text for feedback"));
}

void TAdminContentChoice::setColumnHeaders()
{
    ui->choicesTable->setHorizontalHeaderLabels(
        {tr("Text"), tr("Correct"), isMediaType() ? TContentMediaTypeNames::name(mChoiceType) : QString()});
}

void TAdminContentChoice::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("admin/library_question_multi_choices.html"), QString());
}

// Loads the settings that belong to the question as a whole, then hands over to refresh for the
// choices. Which groups are visible follows from mChoiceType, which stays fixed after
// construction.
void TAdminContentChoice::showQuestionOptions()
{
    TBoolGuard guard(&mShowing);
    TContentQuestion &question = *mQuestion;
    const bool editable = question.isEditable();
    ui->textEditor->setReadonly(!editable);
    for (QWidget *widget : {static_cast<QWidget *>(ui->choiceIsCorrect), static_cast<QWidget *>(ui->frameDrillOptions),
                            static_cast<QWidget *>(ui->typeGroupResultDisplay),
                            static_cast<QWidget *>(ui->typeGroupResultPlay),
                            static_cast<QWidget *>(ui->typeGroupResultDisplay2), static_cast<QWidget *>(ui->spacingBelow)})
        widget->setEnabled(editable);

    // Where notation choices can only be displayed, a stored "display and play" becomes
    // "display".
    if (editable && mChoiceType == U::ChoiceDrillNotation
        && question.choiceNotationOption == TContentQuestion::ChoiceNotationShowAndPlay
        && ui->notationShowAndPlay->isHidden()) {
        // isHidden reports an explicit hide. isVisible would not do here, since it is false for
        // all child widgets until the dialog is first shown, and this code already runs in the
        // constructor.
        question.choiceNotationOption = TContentQuestion::ChoiceNotationShowOnly;
        question.setModified();
    }

    ui->notationOptionGroup->setVisible(mChoiceType == U::ChoiceDrillNotation);
    mNotationGroup->setCheckedId(question.choiceNotationOption);
    ui->notationShowPartNames->setChecked(question.choiceNotationShowPartNames);
    ui->columns->setValue(question.choiceColumns);
    ui->choicePositionRandom->setChecked(question.choicePositionRandom);

    // Without choiceMustSelectAllCorrect the result is 0. With it, a missing link, unreadable
    // options or a maximum below 1 give 1, while a stored maximum of 3 gives 2 and puts 3 in the
    // spin box. fromString returns an error text, so empty means success.
    int answerSelection = 0;
    if (question.choiceMustSelectAllCorrect) {
        answerSelection = 1;
        if (const TQuestionExtractPtr link = question.questionExtract(U::NotationBlank)) {
            TNotationContentOptions options;
            if (options.fromString(link->optionsText).isEmpty() && options.multipleChoiceMax >= 1) {
                answerSelection = 2;
                ui->maximumAnswers->setValue(options.multipleChoiceMax);
            }
        }
    }
    mAnswerGroup->setCheckedId(answerSelection);
    ui->maximumAnswers->setEnabled(answerSelection == 2);
    ui->resultShowLabels->setChecked(question.resultShowLabels);

    const bool media = isMediaType();
    ui->choicesTable->setColumnHidden(2, !media);
    ui->choicesTable->horizontalHeader()->setStretchLastSection(media);
    ui->choiceExtractGroup->setVisible(media);
    if (media)
        ui->choiceExtractGroup->setTitle(TContentMediaTypeNames::name(mChoiceType));
    // Together these leave notation choices with the second display group alone, and text choices
    // with all three groups.
    ui->playGroup->setVisible(mChoiceType == U::ChoiceDrillText || mChoiceType == U::ChoiceDrillImage);
    ui->displayGroup->setVisible(mChoiceType == U::ChoiceDrillText || mChoiceType == U::ChoiceDrillAudio
                                 || mChoiceType == U::ChoiceDrillMidi);
    ui->display2Group->setVisible(true);
    // Without media the label settings are fixed to shown and left. The next scrape therefore
    // stores 1 in drillShowLabels for such a question.
    if (!media) {
        ui->drillShowLabels->setChecked(true);
        ui->drillShowLabels->setEnabled(false);
        ui->drillLabelPositionGroup->setEnabled(false);
        mLabelPositionGroup->setCheckedId(1);
    } else {
        ui->drillShowLabels->setEnabled(true);
        // One field holds both facts: 0 means no labels, and 1, 2 or 3 means labels on the left,
        // above or below. A stored 3 ticks the box and checks the below radio.
        ui->drillShowLabels->setChecked(question.drillShowLabels != 0);
        mLabelPositionGroup->setCheckedId(question.drillShowLabels);
        enableShowLabels();
    }
    // The guard is still in scope here, so the flag is lowered by hand; refresh and showCurrent
    // raise it again for their own loading.
    mShowing = false;
    refresh();
}

// Rebuilds the table from the records and puts the current row back on mShownNum. Callers that
// want another choice on show set mShownNum first. Edits still in the controls are lost unless
// scraped beforehand.
void TAdminContentChoice::refresh()
{
    qCDebug(lcAdminContentChoice) << "refresh: showing" << mShowing << "mShownNum" << mShownNum;
    {
        TBoolGuard guard(&mShowing);
        TWidgetRefreshGuard refreshGuard(this);
        TTableWidget *table = ui->choicesTable;
        // Resetting the selection model drops the old current cell without emitting signals, so
        // the later setCurrentCell starts from no current cell.
        table->selectionModel()->reset();
        const TQuestionChoiceList &choices = mQuestion->choices;
        table->setRowCount(int(choices.size()));
        // Falls back to the first row when mShownNum is not in the list, and to -1, no current
        // cell, when the list is empty. With choices numbered 4, 7 and 9, a shown number of 7
        // gives row 1 and a shown number of 5 gives row 0.
        int target = choices.isEmpty() ? -1 : 0;
        for (int row = 0; row < choices.size(); ++row) {
            const TQuestionChoice &item = *choices.at(row);
            if (item.choiceNum == mShownNum)
                target = row;
            // Rows are filled in list order, so a row number is also an index into the choices;
            // the list operations depend on that. The choice number stored with the cell lets
            // rowOfValue and cellValue translate between the two.
            table->setCell(row, 0, item.choiceText.text(), item.choiceNum);
            table->setCell(row, 1, item.isCorrectAnswer ? tr("Yes") : QString(), item.choiceNum)
                ->setTextAlignment(Qt::AlignCenter);
            if (isMediaType())
                table->setCell(row, 2, resourceText(item), item.choiceNum);
        }
        table->setCurrentCell(target, 0);
        table->resizeRowsToContents();
    }
    // Called directly because the table's own change handler returns at once while mShowing is
    // set.
    showCurrent();
}

QString TAdminContentChoice::resourceText(const TQuestionChoice &item) const
{
    const QSharedPointer<TContentExtract> extract = item.extract(U::TExtractUsage(mChoiceType));
    return extract ? extract->name.text() : tr("Not selected");
}

// Takes the choice number from the current row and loads that choice into all the controls. It
// overwrites both text buffers, so the previous choice must have been scraped before this runs.
void TAdminContentChoice::showCurrent()
{
    TTableWidget *table = ui->choicesTable;
    const int row = table->currentRow();
    mShownNum = row < 0 ? 0 : table->cellValue(row, 0);
    qCDebug(lcAdminContentChoice) << "showCurrent:" << mShowing << "mShownNum" << mShownNum << "row" << row;
    TBoolGuard guard(&mShowing);
    // With no row the number is 0 and no choice is expected; a blank record then empties the
    // controls through the same code.
    TQuestionChoicePtr shown = mQuestion->choices.findChoice(mShownNum);
    if (!shown)
        shown = TQuestionChoicePtr::create();

    mTextHtml = shown->choiceText.text();
    ui->choiceIsCorrect->setChecked(shown->isCorrectAnswer);
    ui->spacingBelow->setValue(shown->spacingBelow());
    ui->extractDrillChoice->showQuestion(mSession, mQuestion, mChoiceType, mShownNum, nullptr);
    mFeedbackHtml = shown->feedbackText.text();
    mPlayGroup->setCheckedId(shown->resultPlayType);
    ui->extractResultPlay->showQuestion(mSession, mQuestion, shown->resultPlayType, mShownNum, nullptr);
    mShowGroup->setCheckedId(shown->resultShowType);
    ui->extractResultShow->showQuestion(mSession, mQuestion, shown->resultShowType, mShownNum, nullptr);
    mShow2Group->setCheckedId(shown->resultShow2Type);
    ui->extractResultShow2->showQuestion(mSession, mQuestion, shown->resultShow2Type, mShownNum, nullptr);

    // Each choice opens on its choice text. Changing the tab raises currentChanged, whose handler
    // calls showTextTab; if the tab is already right no signal comes, hence the direct call.
    // Setting mTextTab to unknown first detaches the old editor text from both buffers.
    if (ui->tabText->currentIndex() != choice) {
        mTextTab = unknown;
        ui->tabText->setCurrentIndex(choice);
    } else {
        showTextTab(choice);
    }
    enableControls();
}

// Depends on the table's current row, so it runs after the row is set. With three rows, row 0
// allows only down, row 2 only up, and no current row neither. choiceGroup ignores editability, so
// a read-only question can still be looked through.
void TAdminContentChoice::enableControls()
{
    const bool editable = mQuestion->isEditable();
    const int rows = ui->choicesTable->rowCount();
    const int row = ui->choicesTable->currentRow();
    ui->choiceGroup->setEnabled(rows > 0);
    ui->btnNew->setEnabled(editable);
    ui->btnDelete->setEnabled(editable && rows > 0);
    ui->btnCopy->setEnabled(editable && rows > 0);
    ui->btnUp->setEnabled(editable && rows > 0 && row > 0);
    ui->btnDown->setEnabled(editable && rows > 0 && row >= 0 && row < rows - 1);
}

void TAdminContentChoice::tabText_currentChanged(int index)
{
    // Must come before showTextTab, which replaces the editor's content: mTextTab still names the
    // tab being left, so the text goes into the right buffer.
    scrapeTextHtml();
    showTextTab(index);
    focusEditor(false);
}

void TAdminContentChoice::showTextTab(int index)
{
    HtmlEditor *editor = ui->textEditor;
    switch (index) {
    case unknown:
        editor->setHtml(QString(), QString());
        break;
    case choice:
        setPlaceholder(index);
        editor->setOnlyNormal(true);
        editor->setHtml(mTextHtml, QString());
        break;
    case feedback:
        setPlaceholder(index);
        editor->setOnlyNormal(false);
        editor->setHtml(mFeedbackHtml, QString());
        break;
    default:
        break;
    }
    // Set once the editor holds the new text, since scrapeTextHtml uses it to choose the buffer.
    mTextTab = TabTextIndexes(index);
}

// Brings the label controls in line with the tick box and the notation radio. Without media it
// leaves them alone, as showQuestionOptions has already fixed them.
void TAdminContentChoice::enableShowLabels()
{
    if (!isMediaType())
        return;
    const int notationOption = mNotationGroup->checkedId();
    ui->notationShowPartNames->setEnabled(mQuestion->choiceExtractType == U::ChoiceDrillNotation
                                          && notationOption != TContentQuestion::ChoiceNotationPlayOnly);
    const bool labelsShown = ui->drillShowLabels->isChecked();
    const bool soundOnly = mChoiceType == U::ChoiceDrillAudio || mChoiceType == U::ChoiceDrillMidi
                           || (mChoiceType == U::ChoiceDrillNotation
                               && notationOption == TContentQuestion::ChoiceNotationPlayOnly);
    // Choices that are only heard have no selectable position: labels are on the left or absent.
    // This applies during loading too, so a stored position of 3 on an audio choice shows as 1 and
    // is stored so at the next scrape.
    if (soundOnly) {
        ui->drillLabelPositionGroup->setEnabled(false);
        if (labelsShown)
            mLabelPositionGroup->setCheckedId(1);
        else
            mLabelPositionGroup->uncheckAll();
        return;
    }
    ui->drillLabelPositionGroup->setEnabled(labelsShown);
    // Clearing the radio forgets the position, so unticking and ticking the box again moves labels
    // from below to the left.
    if (!labelsShown)
        mLabelPositionGroup->uncheckAll();
    else if (mLabelPositionGroup->checkedId() < 0 && !mShowing)
        // Labels just ticked go on the left; a stored position no radio offers stays shown
        // as none, and kept.
        mLabelPositionGroup->setCheckedId(1);
}

// Like the next two handlers, it only switches the frame to the new usage; the type itself reaches
// the record in scrapeShownChoice.
void TAdminContentChoice::playType_clicked(int value)
{
    ui->extractResultPlay->showQuestion(mSession, mQuestion, value, mShownNum, nullptr);
}

void TAdminContentChoice::showType_clicked(int value)
{
    ui->extractResultShow->showQuestion(mSession, mQuestion, value, mShownNum, nullptr);
}

void TAdminContentChoice::show2Type_clicked(int value)
{
    ui->extractResultShow2->showQuestion(mSession, mQuestion, value, mShownNum, nullptr);
}

void TAdminContentChoice::answerSelection_clicked(int value)
{
    ui->maximumAnswers->setEnabled(value == 2);
}

// Mirrors the edits in the controls into the table row, leaving the records alone until the next
// scrape.
void TAdminContentChoice::refreshRow()
{
    qCDebug(lcAdminContentChoice) << "refreshRow: showing" << mShowing << "mShownNum" << mShownNum;
    if (mShowing)
        return;
    TWidgetRefreshGuard guard(this);
    TTableWidget *table = ui->choicesTable;
    const int row = table->rowOfValue(mShownNum);
    if (row < 0)
        return;
    // Brings mTextHtml up to date first. If the feedback tab is open the feedback buffer changes
    // instead, and the row keeps the choice text.
    scrapeTextHtml();
    table->setCell(row, 0, mTextHtml, mShownNum);
    table->setCell(row, 1, ui->choiceIsCorrect->isChecked() ? tr("Yes") : QString(), mShownNum);
    if (isMediaType())
        table->setCell(row, 2, ui->extractDrillChoice->selectionText(), mShownNum);
    table->resizeRowsToContents();
}

void TAdminContentChoice::choicesSectionResized(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize);
    if (logicalIndex != 0)
        return;
    // Set even when the table is empty, so that rows added later are measured with the right
    // width.
    mDelegate->columnWidth = newSize;
    TTableWidget *table = ui->choicesTable;
    const int rows = table->rowCount();
    if (rows == 0)
        return;
    QAbstractItemModel *model = table->model();
    // Announces changed size hints for column 0 before the rows are measured again, because a new
    // width wraps the HTML differently.
    Q_EMIT model->dataChanged(model->index(0, 0), model->index(rows - 1, 0), {Qt::SizeHintRole});
    table->resizeRowsToContents();
}

void TAdminContentChoice::focusEditor(bool selectAll)
{
    ui->textEditor->setFocus();
    if (selectAll)
        ui->textEditor->selectAll();
}

void TAdminContentChoice::stopSound()
{
    TAudioSystem::instance()->stopAll();
}
