// The drill forms sit below the administration forms; this area hands them the way to open
// the sound and picture settings when the application object is created. The form opens
// without a session: it then keeps its choices on this machine only.

#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/frm_admin_sound_pic.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QCoreApplication>

namespace {

void openSoundSettings(QWidget *parent)
{
    const Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
    auto *dialog = new TAdminFormKoldar(new TfrmAdminSoundPic(0, 0, nullptr, nullptr, Qt::Widget), parent, flags);
    dialog->exec();
    dialog->hide();
    dialog->deleteLater();
}

void installSoundSettingsOpener()
{
    TDrillForm::setSoundSettingsOpener(&openSoundSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installSoundSettingsOpener)
