/*
 * Builds the controls of the question form and answers the simpler user actions on them. The
 * constructor works in a fixed order: generated widgets, sizes, tabs, radio sets, value lists,
 * signals, the layout for the application, and at last the question itself. After that most slots
 * take one path: they leave at once while mShowing is set, call scrapeQuestionNoSave to copy the
 * controls into the shared record, and then refresh what depends on it or open a dialog on that
 * record. Nothing here writes to the database; the slots only change the record and tell the
 * session.
 */
#include "forms/admin/content_question/admin_content_question.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question_data.h"
#include "content/library/content_rating.h"
#include "content/music/key_lists.h"
#include "core/guards/bool_guard.h"
#include "forms/admin/choice_extended/admin_content_choice_extended.h"
#include "forms/admin/content_choice/admin_content_choice.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "forms/admin/harmony/figured_chord_selection.h"
#include "forms/admin/starting_pitch/question_starting_pitch.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include "ui_admin_content_question.h"

#include <QtGui/QFontMetrics>

#include <cmath>

namespace {

using FrameU = TQuestionExtract;

// The first four are application numbers, compared with TProgramSettings::appNum() or passed to
// TDrill::questionTypeNames. The last two are a form number for showAdmin and a question type, so
// they must not be mixed with the others.
constexpr int frameAdminOnlyAppNum = 0;
constexpr int frameAllTopicsAppNum = 3;
constexpr int frameSiblingAppNum = 1;
constexpr int frameProductAppNum = 2;
constexpr int framePreviewFormId = 48;
constexpr int frameExtendedChoicesQuestion = 16;

// The width of a spin box's special-value text and two wide letters, in its own font.
int frameSpecialTextWidth(const QAbstractSpinBox *box, const QString &special)
{
    // horizontalAdvance measures the bare text only, so the two extra letters leave room for the
    // frame and step buttons of the box.
    return QFontMetrics(box->font()).horizontalAdvance(special + QStringLiteral("MM"));
}

} // namespace

