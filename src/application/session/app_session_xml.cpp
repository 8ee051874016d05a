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
    }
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
