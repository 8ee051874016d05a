/*
 * Edits the notation-update options of a library question in a modal dialog, working on a copy
 * parsed from the link's options text. The constructor ends in showOptions, which fills the copy,
 * works out which palette buttons to offer and sets up the text group. While the dialog runs,
 * selectionChanged only switches that group on or off. Closing goes through closeEvent to
 * storeOptions, which reads the widgets back and sets mStored, the value editQuestion returns.
 */
#include "forms/admin/question_palette/notation_update_options.h"

#include "ui_notation_update_options.h"

#include "application/settings/program_settings.h"
#include "topics/drill/drill_question.h"
#include "widget/help/help_system.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>

Q_LOGGING_CATEGORY(lcNotationUpdateOptions, "kd.admin.notation_update_options")

namespace {

// With CustomizeWindowHint Qt drops its default title-bar controls, so only the title and the
// close button named here are requested.
const Qt::WindowFlags NotationPaletteDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

// Every button from bit 0 to bit 30 but the zoom (bit 7), which the dialog never offers.
constexpr quint64 PaletteOfferedAtMost = 0x7FFFFFFFULL & ~quint64(TNotePaletteFlags::Zoom);
// Taken out of the offer for every question type but Creative, see showOptions.
constexpr quint64 PaletteCreativeOnly = TNotePaletteFlags::SlurAbove | TNotePaletteFlags::SlurBelow | TNotePaletteFlags::Text;

} // namespace

// The question must not be null: showOptions dereferences it, and needs the widgets from setupUi
// and the palette mode to be in place, so it runs last.
TFormNotationUpdateOptions::TFormNotationUpdateOptions(const TContentQuestionPtr &question, QWidget *parent)
    : TKoldarForm(parent, NotationPaletteDialogFlags)
    , ui(std::make_unique<Ui::FormNotationUpdateOptions>())
    , mQuestion(question)
{
    ui->setupUi(this);
    setModal(true);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    ui->notePalette->setMode(TfrmNotePalette::V5Horizontal);
    ui->textAutoAdd->hide();
    ui->textAboveBorder->hide();
    ui->textBelowBorder->hide();
    connect(ui->notePalette, &TfrmNotePalette::selectionChanged, this, &TFormNotationUpdateOptions::selectionChanged);
    showOptions();
}

TFormNotationUpdateOptions::~TFormNotationUpdateOptions() = default;

bool TFormNotationUpdateOptions::editQuestion(const TContentQuestionPtr &question, QWidget *parent)
{
    // Checked before construction because the constructor itself does not test the question.
    if (!question || !question->questionExtract(TQuestionExtract::NotationUpdate))
        return false;
    auto *dialog = new TFormNotationUpdateOptions(question, parent);
    dialog->exec();
    const bool stored = dialog->stored();
    dialog->deleteLater();
    return stored;
}

bool TFormNotationUpdateOptions::isCreative() const
{
    return mQuestion->questionType == TDrill::Question::Creative;
}