TAdminContentQuestion::TAdminContentQuestion(int formId, int newQuestion, TAppSession *session, QWidget *parent,
                                             int questionNum)
    : TAdminForm(formId, session, parent,
                 Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::AdminContentQuestion>())
    , session(session)
    , mNewQuestion(newQuestion == 1)
{
    // Comes before everything else because all later steps use the widgets it creates. The
    // generated code also connects the slots named on_<object>_<signal>, which is why those have
    // no connect call here; renaming such a slot or its widget breaks the link without a compile
    // error.
    ui->setupUi(this);

    ui->feedbackSpacingGroup->hide();
    ui->feedbackPositionGroup->hide();
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);

    applySizes();

    // The order of the addTab calls sets the tab indexes, which have to match the
    // TabInstructionIndexes values 0, 1 and 2; the two bars below match their own enums in the
    // same way. Tabs are added before currentChanged is connected, because the first tab added to
    // an empty bar becomes current and would call the slot while the radio sets are still null.
    ui->tabInstruction->addTab(tr("Instructions"));
    ui->tabInstruction->addTab(tr("Additional Instructions"));
    ui->tabInstruction->addTab(tr("Extended instructions"));
    ui->tabTextSingle->addTab(tr("Text Before"));
    ui->tabTextSingle->addTab(tr("Text After"));
    ui->tabFeedback->addTab(tr("Correct"));
    ui->tabFeedback->addTab(tr("Incorrect"));
    connect(ui->tabInstruction, &QTabBar::currentChanged, this, &TAdminContentQuestion::tabInstruction_currentChanged);
    connect(ui->tabTextSingle, &QTabBar::currentChanged, this, &TAdminContentQuestion::tabTextSingle_currentChanged);
    connect(ui->tabFeedback, &QTabBar::currentChanged, this, &TAdminContentQuestion::tabFeedback_currentChanged);

    // The sets have to exist before they are connected, since connectButtonGroups uses their
    // pointers as senders.
    createButtonGroups();
    connectButtonGroups();

    // Record is offered only against the cloud database; Presentation is the default type.
    if (!TProgramSettings::instance()->isCloud()) {
        // Removed from the set as well as hidden, so outside the cloud id 15 belongs to no button
        // and looking it up in the set gives null.
        mQuestionTypeGroup->removeButton(ui->questionTypeRecord);
        ui->questionTypeRecord->hide();
    }
    // setChecked does not emit idClicked, so questionType_clicked does not run at this point.
    ui->questionTypePresentation->setChecked(true);

    // Both lists must be loaded before fillValueLists, which puts one of them into
    // questionNotationType.
    mNotationTypes2 = TDrill::questionTypeNames(frameProductAppNum, true);
    mNotationTypes1 = TDrill::questionTypeNames(frameSiblingAppNum, true);

    // Keys 7 and 14 share the chord symbols page, and 10 and 13 the page without options, so a
    // page does not tell which key led to it. value() returns null for a key that is not inserted
    // here, and callers have to allow for that.
    mNotationPages.insert(4, ui->pageNotationHighlight);
    mNotationPages.insert(7, ui->pageNotationChordSymbols);
    mNotationPages.insert(14, ui->pageNotationChordSymbols);
    mNotationPages.insert(8, ui->pageNotationText);
    mNotationPages.insert(10, ui->pageNotationNoOptions);
    mNotationPages.insert(13, ui->pageNotationNoOptions);
    mNotationPages.insert(11, ui->pageNotationBarLines);
    mNotationPages.insert(12, ui->pageNotationKeySig);
    mNotationPages.insert(17, ui->pageNotationCounterpoint);

    fillValueLists();
    // These three are hidden but stay in mCounterpointGroup with ids 3 to 5, unlike Record above,
    // so the set can still hold and report those values.
    ui->counterpointThird->hide();
    ui->counterpointFourth->hide();
    ui->counterpointFifth->hide();

    const int appNum = TProgramSettings::instance()->appNum();
    ui->comboApplication->setValueList(session ? session->appValues() : TIntTextList());
    // Leaves no application chosen until a question or the user sets one;
    // on_comboApplication_currentIndexChanged ignores the negative index.
    ui->comboApplication->setCurrentIndex(-1);
    // The choice of application is offered only when the program runs as application 0 or 3. Under
    // 1 or 2, for example, the label and the box are both hidden.
    const bool chooseApplication = appNum == frameAdminOnlyAppNum || appNum == frameAllTopicsAppNum;
    ui->labelApplication->setVisible(chooseApplication);
    ui->comboApplication->setVisible(chooseApplication);

    // These slots do not follow the on_<object>_<signal> pattern, so they are connected by hand.
    connect(ui->displayFirstNote, &QAbstractButton::clicked, this, &TAdminContentQuestion::detailsChanged);
    // The signal comes before the selection changes, so the controls are copied into the record
    // while they still describe the old state.
    connect(ui->extractEnterNotation, &TContentExtractedWidget::aboutToChangeSelections, this,
            &TAdminContentQuestion::detailsChanged);
    // Connected after fillValueLists, so that filling the list cannot start notationMode_clicked.
    // The slot takes no argument and Qt drops the index.
    connect(ui->questionNotationType, &TComboBox::currentIndexChangedInt, this,
            &TAdminContentQuestion::notationMode_clicked);

    // Runs even when no question follows, so an empty form is also laid out for the running
    // application.
    applyApplication(appNum, false);
    // Opening the question is the last step because it fills controls that need their sets, lists
    // and connections in place.
    if (questionNum > 0)
        checkUsage(questionNum);
}

// Defined here and not in the header because the unique_ptr needs the complete
// Ui::AdminContentQuestion type to delete it, and the header only declares that type.
TAdminContentQuestion::~TAdminContentQuestion() = default;

