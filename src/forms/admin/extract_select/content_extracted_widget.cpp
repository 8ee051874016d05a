/*
 * Shows one extract link of a question or choice and lets it be chosen, previewed and, for
 * notation, narrowed to parts. showQuestion stores what to look at and works out the media kind;
 * refresh then looks the link up, sets the buttons, loads the play bar and writes the description.
 * The selection slots open a modal dialog that changes the records, then call refresh and announce
 * the result through extractSelected.
 */
#include "forms/admin/extract_select/content_extracted_widget.h"

#include "ui_content_extracted_widget.h"

#include "application/session/app_session.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/content_media_type.h"
#include "content/library/question_choice.h"
#include "content/music/time_sig_data.h"
#include "content/topics/generic_drill_info.h"
#include "forms/admin/content_editors/content_image_editor.h"
#include "forms/admin/content_editors/content_video_preview.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "forms/admin/extract_select/extract_select_logging_p.h"
#include "forms/admin/question_extract/question_extract_options.h"
#include "notation/model/notation_score.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_question.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QTimer>

using U = TQuestionExtract;

namespace {

const QString blankNotationError = QStringLiteral("Unexpected NotationBlank extract type.");

// The three usage tests here choose the branch by which refresh treats a found extract. They do
// not overlap, and a usage in none of them is described as unknown content, so a new usage value
// needs a place in one.
bool isAudioOrMidiUsage(int usage)
{
    switch (usage) {
    case U::ChoiceDrillAudio:
    case U::ChoiceDrillMidi:
    case U::ChoiceResultAudio:
    case U::ChoiceResultMidi:
    case U::DrillAudio:
    case U::AudioStarting:
    case U::DrillMidi:
    case U::MidiStarting:
        return true;
    default:
        return false;
    }
}

bool isImageOrVideoUsage(int usage)
{
    switch (usage) {
    case U::ChoiceDrillImage:
    case U::ChoiceResultImage:
    case U::ChoiceResultImage2:
    case U::DrillImage:
    case U::DrillVideo:
    case U::DrillImage2:
        return true;
    default:
        return false;
    }
}

// Usages whose extract refresh loads as a score. NotationBlank is not among them because refresh
// handles it before it looks for an extract.
bool isShownNotationUsage(int usage)
{
    switch (usage) {
    case U::ChoiceDrillNotation:
    case U::ChoiceResultNotationShow:
    case U::ChoiceResultNotationPlay:
    case U::ChoiceResultNotationShow2:
    case U::NotationShow:
    case U::NotationPlay:
    case U::NotationUpdate:
    case U::NotationCorrect:
    case U::NotationStarting:
    case U::NotationShow2:
        return true;
    default:
        return false;
    }
}

} // namespace

// The score is created once and refilled by refresh, so a pointer got from notationScore stays the
// current one across changes of question.
TContentExtractedWidget::TContentExtractedWidget(QWidget *parent)
    : QFrame(parent)
    , notation(QSharedPointer<TNotationScore>::create())
    , ui(std::make_unique<Ui::ContentExtractedWidget>())
{
    ui->setupUi(this);
    setFocusProxy(ui->btnSelect);
    ui->playPianoInstead->hide();
}

// Defined here because the header only declares Ui::ContentExtractedWidget, and unique_ptr needs
// the full type to delete it.
TContentExtractedWidget::~TContentExtractedWidget() = default;

bool TContentExtractedWidget::showPlayPianoInstead() const
{
    // isHidden tells the widget's own setting; isVisible would also be false while a parent is not
    // shown yet.
    return !ui->playPianoInstead->isHidden();
}

void TContentExtractedWidget::setShowPlayPianoInstead(bool show)
{
    ui->playPianoInstead->setVisible(show);
}

// The session and choiceList are kept as plain pointers and read again on later clicks, so both
// must live until the next showQuestion. contentType has to be set before refresh, which reads it
// but does not work it out.
void TContentExtractedWidget::showQuestion(TAppSession *session_, const TContentQuestionPtr &question_, int usage_,
                                           int choiceNum_, TQuestionChoiceList *choiceList_)
{
    TAudioSystem::instance()->stopAll();
    session = session_;
    question = question_;
    usage = usage_;
    choiceNum = choiceNum_;
    choiceList = choiceList_;
    contentType = TQuestionExtract::mediaKind(usage);
    refresh();
}

QString TContentExtractedWidget::selectionText() const
{
    return extract ? extract->name.text() : tr("Not selected");
}

