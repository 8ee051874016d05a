#include "application/session/xml_import_dialog.h"

#include "application/session/app_session.h"
#include "application/session/xml_import_dialog_group.h"
#include "application/xml_import_export/xml_analyse.h"
#include "application/xml_import_export/xml_import.h"
#include "core/record_numbers.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include "ui_xml_import_dialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLocale>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QStyle>

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString seconds(qint64 msecs)
{
    return QString::number(double(msecs) / 1000.0, 'f', 3);
}

void restyle(QWidget *widget, const char *style)
{
    widget->setProperty("style", QString::fromLatin1(style));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

TXmlImportDialog::TXmlImportDialog(TAppSession *session, int kind, const QString &fileName, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::XmlImportDialog>())
    , mSession(session)
    , mKind(kind)
    , mFileName(fileName)
{
    ui->setupUi(this);
    mAnalyser = new TXmlAnalyse(session->database(), session->dbVersion(), session->contentVersion(), this);
    setWindowTitle(QStringLiteral(" "));
    const double scale = dpiScaleForWidget(this);
    setMinimumWidth(int(700 * scale));
    ui->progressLog->setMinimumHeight(int(200 * scale));

    const QList<QPair<TXmlImportDialogGroup *, int>> kinds{
        {ui->courseGroup, TXmlImportExport::Course},         {ui->testGroup, TXmlImportExport::Test},
        {ui->syllabusGroup, TXmlImportExport::Syllabus},     {ui->questionGroup, TXmlImportExport::LibraryQuestion},
        {ui->mediaGroup, TXmlImportExport::LibraryFile},     {ui->otherGroup, TXmlImportExport::Other}};
    for (const auto &[group, groupKind] : kinds) {
        group->setKind(groupKind);
        group->hide();
        mGroups.append(group);
    }
    ui->labelFileName->setText(QDir::toNativeSeparators(fileName));
    ui->labelFileType->clear();
    ui->labelFileVersion->clear();
    ui->labelError->clear();
    ui->progressMessage->clear();
    ui->progressLog->clear();
    ui->progressBar->hide();
    ui->btnImport->hide();
    ui->tabWidget->setCurrentWidget(ui->tabImport);
    connectSignals(mAnalyser);
    QTimer::singleShot(20, this, &TXmlImportDialog::analyse);
}

TXmlImportDialog::~TXmlImportDialog() = default;

void TXmlImportDialog::connectSignals(QObject *source)
{
    auto *base = qobject_cast<TXmlImportBase *>(source);
    connect(base, &TXmlImportBase::addLog, this, &TXmlImportDialog::addLog);
    connect(base, &TXmlImportBase::message, this, &TXmlImportDialog::message);
    connect(base, &TXmlImportBase::progressHide, this, &TXmlImportDialog::progressHide);
    connect(base, &TXmlImportBase::progressValue, this, &TXmlImportDialog::progressValue);
    connect(base, &TXmlImportBase::progressShow, this, &TXmlImportDialog::progressShow);
}

void TXmlImportDialog::setBusy(bool busy)
{
    ui->btnImport->setEnabled(!busy);
    ui->btnClose->setEnabled(!busy);
    for (TXmlImportDialogGroup *group : std::as_const(mGroups))
        group->setEnabled(!busy);
}

void TXmlImportDialog::finishWith(const QString &closeText)
{
    ui->btnClose->setEnabled(true);
    ui->btnClose->setText(closeText);
    restyle(ui->btnClose, "btnBlankDark");
    ui->btnClose->setFocus();
}

void TXmlImportDialog::analyse()
{
    setBusy(true);
    addLog(tr("Analysis started"));
    QElapsedTimer elapsed;
    elapsed.start();
    const QString loadError = mAnalyser->loadFile(mFileName);
    if (!loadError.isEmpty()) {
        mFailure.setError(loadError, TErrorTypeNS::etGeneralError);
        errorTitled(tr("Import error loading file"), loadError);
        close();
        return;
    }
    mAnalyser->analyse(TXmlImportExport::Type(mKind));
    const qint64 msecs = elapsed.elapsed();
    ui->windowCaption->setText(tr("Import %1").arg(TXmlImportBase::typeTitle(mKind)));
    const QDomElement root = mAnalyser->document().documentElement();
    ui->labelFileType->setText(TXmlImportBase::groupTitle(root.nodeName()));
    ui->labelFileVersion->setText(QStringLiteral("%1 - %2").arg(mAnalyser->fileDbVersion()).arg(mAnalyser->fileContentVersion()));
    ui->progressMessage->clear();
    addLog(tr("Analysis complete %1 seconds").arg(seconds(msecs)));
    addLog(ui->labelFileType->text());
    addLog(ui->labelFileVersion->text());
    if (!mAnalyser->reason().isEmpty())
        addLog(tr("Cannot import reason: ") + mAnalyser->reason());
    if (!mAnalyser->result().isOk()) {
        mFailure = mAnalyser->result();
        errorResult(tr("Error analysing import file"), mAnalyser->result());
        close();
        return;
    }
    ui->btnClose->setEnabled(true);
    for (TXmlImportDialogGroup *group : std::as_const(mGroups)) {
        if (mAnalyser->groups().value(group->kind()).items.isEmpty())
            group->hide();
        else
            addLog(fillGroup(*mAnalyser, group));
    }
    widenToGroups();
    if (!mAnalyser->reason().isEmpty()) {
        mFailure.setError(mAnalyser->reason(), TErrorTypeNS::etGeneralError);
        ui->labelError->setText(mAnalyser->reason());
        finishWith(tr("OK"));
        ui->btnImport->hide();
        return;
    }
    ui->labelError->setText(QStringLiteral(" "));
    ui->btnImport->setEnabled(true);
    ui->btnImport->show();
    ui->btnImport->setFocus();
    ui->btnClose->setText(tr("Cancel"));
}

QString TXmlImportDialog::fillGroup(TXmlAnalyse &analyser, TXmlImportDialogGroup *group)
{
    const QList<TXmlAnalyse::Item> &items = analyser.groups().value(group->kind()).items;
    group->setTitle(TXmlImportBase::typeTitle(group->kind()));
    group->setRecordCount(int(items.size()));
    bool anyFound = false;
    bool skip = false;
    bool addCopy = false;
    bool replace = false;
    // What the file brings along with the record imported, and the school holds already,
    // is the school's unless a copy is asked for.
    bool useExisting = group->kind() != analyser.expectedType();
    bool anyHeld = false;
    for (int i = 0; i < items.size(); ++i) {
        const TXmlAnalyse::Item &item = items.at(items.size() - 1 - i);
        QString action;
        if (!item.status.isEmpty())
            action = item.status;
        else if (isBuiltInNum(item.id))
            action = QCoreApplication::translate("TXmlImportDialogGroup", "Supplied - skipped");
        else if (item.existingNum == 0)
            action = QCoreApplication::translate("TXmlImportDialogGroup", "Add");
        else if (item.canReplace || item.canSkip) {
            action = QCoreApplication::translate("TXmlImportDialogGroup", "Select action");
            anyFound = true;
        } else if (item.canAddCopy)
            action = QCoreApplication::translate("TXmlImportDialogGroup", "Add copy");
        else
            action = QCoreApplication::translate("TXmlImportDialogGroup", "Found");
        group->setRow(i, item.id, analyser.tableDisplayName(item.table), item.name, action);
        skip = skip || item.canSkip;
        addCopy = addCopy || item.canAddCopy;
        replace = replace || item.canReplace;
        if (item.existingNum > 0 && !isBuiltInNum(item.id)) {
            useExisting = useExisting && item.heldWhole;
            anyHeld = anyHeld || item.heldWhole;
        }
    }
    group->setActions(anyFound, skip, addCopy, replace, useExisting && anyHeld);
    group->fitColumns();
    group->setEnabled(true);
    group->show();
    return QStringLiteral("%1 %2 rows, anyFound %3, skip %4, addCopy %5, replace %6")
        .arg(group->title())
        .arg(items.size())
        .arg(yesNo(anyFound), yesNo(skip), yesNo(addCopy), yesNo(replace));
}

void TXmlImportDialog::widenToGroups()
{
    // As wide as the groups' tables need, within the screen; beyond it the groups scroll.
    const int missing = ui->scrollAreaWidgetContents->minimumSizeHint().width() - ui->scrollArea->viewport()->width();
    if (missing <= 0)
        return;
    const int available = screen() ? screen()->availableGeometry().width() : width() + missing;
    resize(qMin(width() + missing, available), height());
}

void TXmlImportDialog::on_btnImport_clicked()
{
    setBusy(true);
    QCoreApplication::processEvents();
    TXmlImportOptions options;
    for (const TXmlImportDialogGroup *group : std::as_const(mGroups)) {
        options.actions[group->kind()] = group->action();
        options.appendTimestamp[group->kind()] = group->appendTimestamp();
        if (group->kind() == TXmlImportExport::LibraryFile)
            options.fileTags = group->customTags();
        else if (group->kind() == TXmlImportExport::LibraryQuestion)
            options.questionTags = group->customTags();
    }
    options.type = mAnalyser->expectedType();
    auto *importer = new TXmlImport(*mAnalyser);
    connectSignals(importer);
    QElapsedTimer elapsed;
    elapsed.start();
    const bool imported = importer->importDocument(options);
    mImportedKey = importer->importedNum();
    addLog(tr("Import took %1 seconds").arg(seconds(elapsed.elapsed())));
    ui->progressMessage->clear();
    ui->progressBar->hide();
    QCoreApplication::processEvents();
    for (auto count = importer->insertCounts().cbegin(); count != importer->insertCounts().cend(); ++count) {
        if (count->inserted > 0)
            addLog(QStringLiteral("%1 %2 records inserted").arg(count.key()).arg(count->inserted));
    }
    if (imported) {
        mFailure.clear();
        // The line is red for failures; a success is told in the usual colour.
        ui->labelError->setStyleSheet(QStringLiteral("font-weight: bold;"));
        ui->labelError->setText(tr("Import finished successfully"));
    } else {
        mFailure = importer->result();
        ui->labelError->setText(tr("Import error") + QLatin1Char(' ') + importer->result().fullMessage());
    }
    addLog(ui->labelError->text());
    importer->disconnect(this);
    importer->deleteLater();
    ui->progressMessage->hide();
    ui->btnImport->hide();
    finishWith(tr("OK"));
}

void TXmlImportDialog::addLog(const QString &text)
{
    ui->progressLog->appendPlainText(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat)
                                     + QLatin1Char(' ') + text);
    QCoreApplication::processEvents();
}

void TXmlImportDialog::copyLogToClipboard()
{
    QGuiApplication::clipboard()->setText(ui->progressLog->toPlainText());
}

void TXmlImportDialog::message(const QString &text)
{
    ui->progressMessage->setText(text);
    addLog(text);
}

void TXmlImportDialog::progressHide()
{
    ui->progressBar->hide();
    QCoreApplication::processEvents();
}

void TXmlImportDialog::progressValue(int value, int maximum)
{
    ui->progressBar->setRange(0, maximum);
    ui->progressBar->setValue(value);
    QCoreApplication::processEvents();
}

void TXmlImportDialog::progressShow()
{
    ui->progressBar->show();
    QCoreApplication::processEvents();
}

void TXmlImportDialog::on_btnClose_clicked()
{
    close();
}

void TXmlImportDialog::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("admin/xml_import.html"), QString());
}

void TXmlImportDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A modal run ends with the window.
    done(QDialog::Rejected);
}

void TXmlImportDialog::retranslateUi()
{
    ui->retranslateUi(this);
    for (TXmlImportDialogGroup *group : std::as_const(mGroups))
        group->retranslate();
}