// Derives the sizes from fonts and size hints instead of fixed pixels, so that texts fit at
// different font sizes and screen scales. It reads the session member, which the constructor sets
// in its initializer list.
void TAdminContentQuestion::applySizes()
{
    const double scale = dpiScaleForWidget(this);
    const int tabHeight = int(std::lround(ui->tabInstruction->minimumSizeHint().height() * scale));
    // The casts give the braced list a single element type, which the range-based loop needs to
    // deduce it.
    for (QTabBar *bar : {static_cast<QTabBar *>(ui->tabInstruction), static_cast<QTabBar *>(ui->tabTextSingle),
                         static_cast<QTabBar *>(ui->tabFeedback)}) {
        bar->setMinimumHeight(tabHeight);
        bar->setMinimumWidth(200);
    }
    // With a tab height hint of 23 and a scale of 1.5, the bars get 34.5 rounded to 35, and this
    // editor gets 105.
    ui->editorFeedback->setMinimumHeight(3 * tabHeight);

    // One box is measured and its width is shared by the boxes below, which holds as long as none
    // of them has a longer special text. textMaxChars alone also takes its own size hint into
    // account.
    const int countWidth = frameSpecialTextWidth(ui->legerLinesEnterMax, ui->legerLinesEnterMax->specialValueText());
    ui->legerLinesEnterMax->setMinimumWidth(countWidth);
    ui->barLinesMax->setMinimumWidth(countWidth);
    ui->textSingleMWidth->setMinimumWidth(countWidth);
    ui->textMaxChars->setMinimumWidth(std::max(countWidth, ui->textMaxChars->minimumSizeHint().width()));
    const int spacingWidth =
        frameSpecialTextWidth(ui->instructionsSpacingBelow, ui->instructionsSpacingBelow->specialValueText());
    for (QDoubleSpinBox *box : {ui->instructionsSpacingBelow, ui->displaySpacingBelow, ui->display2SpacingBelow,
                                ui->feedbackSpacingBelow})
        box->setMinimumWidth(spacingWidth);

    // The height of one radio button serves as the unit for a line. The products are integers and
    // multiply before dividing: a height of 17 gives 17 * 22 / 10 = 37, while 22 / 10 worked out
    // first would give only 34.
    const int radioHeight = ui->questionTypeMultipleChoice->sizeHint().height();
    ui->ratings->setMaximumHeight(radioHeight * 5 / 4);
    ui->textSingleAssessList->setMinimumHeight(3 * radioHeight);
    ui->textSingleEdit->setMinimumHeight(radioHeight * 22 / 10);

    // Fitted to the main window when shown.
    setSizeHint(10000, 10000);
    if (session)
        ui->edtQuestionName->setMaxLength(TContentQuestion::nameMaxLength(session->database()));
}

