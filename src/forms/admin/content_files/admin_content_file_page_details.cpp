#include "forms/admin/content_files/admin_content_file_page.h"

#include "content/files/content_file.h"
#include "content/files/content_extract.h"

bool TAdminContentFilePage::saveFileDetails()
{
    // stub: filled by the owner
    return true;
}

void TAdminContentFilePage::editFileDetails(int fileNum)
{
    // stub: filled by the owner
    Q_UNUSED(fileNum)
}

void TAdminContentFilePage::editExtractDetails(QSharedPointer<TContentExtract> extract)
{
    // stub: filled by the owner
    Q_UNUSED(extract)
}

void TAdminContentFilePage::on_actionEditDetails_triggered()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_btnEdit_clicked()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_actionNewExtract_triggered()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_btnDelete_clicked()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_btnEyeImageProperties_clicked()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_btnPlayVideo_clicked()
{
    // stub: filled by the owner
}

void TAdminContentFilePage::on_actionExportTransfer_triggered()
{
    // stub: filled by the owner
}