// Looks the link up afresh at each call, since the select form can create or change it. Null means
// no question, no such choice or no link for the usage.
TQuestionExtractPtr TContentExtractedWidget::findLink() const
{
    if (!question)
        return {};
    const auto extractUsage = U::TExtractUsage(usage);
    if (choiceNum < 1)
        return question->questionExtract(extractUsage);
    const TQuestionChoicePtr choice =
        choiceList ? choiceList->findChoice(choiceNum) : question->choices.findChoice(choiceNum);
    return choice ? choice->questionExtract(extractUsage) : TQuestionExtractPtr();
}

void TContentExtractedWidget::typeGroupClicked(int type)
{
    usage = type;
    refresh();
}

void TContentExtractedWidget::notationEditor_accepted()
{
}

void TContentExtractedWidget::refresh()
{
    questionExtract = findLink();
    const bool editable = question && question->isEditable();
    QString description;
    QString loadError;
    if (usage == U::NotationBlank) {
        loadError = blankNotationError;
    } else {
        description = tr("< Not Selected >");
        ui->btnPreview->setVisible(contentType == cmtImage || contentType == cmtVideo);
        // The play bar needs a played usage as well as a playable kind: a notation extract under
        // NotationPlay gets it, the same one under NotationShow does not, although its score is
        // loaded below.
        const bool playedUsage = usage == U::DrillAudio || usage == U::NotationPlay || usage == U::DrillMidi;
        ui->playControls->setVisible(playedUsage &&
                                     (contentType == cmtAudio || contentType == cmtNotation || contentType == cmtMidi));
        ui->btnSelectParts->setVisible(contentType == cmtNotation);
        // A link flagged as deleted counts as none, so the frame falls back to the unselected
        // state.
        extract = questionExtract && !questionExtract->deletedFlag()
                      ? TContentFileData::instance()->findExtract(questionExtract->extractNum)
                      : QSharedPointer<TContentExtract>();
        if (!extract || contentType == cmtUnknown) {
            ui->btnSelect->setEnabled(editable);
            ui->btnSelect->setText(tr("&Select"));
            ui->btnSelect->setVisible(showSelection && contentType != cmtUnknown);
            ui->nonSelectButtonGroup->hide();
            if (contentType == cmtUnknown)
                description.clear();
        } else {
            ui->btnSelect->setEnabled(editable);
            ui->btnSelect->setText(tr("&Change"));
            ui->btnSelect->setVisible(showSelection);
            ui->nonSelectButtonGroup->show();
            ui->btnSelectParts->setText(editable ? tr("&Modify Selections") : tr("&View Selections"));
            const QSharedPointer<TContentFile> file = extract->contentFile();
            description = file ? file->extractCaption(extract) : extract->rangeText(contentType);
            if (isAudioOrMidiUsage(usage)) {
                ui->playControls->setExtract(extract);
            } else if (isImageOrVideoUsage(usage)) {
                // Shown through the preview.
            } else if (isShownNotationUsage(usage)) {
                if (session)
                    notation->jazzSymbolMap = *session->chordSymbolTexts();
                notation->chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;
                QWidget *progressParent = isVisible() ? static_cast<QWidget *>(this) : parentWidget();
                TLongRunningTask task(true, progressParent, tr("Fetching media"), true, 100);
                QMetaObject::Connection progress;
                // Without a global store, progress stays an empty connection, which the disconnect
                // below accepts and ignores.
                if (TContentFileStore *store = TContentFileStore::global())
                    progress = connect(store, &TContentFileStore::transferProgress, &task,
                                       &TLongRunningTask::setProgressPercent);
                loadError = TGenericDrillInfo::loadNotation(extract, *notation, questionExtract, question, 0, false);
                disconnect(progress);
                if (loadError.isEmpty())
                    ui->playControls->setNotation(notation);
            } else {
                description = tr("Unknown file content.");
            }
        }
    }
    if (!loadError.isEmpty()) {
        qCDebug(lcContentExtractedWidget) << "refresh: load error" << loadError;
        description = tr("There was an issue loading an extract;  the content may not appear or sound correctly.") +
                      QLatin1Char('\n') + loadError;
    }
    if (!description.isEmpty() && showSelection)
        ui->extractDetails->setText(description);
    else
        ui->extractDetails->clear();

    const bool pianoEnabled = ui->btnSelect->isEnabled() && usage == U::NotationPlay;
    ui->playPianoInstead->setEnabled(pianoEnabled);
    {
        // Signals are blocked so that showing the stored value does not run
        // on_playPianoInstead_toggled like a click. That slot also sets the score's
        // defaultInstruments, hence the assignment after this block.
        const QSignalBlocker blocker(ui->playPianoInstead);
        ui->playPianoInstead->setChecked(question && question->playPianoInstead);
    }
    if (pianoEnabled)
        notation->defaultInstruments = ui->playPianoInstead->isChecked();
}