// The ids are what checkedId() returns and what idClicked passes to the slots, so changing one
// changes the meaning of questions already stored. checkedId() is -1 while no button of a set is
// checked.
void TAdminContentQuestion::createButtonGroups()
{
    auto add = [this](const std::initializer_list<std::pair<QAbstractButton *, int>> buttons) {
        // The form is the parent and deletes the group, so the raw pointer members need no
        // cleanup. A group makes its buttons exclusive among themselves wherever they lie, so one
        // box can hold several independent sets.
        auto *group = new TButtonGroup(this);
        for (const auto &[button, id] : buttons)
            group->addButton(button, id);
        return group;
    };
    // Type 16, which on_btnChoices_clicked tests for, has no button in this set. Code that needs
    // the full question type must therefore ask currentQuestionType() and not this set's
    // checkedId().
    mQuestionTypeGroup = add({{ui->questionTypeMultipleChoice, 0},
                              {ui->questionTypeText, 1},
                              {ui->questionTypeNotation, 2},
                              {ui->questionTypeTapping, 9},
                              {ui->questionTypeRecord, 15},
                              {ui->questionTypePresentation, 18}});
    mTapTypeGroup = add({{ui->tapTypeNoPlay, 0}, {ui->tapTypeDuringPlay, 1}, {ui->tapTypeAfterPlay, 2}});
    mChoiceTypeGroup = add({{ui->choiceTypeRadio, FrameU::ChoiceDrillText},
                            {ui->choiceTypeAudio, FrameU::ChoiceDrillAudio},
                            {ui->choiceTypeImage, FrameU::ChoiceDrillImage},
                            {ui->choiceTypeNotation, FrameU::ChoiceDrillNotation},
                            {ui->choiceTypeMidi, FrameU::ChoiceDrillMidi},
                            {ui->choiceTypeExtendedText, FrameU::ChoiceDrillExtendedText}});
    mChordSymbolGroup = add({{ui->chordSymbolFiguredBass, TContentQuestion::EnterChordFigured},
                             {ui->chordSymbolJazz, TContentQuestion::EnterChordJazz},
                             {ui->chordSymbolNone, TContentQuestion::SymbolsNotEditable}});
    mHighlightGroup = add({{ui->highlightNotes, TContentQuestion::HighlightNotes},
                           {ui->highlightMeasures, TContentQuestion::HighlightMeasures},
                           {ui->highlightBars, TContentQuestion::HighlightBars},
                           {ui->highlightParts, TContentQuestion::HighlightParts}});
    mFourPartSourceGroup = add({{ui->fourPartRomanNumerals, 0}, {ui->fourPartFiguredBass, 1}});
    mCounterpointGroup = add({{ui->counterpointFirst, 1},
                              {ui->counterpointSecond, 2},
                              {ui->counterpointThird, 3},
                              {ui->counterpointFourth, 4},
                              {ui->counterpointFifth, 5}});
    mNoteTextTypeGroup = add({{ui->noteTextFree, int(TNotationContentOptions::NoteTextType::Edit)},
                              {ui->noteTextPalette, int(TNotationContentOptions::NoteTextType::Combo)},
                              {ui->noteTextButtonRadio, int(TNotationContentOptions::NoteTextType::Radio)},
                              {ui->noteTextButtonCheck, int(TNotationContentOptions::NoteTextType::CheckBox)}});
    mNoteTextSelectGroup = add({{ui->noteTextButtonSingle, 0}, {ui->noteTextButtonMultiple, 1}});
    mTextTypeGroup = add({{ui->textOrdinary, 0}, {ui->textPhonetic, 1}});
    mTextEntryGroup = add({{ui->textMultiLine, 0}, {ui->textSingleLine, 1}});
    mRecordTypeGroup = add({{ui->recordNoPlay, 0}, {ui->recordDuringPlay, 1}, {ui->recordAfterPlay, 2}});
    // In the play and show sets an id is the extract usage that the choice stands for, and 0 means
    // none. The second show set has usages of its own, so the two shown items are linked
    // independently.
    mPlayTypeGroup = add({{ui->playNone, 0},
                          {ui->playNotation, FrameU::NotationPlay},
                          {ui->playAudio, FrameU::DrillAudio},
                          {ui->playMidi, FrameU::DrillMidi},
                          {ui->playVideo, FrameU::DrillVideo}});
    mVideoSizeGroup = add({{ui->drillPlayVideoSmall, 0}, {ui->drillPlayVideoLarge, 1}});
    mShowTypeGroup = add({{ui->showNone, 0}, {ui->showNotation, FrameU::NotationShow}, {ui->showImage, FrameU::DrillImage}});
    mShowType2Group =
        add({{ui->showNone2, 0}, {ui->showNotation2, FrameU::NotationShow2}, {ui->showImage2, FrameU::DrillImage2}});
    mShowPosition2Group = add({{ui->afterInstructions2, 0}, {ui->beforeInstructions2, 1}});
    mAssessTypeGroup = add({{ui->assessTypeAuto, TContentQuestion::AssessAuto},
                            {ui->assessTypeTeacher, TContentQuestion::AssessTeacher},
                            {ui->assessTypeCompareNotation, TContentQuestion::AssessCompareNotation}});
    mNotationScoringGroup = add({{ui->notationScoringBoth, TNotationContentOptions::ScoringBoth},
                                 {ui->notationScoringRhythmOnly, TNotationContentOptions::ScoringRhythmOnly},
                                 {ui->notationScoringPitchOnly, TNotationContentOptions::ScoringPitchOnly},
                                 {ui->notationScoringPitchBars, TNotationContentOptions::ScoringPitchBars}});
}

// idClicked reports clicks but not setChecked. Code that checks a button itself has to call the
// handler as well, as on_comboApplication_currentIndexChanged does.
void TAdminContentQuestion::connectButtonGroups()
{
    using G = QButtonGroup;
    connect(mPlayTypeGroup, &G::idClicked, this, &TAdminContentQuestion::playType_clicked);
    connect(mVideoSizeGroup, &G::idClicked, this, &TAdminContentQuestion::detailsChanged);
    connect(mShowTypeGroup, &G::idClicked, this, &TAdminContentQuestion::showType_clicked);
    connect(mShowType2Group, &G::idClicked, this, &TAdminContentQuestion::showType2_clicked);
    connect(mQuestionTypeGroup, &G::idClicked, this, &TAdminContentQuestion::questionType_clicked);
    // The record mode shares the handler of the question type, so a click on either runs the same
    // update.
    connect(mRecordTypeGroup, &G::idClicked, this, &TAdminContentQuestion::questionType_clicked);
    connect(mAssessTypeGroup, &G::idClicked, this, &TAdminContentQuestion::assessType_clicked);
    connect(mNotationScoringGroup, &G::idClicked, this, &TAdminContentQuestion::notationScoringType_clicked);
    connect(mTapTypeGroup, &G::idClicked, this, &TAdminContentQuestion::tapType_clicked);
    connect(mChoiceTypeGroup, &G::idClicked, this, &TAdminContentQuestion::choiceType_clicked);
    connect(mChordSymbolGroup, &G::idClicked, this, &TAdminContentQuestion::enterChordType_clicked);
    connect(mHighlightGroup, &G::idClicked, this, &TAdminContentQuestion::enterHighlightType_clicked);
    connect(mFourPartSourceGroup, &G::idClicked, this, &TAdminContentQuestion::fourPartSource_clicked);
    connect(mNoteTextTypeGroup, &G::idClicked, this, &TAdminContentQuestion::noteTextType_clicked);
    connect(mTextTypeGroup, &G::idClicked, this, &TAdminContentQuestion::textPhonetic_clicked);
    connect(mTextEntryGroup, &G::idClicked, this, &TAdminContentQuestion::textSingleLine_clicked);
}

