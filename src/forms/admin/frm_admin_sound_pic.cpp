#include "forms/admin/frm_admin_sound_pic.h"

TfrmAdminSoundPic::TfrmAdminSoundPic()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmAdminSoundPic"));
    setWindowTitle(tr("Sound and Picture Settings"));
}

TfrmAdminSoundPic::~TfrmAdminSoundPic() = default;
