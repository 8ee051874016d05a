#include "forms/admin/content_files/admin_content_file_page.h"

void TAdminContentFilePage::on_actionNewNotation_triggered()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_actionEditNotation_triggered()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::notationEditor_accepted()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_btnCopy_clicked()
{
    // stub: filled by the owner
}