// Each entry pairs a value with its text. The value is what counts and is read with valueAt, so
// entries may be reordered or reworded but their numbers must stay.
void TAdminContentQuestion::fillValueLists()
{
    ui->tapCountinBars->setValueList(
        {{0, tr("None")}, {1, tr("1 bar")}, {2, tr("2 bars")}, {3, tr("3 bars")}, {4, tr("4 bars")}});
    ui->KeySigClef->setValueList({{0, tr("Treble")}, {1, tr("Bass")}, {2, tr("Alto")}, {3, tr("Tenor")}});
    ui->KeySigKeySig->setValueList(keySignatureList());
    mOctavesIntervalText = tr("Pitch class and horizontal interval structure is respected");
    ui->octavesAssess->setValueList({{int(TNotationContentOptions::OctavesAssess::Any), tr("Pitches can change octaves at random")},
                                     {int(TNotationContentOptions::OctavesAssess::First),
                                      tr("Pitches must have the same octave shift as the first pitch")},
                                     {int(TNotationContentOptions::OctavesAssess::UseIntervals), mOctavesIntervalText}});
    ui->noteTextVAlign->setValueList({{0, tr("Above the staff")}, {1, tr("Below the staff")}});
    const TIntTextList horizontal{{0, tr("Left")}, {1, tr("Center")}, {2, tr("Right")}};
    ui->noteTextHAlign->setValueList(horizontal);
    ui->noteTextEditHAlign->setValueList(horizontal);
    ui->noteTextComboDefault->setValueList({{0, tr("Blank")}, {1, tr("First")}});
    ui->noteTextOptional->setValueList({{0, tr("Required")}, {1, tr("Optional")}});
    ui->comboFiguredChords->setValueList({{0, tr("All chords")}, {1, tr("Required chords")}, {2, tr("Custom")}});
    ui->ratings->setValueList(TContentQuestionData::instance()->ratingValues(TContentRatingList::NumberName));
    // Only application 2 starts with its own list; any other, including 0 and 3, starts with the
    // list of application 1.
    ui->questionNotationType->setValueList(TProgramSettings::instance()->appNum() == frameProductAppNum ? mNotationTypes2
                                                                                                  : mNotationTypes1);
}

void TAdminContentQuestion::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated function sets only the texts laid out in the form, so this widget has to be
    // told separately to renew its own.
    ui->groupNoteTextLines->retranslateUi();
}

void TAdminContentQuestion::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/library_question.html"), QString());
}

void TAdminContentQuestion::on_btnChoices_clicked()
{
    // The editor works on the shared record, so the current state of the controls has to be in it
    // first. The scrape does nothing while no question is shown, which is why the null test can
    // follow it.
    scrapeQuestionNoSave();
    if (!mQuestion)
        return;
    if (currentQuestionType() == frameExtendedChoicesQuestion) {
        auto *editor = new TAdminContentChoiceExtended(mQuestion, session, this);
        editor->exec();
        // The editor is a child of the form and would otherwise stay in memory until the form is
        // destroyed, one more for each click.
        editor->deleteLater();
    } else {
        auto *editor = new TAdminContentChoice(mQuestion, mChoiceTypeGroup->checkedId(), session, this);
        editor->exec();
        editor->deleteLater();
        // The ordinary editor may have changed what these controls show, so the layout and the
        // summary are renewed from the record.
        applyApplication(mQuestion->appNum, false);
        showChoiceSummary();
    }
    // Sent after either editor closes, whatever exec() returned, so listeners may be told of a
    // question that did not change.
    if (session)
        Q_EMIT session->questionsChanged(mQuestion->questionNum, 0, 0);
}