void TContentExtractedWidget::on_playPianoInstead_toggled(bool checked)
{
    // The switch is enabled only under NotationPlay, so other usages cannot write the flag. The
    // question is marked modified only when the value differs.
    if (!ui->playPianoInstead->isEnabled() || !question)
        return;
    notation->defaultInstruments = checked;
    if (question->playPianoInstead != checked) {
        question->playPianoInstead = checked;
        question->setModified();
    }
}

void TContentExtractedWidget::on_btnPreview_clicked()
{
    TAudioSystem::instance()->stopAll();
    if (!extract)
        return;
    if (contentType == cmtImage) {
        auto *editor = new TContentImageEditor(questionExtract, extract, question && question->isEditable(), this);
        editor->exec();
        editor->deleteLater();
    } else if (contentType == cmtVideo) {
        auto *preview = new TContentVideoPreview(extract, this);
        preview->exec();
        preview->deleteLater();
    }
}

// Only a NotationCorrect extract of an UpdateNotation question gets search words, taken from the
// question's NotationUpdate extract. A time signature named 3/4 with 8 bars gives "3/4, 8 bars";
// without bars the name stands alone, and without a name only "8 bars" is left.
QString TContentExtractedWidget::requirementText() const
{
    if (!question || usage != U::NotationCorrect || question->questionType != TDrill::Question::UpdateNotation)
        return {};
    const QSharedPointer<TContentExtract> update = question->extract(U::NotationUpdate);
    if (!update)
        return {};
    QString text = TTimeSigData::timeSigName(update->startTimeSig);
    const int bars = update->barCount();
    if (bars > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += tr("%1 bars").arg(bars);
    }
    return text;
}

void TContentExtractedWidget::on_btnSelect_clicked()
{
    TAudioSystem::instance()->stopAll();
    if (!question || !question->isEditable())
        return;
    if (usage == U::NotationBlank) {
        IMessageRoutines::warningBox(window(), tr("Notation Settings"), blankNotationError);
        return;
    }
    const TQuestionExtractPtr before = findLink();
    // The number is copied out now because the form may change the same link object in place, and
    // the later comparison would then set the new number against itself.
    const int previousExtract = before && !before->deletedFlag() ? before->extractNum : 0;

    bool hasItems = false;
    // The form sets hasItems in its constructor, from the search with the starting words, so it
    // must be built even when there turns out to be nothing to show.
    auto *form = new TExtractSelectForm(session, question, usage, requirementText(), hasItems, choiceNum, choiceList,
                                        this);
    if (hasItems)
        form->exec();
    else
        IMessageRoutines::warningBox(window(), tr("Select Extract"),
                                     tr("There are no items of the required type to choose from."));
    form->deleteLater();

    const TQuestionExtractPtr after = findLink();
    const int newExtract = after && !after->deletedFlag() ? after->extractNum : 0;
    // An unchanged selection announces nothing.
    if (before && newExtract == previousExtract)
        return;
    refresh();
    // A new notation extract leads on to the parts dialog and a picture to its editor;
    // extractSelected is left to that later step, so it is sent once per choice. The timer lets
    // this slot return before the next dialog opens, and drops the call if the widget is gone by
    // then.
    if (!ui->btnSelectParts->isHidden() && newExtract > 0) {
        selectionHadOptions = questionExtract && !questionExtract->optionsText.isEmpty();
        QTimer::singleShot(10, this, &TContentExtractedWidget::on_btnSelectParts_clicked);
    } else if (!ui->btnPreview->isHidden() && contentType == cmtImage && newExtract > 0) {
        QTimer::singleShot(10, this, [this] {
            on_btnPreview_clicked();
            emit extractSelected();
        });
    } else {
        emit extractSelected();
    }
}

void TContentExtractedWidget::on_btnSelectParts_clicked()
{
    TAudioSystem::instance()->stopAll();
    emit aboutToChangeSelections();
    // The flag set after a new choice holds for one opening of the dialog; a later click on the
    // button itself starts with false.
    const bool partsFromScore = selectionHadOptions;
    selectionHadOptions = false;
    auto *dialog = new TQuestionExtractOptions(this);
    dialog->showQuestionExtract(session, question, questionExtract, extract, applyOptionDefaults, partsFromScore);
    dialog->exec();
    // This runs however the dialog was closed, as the return value of exec is not looked at. The
    // refresh comes before the signal, so receivers of extractSelected find the score and
    // description already renewed.
    dialog->SelectionModelGet();
    dialog->deleteLater();
    refresh();
    emit extractSelected();
}
