#include "forms/admin/frm_admin_sound_pic.h"

TfrmAdminSoundPic::TfrmAdminSoundPic()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmAdminSoundPic"));
}

TfrmAdminSoundPic::~TfrmAdminSoundPic() = default;
