#include "application/session/app_session.h"

#include "application/session/xml_import_dialog.h"
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import_export.h"
#include "widget/message/message_routines.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

namespace {

// How long the status line says where an export went.
constexpr int ExportedNoticeMsecs = 60000;

} // namespace

void TAppSession::exportXml(QWidget *parent, const IMessageRoutines *routines, int kind, int num,
                            const QString &name)
{
    TXmlExport exporter(mDatabase, mTopicManager, parent);
    if (kind < TXmlImportExport::Course || kind > TXmlImportExport::Test)
        return;
    exporter.exportRecord(kind, num, name);
    const TTaskResult &result = exporter.result();
    if (!result.isOk() && result.errorType() != TErrorTypeNS::etUserCancelled) {
        *mTaskResult = result;
        const QString title = QCoreApplication::translate("TXmlImportExport", "Export failed");
        if (routines)
            routines->errorResultTitled(title, result.message(), result);
        else
            IMessageRoutines::showErrorBox(parent, title, result.message(), result, false);
        return;
    }
    // The main window's status line says where the archive went, without a box to close.
    auto *window = parent ? qobject_cast<QMainWindow *>(parent->window()) : nullptr;
    if (window && result.isOk() && !exporter.writtenFile().isEmpty())
        window->statusBar()->showMessage(QCoreApplication::translate("TXmlImportExport", "\"%1\" was exported to %2")
                                             .arg(name, QDir::toNativeSeparators(exporter.writtenFile())),
                                         ExportedNoticeMsecs);
}

int TAppSession::importXml(QWidget *parent, int kind, const QString &fileName)
{
    mTaskResult->clear();
    QString path = fileName;
    if (path.isEmpty()) {
        const QString appName = TProgramSettings::instance()->appName();
        const QString title = QCoreApplication::translate("TXmlImportExport", "Import");
        const QString filter = QCoreApplication::translate("TXmlImportExport", "%1 (*.%2);;All files (*.*)")
                                   .arg(appName, appName.toLower());
        const QString start = lastFileDirectory();
        const int outcome = TScriptedAnswers::runDialog({QStringLiteral("QFileDialog"), title, start, filter}, [&]() {
            path = QFileDialog::getOpenFileName(parent, title, start, filter);
            return path.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
        });
        if (outcome != QDialog::Accepted || path.isEmpty())
            return 0;
    }
    setLastFileDirectory(QFileInfo(path).absolutePath());

    auto *dialog = new TXmlImportDialog(this, kind, path, parent);
    TScriptedAnswers::runDialog({QStringLiteral("TXmlImportDialog"), dialog->windowTitle(), path, QString()},
                                [dialog]() { return dialog->exec(); });
    const int imported = dialog->importedKey();
    *mTaskResult = dialog->failure();
    dialog->hide();
    dialog->deleteLater();
    return imported;
}
