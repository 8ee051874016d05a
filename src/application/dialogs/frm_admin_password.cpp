/*
 * Closes the dialog as accepted only when the typed password passes a check chosen by a mode fixed
 * at construction. The trimmed entry is compared either with the built-in drill information
 * password or with the unscrambled administration password from the settings. A mismatch shows a
 * warning and leaves the dialog open for another try.
 */
#include "application/dialogs/frm_admin_password.h"

#include "ui_frm_admin_password.h"

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/text/scramble.h"
#include "widget/forms/form_properties.h"

TfrmAdminPassword::TfrmAdminPassword(bool drillInfoMode, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmAdminPassword>())
    , mDrillInfoMode(drillInfoMode)
{
    ui->setupUi(this);
    // Runs after setupUi() because it writes to Panel1; mDrillInfoMode, which selects the
    // instruction, is already set by then.
    retranslateUi();
    // Ok only checks the entry; Cancel and the close button reject.
    connectDialogButtons(this, ui->buttonBox);
}

TfrmAdminPassword::~TfrmAdminPassword() = default;

void TfrmAdminPassword::on_buttonBox_accepted()
{
    if (passwordMatches(ui->password->text().trimmed())) {
        accept();
        return;
    }
    warning(QCoreApplication::translate("frmAdminPassword", "The password was incorrect."));
}

bool TfrmAdminPassword::passwordMatches(const QString &entry) const
{
    if (mDrillInfoMode) {
        // An installation without the password keeps the drill information closed.
        const QString &expected = TProgramBuildSettings::builtIn().drillInfoPassword;
        return !expected.isEmpty() && entry == expected;
    }
    const QString stored = unscrambleHexText(TProgramSettings::instance()->mAdminPasswordEnc,
                                             TProgramBuildSettings::builtIn().connectionKey);
    // The caller has trimmed the entry and both sides are upper-cased, so " abc " typed matches a
    // stored "ABC".
    return entry.toUpper() == stored.trimmed().toUpper();
}

void TfrmAdminPassword::retranslateUi()
{
    ui->retranslateUi(this);
    // The drill information instruction stays after a language change too.
    if (mDrillInfoMode)
        ui->Panel1->setText(QCoreApplication::translate("frmAdminPassword", "Please enter the drill information password."));
}
