/*
 * Lets a teacher choose which phonetic buttons are hidden, passing the choice in and out as text.
 * editHiddenButtons is the core: it builds the palette, checks the buttons named in the text, runs
 * the dialog and reads the names back. editQuestion wraps it for a library question, taking the
 * text from the blank-notation options and writing it back only after a change.
 */
#include "forms/admin/question_palette/phonetic_palette_options.h"

#include "ui_phonetic_palette_options.h"

#include "application/settings/program_settings.h"
#include "content/library/question_extract.h"
#include "notation/options/notation_content_options.h"
#include "widget/drill/phonetic_palette.h"
#include "widget/help/help_system.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcPhoneticPaletteOptions, "kd.admin.phonetic_palette_options")

namespace {

const Qt::WindowFlags PhoneticDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

} // namespace

TPhoneticPaletteOptions::TPhoneticPaletteOptions(QWidget *parent)
    : TKoldarForm(parent, PhoneticDialogFlags)
    , ui(std::make_unique<Ui::PhoneticPaletteOptions>())
{
    ui->setupUi(this);
    setModal(true);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));
}

TPhoneticPaletteOptions::~TPhoneticPaletteOptions() = default;

TPhoneticPalette *TPhoneticPaletteOptions::palette() const
{
    return ui->phoneticPalette;
}

QString TPhoneticPaletteOptions::editHiddenButtons(const QString &hiddenButtons, bool editable, QWidget *parent)
{
    auto *dialog = new TPhoneticPaletteOptions(parent);
    // The buttons have to exist before applyHiddenButtons can check those named in the text.
    dialog->palette()->buildButtons(true);
    TPhoneticPalette::applyHiddenButtons(dialog->palette(), hiddenButtons, editable);
    dialog->ui->instructions->setVisible(editable);
    dialog->ui->labelReadOnly->setVisible(!editable);
    dialog->exec();
    const QString text = TPhoneticPalette::hiddenButtonsText(dialog->palette());
    dialog->deleteLater();
    qCDebug(lcPhoneticPaletteOptions) << "editHiddenButtons: editable" << editable << "hidden" << text;
    // A read-only run hands back the caller's own text, not the palette's rendering of it, which
    // might differ in order.
    return editable ? text : hiddenButtons;
}

bool TPhoneticPaletteOptions::editQuestion(const TContentQuestionPtr &question, QWidget *parent)
{
    if (!question)
        return false;
    const TQuestionExtractPtr link = question->questionExtract(TQuestionExtract::NotationBlank);
    // Without a link the options stay at their defaults, and the dialog starts from the default
    // hidden text.
    TNotationContentOptions options;
    if (link)
        options.fromString(link->optionsText);
    const bool editable = question->isEditable();
    const QString hidden = editHiddenButtons(options.phoneticButtonsHidden, editable, parent);
    if (!editable || hidden == options.phoneticButtonsHidden)
        return false;
    // Only this field changes; toString then writes the whole options object, so the other options
    // read from the link go back with it.
    options.phoneticButtonsHidden = hidden;
    if (link) {
        link->optionsText = options.toString();
        link->setModified();
    } else {
        question->setQuestionExtract(TQuestionExtract::NotationBlank, 0, options.toString());
    }
    // Needed in both branches, since the change lives in the link but the question must count as
    // modified too.
    question->setModified();
    return true;
}

void TPhoneticPaletteOptions::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

void TPhoneticPaletteOptions::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/library_phonetic_palette.html"), QString());
}
