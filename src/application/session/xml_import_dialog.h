#pragma once

#include "core/task_result.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

class TAppSession;
class TXmlAnalyse;
class TXmlImport;
class TXmlImportDialogGroup;

namespace Ui {
class XmlImportDialog;
}

// The import of one archive: it loads and analyses the file as soon as it shows, lists the
// records by kind with what the import would do, lets the user choose per kind what happens
// to records that already exist, runs the import once and keeps a time-stamped log of all
// of it. Run it modally; importedKey() then tells what was imported.
class TXmlImportDialog : public TKoldarForm
{
    Q_OBJECT

public:
    TXmlImportDialog(TAppSession *session, int kind, const QString &fileName, QWidget *parent);
    ~TXmlImportDialog() override;

    // The record of the requested kind the import wrote; 0 before or without one.
    int importedKey() const { return mImportedKey; }
    // Why nothing was imported: the failure of loading, analysis or import, or the reason
    // the file cannot be imported here; ok otherwise.
    const TTaskResult &failure() const { return mFailure; }
    // The groups in the order course, test, syllabus, library question, library file, other.
    const QList<TXmlImportDialogGroup *> &groups() const { return mGroups; }
    QString fillGroup(TXmlAnalyse &analyser, TXmlImportDialogGroup *group);

public Q_SLOTS:
    void on_btnClose_clicked();
    void on_btnHelp_clicked();
    void on_btnImport_clicked();
    void analyse();
    void addLog(const QString &text);
    void copyLogToClipboard();
    void message(const QString &text);
    void progressHide();
    void progressValue(int value, int maximum);
    void progressShow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void setBusy(bool busy);
    void finishWith(const QString &closeText);
    void widenToGroups();
    void connectSignals(QObject *source);

    std::unique_ptr<Ui::XmlImportDialog> ui;
    TAppSession *mSession = nullptr;
    int mKind = 0;
    QString mFileName;
    TXmlAnalyse *mAnalyser = nullptr;
    QList<TXmlImportDialogGroup *> mGroups;
    int mImportedKey = 0;
    TTaskResult mFailure;
};