// The order matters: the link gives the options, the resolved selections action and the question
// type then narrow the offer, and the palette and text group are set from the result.
void TFormNotationUpdateOptions::showOptions()
{
    mLink = mQuestion->questionExtract(TQuestionExtract::NotationUpdate);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Notation Palette"));
    const bool editable = mQuestion->isEditable();

    mOptions = TNotationContentOptions();
    if (mLink) {
        const QString unread = mOptions.fromString(mLink->optionsText);
        if (!unread.isEmpty())
            qCWarning(lcNotationUpdateOptions) << "showOptions: unread token" << unread;
    }
    // SelectionsUseQuestion defers to the question, so its own edit mode is taken over. The cast
    // relies on editModeDurations using the same numbers as SelectionsAction.
    if (mOptions.selectionsAction == TNotationContentOptions::SelectionsUseQuestion)
        mOptions.selectionsAction = static_cast<TNotationContentOptions::SelectionsAction>(mQuestion->editModeDurations);

    // Starts from the widest offer; the steps below only take buttons away.
    mOffered = TNotePaletteFlags(PaletteOfferedAtMost);
    // Under the two static actions clearEntry narrows the offer, and keepsVoiceButtons decides
    // about the voice buttons from the allowed voices and whether this is a highlighting question.
    if (mOptions.selectionsAction == TNotationContentOptions::SelectionsRhythmStatic
        || mOptions.selectionsAction == TNotationContentOptions::SelectionsNotesStatic) {
        mOffered.clearEntry(mOptions.keepsVoiceButtons(
            mQuestion->editAllowedVoices, mQuestion->questionType == TDrill::Question::HighlightNotation));
    }
    if (!isCreative())
        mOffered.set(PaletteCreativeOnly, false);

    ui->notePalette->setMultiSelect(mOffered, mOptions.palette, editable);
    ui->labelReadOnly->setVisible(!editable);

    if (isCreative() && mOffered.test(TNotePaletteFlags::Text)) {
        ui->groupText->show();
        // A question without creative options yet shows what a new record starts with.
        const TNotationCreativeOptions shown = mOptions.creative ? *mOptions.creative : TNotationCreativeOptions();
        // Without creative options the group starts enabled even when the Text button is
        // unchecked; once they exist it follows that button. A read-only question keeps it
        // disabled in both cases.
        ui->groupText->setEnabled(editable && (!mOptions.creative || mOptions.palette.test(TNotePaletteFlags::Text)));
        ui->textAboveStaff->setChecked(shown.textAboveAllowed);
        ui->textBelowStaff->setChecked(shown.textBelowAllowed);
        ui->allowTextAlignment->setChecked(shown.textAlignmentAllowed);
    } else {
        ui->groupText->hide();
    }
    qCDebug(lcNotationUpdateOptions) << "showOptions: editable" << editable << "action" << mOptions.selectionsAction
                                     << "offered" << Qt::hex << mOffered.mask;
}

void TFormNotationUpdateOptions::selectionChanged(int voice, int notePressed, int dots, bool restPressed,
                                                  int accPressed, int tupletLeft, int tupletRight, bool tied,
                                                  int phrasePressed, bool eraserPressed, bool textPressed)
{
    Q_UNUSED(voice)
    Q_UNUSED(notePressed)
    Q_UNUSED(dots)
    Q_UNUSED(restPressed)
    Q_UNUSED(accPressed)
    Q_UNUSED(tupletLeft)
    Q_UNUSED(tupletRight)
    Q_UNUSED(tied)
    Q_UNUSED(phrasePressed)
    Q_UNUSED(eraserPressed)
    qCDebug(lcNotationUpdateOptions) << "selectionChanged: text" << textPressed;
    // The same editable and creative conditions as in showOptions, so a palette click cannot
    // enable the boxes of a read-only question.
    if (mQuestion->isEditable() && isCreative())
        ui->groupText->setEnabled(textPressed);
}

void TFormNotationUpdateOptions::storeOptions()
{
    if (!mQuestion->isEditable() || !mLink)
        return;
    mOptions.palette = ui->notePalette->checkedButtons();
    // isHidden reports whether the group itself was hidden by showOptions, whereas isVisible would
    // also depend on the dialog being on screen.
    if (isCreative() && !ui->groupText->isHidden()) {
        // Creative options are held by shared pointer, so a fresh object is filled instead of the
        // existing one; another holder of the old object keeps its values.
        if (!mOptions.creative)
            mOptions.creative = QSharedPointer<TNotationCreativeOptions>::create();
        else
            mOptions.creative = QSharedPointer<TNotationCreativeOptions>::create(*mOptions.creative);
        mOptions.creative->textAboveAllowed = ui->textAboveStaff->isChecked();
        mOptions.creative->textBelowAllowed = ui->textBelowStaff->isChecked();
        mOptions.creative->textAlignmentAllowed = ui->allowTextAlignment->isChecked();
    }
    const QString text = mOptions.toString();
    // Comparing the serialized texts leaves the link unmodified, and mStored false, when closing
    // changes nothing in them.
    if (text != mLink->optionsText) {
        qCDebug(lcNotationUpdateOptions) << "storeOptions:" << text;
        mLink->optionsText = text;
        mLink->setModified();
        mStored = true;
    }
}

void TFormNotationUpdateOptions::closeEvent(QCloseEvent *event)
{
    storeOptions();
    event->accept();
    TKoldarForm::closeEvent(event);
}

void TFormNotationUpdateOptions::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated retranslateUi can set the form's own title, so the blank one is put back; the
    // visible caption is a label.
    setWindowTitle(QStringLiteral(" "));
}

void TFormNotationUpdateOptions::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/library_notation_palette.html"), QString());
}
