#include "forms/admin/content_files/admin_content_file_page.h"

#include "content/files/content_file.h"

#include <QtCore/QBuffer>
#include <QtCore/QIODevice>

void TAdminContentFilePage::on_actionImportFiles_triggered()
{
    // stub: filled by the owner
}

bool TAdminContentFilePage::checkBlobSize(qint64 size, TTaskResult &taskResult, bool &warned)
{
    // stub: filled by the owner
    Q_UNUSED(size)
    Q_UNUSED(taskResult)
    Q_UNUSED(warned)
    return false;
}

bool TAdminContentFilePage::checkSvgFonts(const QString &filename, QSharedPointer<QIODevice> content,
                                          TTaskResult &taskResult, bool &warned)
{
    // stub: filled by the owner
    Q_UNUSED(filename)
    Q_UNUSED(content)
    Q_UNUSED(taskResult)
    Q_UNUSED(warned)
    return false;
}

bool TAdminContentFilePage::confirmUploadPermissions(bool plural, TTaskResult &taskResult)
{
    // stub: filled by the owner
    Q_UNUSED(plural)
    Q_UNUSED(taskResult)
    return false;
}

bool TAdminContentFilePage::prepareFileContent(TTaskResult &taskResult, QSharedPointer<TContentFile> file,
                                               QSharedPointer<QIODevice> &content, const QString &path)
{
    // stub: filled by the owner
    Q_UNUSED(taskResult)
    Q_UNUSED(file)
    Q_UNUSED(content)
    Q_UNUSED(path)
    return false;
}

bool TAdminContentFilePage::convertFileContent(TTaskResult &taskResult, QSharedPointer<TContentFile> file,
                                               QIODevice &source, QBuffer &converted)
{
    // stub: filled by the owner
    Q_UNUSED(taskResult)
    Q_UNUSED(file)
    Q_UNUSED(source)
    Q_UNUSED(converted)
    return false;
}