void TAdminContentQuestion::on_btnSelectFiguredChords_clicked()
{
    scrapeQuestionNoSave();
    if (!mQuestion)
        return;
    // Chords can be selected only once the question has a NotationUpdate link; without one the
    // dialog stays closed and the error below gives the reason.
    if (mQuestion->questionExtract(FrameU::NotationUpdate)) {
        TFiguredChordSelection::editFiguredChordSelection(mQuestion, session, this);
        return;
    }
    error(tr("You must select the notation for the question before you can select chords for the chord palette."));
}

void TAdminContentQuestion::on_btnRunDrill_clicked()
{
    // Puts the current edits into the shared record before the preview is requested; nothing is
    // saved here. With no question shown the number is 0 and no preview opens.
    scrapeQuestionNoSave();
    if (mShownQuestionNum > 0)
        Q_EMIT showAdmin(framePreviewFormId, 0, mShownQuestionNum);
}

void TAdminContentQuestion::on_btnStartingPitch_clicked()
{
    scrapeQuestionNoSave();
    if (!mQuestion)
        return;
    auto *dialog = new TQuestionStartingPitch(this);
    dialog->showQuestion(session, mQuestion);
    dialog->exec();
    dialog->deleteLater();
}

void TAdminContentQuestion::on_comboApplication_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // Applied even while a question is being shown, since the layout depends on the application
    // either way. It runs before the visibility test so that the test sees the layout of the new
    // application.
    applyApplication(ui->comboApplication->valueAt(index), false);
    // isVisibleTo(this) tells whether the group would be visible with the form, so it also works
    // before the form is on screen, where isVisible() would be false.
    if (mShowing || ui->playTypeGroup->isVisibleTo(this))
        return;
    // With the play choices hidden, an earlier choice would stay in force without the user seeing
    // it, so play and tapping go back to none. The handlers are called directly because setChecked
    // does not start them.
    ui->playNone->setChecked(true);
    playType_clicked();
    ui->tapTypeNoPlay->setChecked(true);
    tapType_clicked();
}

void TAdminContentQuestion::on_edtQuestionName_textEdited(const QString &text)
{
    // Each edit of the name is announced at once so that listeners can follow the typing; the
    // record itself is not touched here.
    if (mShowing || !session || mShownQuestionNum == 0)
        return;
    Q_EMIT session->questionRenamed(mShownQuestionNum, text);
}

void TAdminContentQuestion::on_extractCorrectNotation_extractSelected()
{
    // While a question is being shown the controls change one after another, and a scrape at that
    // moment would copy a half-filled form over the record.
    if (mShowing)
        return;
    scrapeQuestionNoSave();
    updateAssessExtractSame();
}

void TAdminContentQuestion::on_extractDrillPlay_extractSelected()
{
    if (mShowing)
        return;
    // Comes first so that the three updates after it work on a record that already holds the newly
    // picked extract.
    scrapeQuestionNoSave();
    updatePlayExtractSame();
    copyStartingFromPlayExtract();
    updateTappingAssessExtract();
}

void TAdminContentQuestion::on_extractDrillShow_extractSelected()
{
    if (mShowing)
        return;
    scrapeQuestionNoSave();
    updateTappingAssessExtract();
}

void TAdminContentQuestion::on_noteTextVAlign_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    if (mShowing)
        return;
    // The flag is set only for the length of this scrape, so the code it runs can tell a change of
    // vertical alignment from any other cause. It must be cleared afterwards, or later scrapes
    // would be taken for the same change.
    mVAlignChanging = true;
    scrapeQuestionNoSave();
    mVAlignChanging = false;
}

// Shared slot for controls whose change needs nothing beyond being copied into the record.
void TAdminContentQuestion::detailsChanged()
{
    if (mShowing)
        return;
    scrapeQuestionNoSave();
}

void TAdminContentQuestion::playDrillVideoSize_clicked()
{
    if (mShowing)
        return;
    scrapeQuestionNoSave();
}
