#include "forms/admin/content_files/admin_content_file_page.h"

void TAdminContentFilePage::on_actionImportWebVideo_triggered()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_actionReplaceWebVideo_triggered()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::importWebVideo(int fileNum, bool replace)
{
    // stub: filled by the owner
    Q_UNUSED(fileNum)
    Q_UNUSED(replace)
}
