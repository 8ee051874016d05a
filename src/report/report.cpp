/*
 * Takes a report from loaded definition to finished output. run makes and opens the data sources,
 * has TReportPaginator build the whole list of pages in memory, and then hands them one at a time
 * to mOutput; runToPdf and runToPrinter wrap it with a temporary output. Errors and cancellation
 * end in fail, and mCancelled is looked at after each signal, so a slot can stop the run by
 * calling cancel.
 */
#include "report/report.h"

#include "report/report_definition_reader.h"
#include "report/report_evaluator.h"
#include "report/report_log_p.h"
#include "report/report_model_data_source.h"
#include "report/report_output.h"
#include "report/report_paginator_p.h"
#include "report/report_pdf_output.h"
#include "report/report_printer_output.h"
#include "report/report_sql_data_source.h"

#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>


TReport::TReport(QObject *parent)
    : QObject(parent)
{
}

TReport::~TReport() = default;

// Just raises a flag that a running report looks at between steps. run lowers it at its start, so
// a cancel that comes before run has no effect.
void TReport::cancel()
{
    mCancelled = true;
}

void TReport::customizeDefinition(TReportDef &definition)
{
    Q_UNUSED(definition)
}

// Returns false so that callers can fail and return in one statement. An empty text marks a
// cancelled run and is not logged.
bool TReport::fail(const QString &text)
{
    mError = true;
    mErrorText = text;
    if (!text.isEmpty())
        qCWarning(lcReport).noquote() << "TReport:" << text;
    return false;
}

bool TReport::loadFromXml(const QString &xml)
{
    mError = false;
    mErrorText.clear();
    auto definition = std::make_unique<TReportDef>();
    QString error;
    // A failed load also drops the definition loaded before, so a later run reports a missing
    // definition instead of printing the old one.
    if (!TReportDefinitionReader::read(xml, *definition, error)) {
        mDefinition.reset();
        return fail(error);
    }
    mDefinition = std::move(definition);
    return true;
}

bool TReport::makeDataSources()
{
    mDefinition->dataSources.clear();
    for (const TReportDataSourceSettings &settings : std::as_const(mDefinition->dataSourceSettings)) {
        // The sources are children of the report; the definition's map only points to them. A
        // model source gets the model registered under its id by setItemModel, which must
        // therefore be called before run.
        TReportDataSource *source = nullptr;
        if (settings.type == QLatin1String("model"))
            source = new TReportModelDataSource(mModels.value(settings.id), this);
        else
            source = new TReportSqlDataSource(this);
        source->setSettings(settings);
        mDefinition->dataSources.insert(settings.id, source);
    }
    return true;
}

bool TReport::run()
{
    mError = false;
    mErrorText.clear();
    mCancelled = false;
    if (!mDefinition)
        return fail(tr("No report definition is loaded."));
    if (!mOutput)
        return fail(tr("The report has no output."));
    // The QPointer is null both when no evaluator was set and when the one set has been deleted.
    // The fallback is made once and kept for later runs.
    if (!mEvaluator) {
        if (!mOwnEvaluator)
            mOwnEvaluator = new TReportEvaluator(this);
        mEvaluator = mOwnEvaluator;
    }
    makeDataSources();
    customizeDefinition(*mDefinition);

    // The map is sorted by id, so sources open in that order and not in the definition's: "a"
    // opens before "b" even if written second. Those with the role "child" are passed over.
    for (auto it = mDefinition->dataSources.cbegin(); it != mDefinition->dataSources.cend(); ++it) {
        TReportDataSource *source = it.value();
        if (!source || source->settings().openRole != QLatin1String("begin"))
            continue;
        Q_EMIT dataSourceOpen(it.key());
        if (mCancelled)
            return fail(QString());
        if (!source->open())
            return fail(tr("The data source \"%1\" could not be opened: %2").arg(it.key(), source->errorText()));
    }

    TReportPaginator paginator(*mDefinition, *mEvaluator);
    paginator.setLanguage(mLanguage);
    paginator.setParameters(mParameters);
    paginator.setCancelled([this] { return mCancelled; });
    paginator.setPageStarted([this](int page) {
        Q_EMIT pageProgress(page);
        return !mCancelled;
    });
    QList<TReportPage> pages;
    QString error;
    const TReportPaginator::Outcome outcome = paginator.run(pages, error);
    if (outcome != TReportPaginator::Done)
        return fail(outcome == TReportPaginator::Cancelled ? QString() : error);

    // Output begins after the layout: the page count is known by now, and a failed or cancelled
    // layout has not touched the output.
    if (!mOutput->begin(error))
        return fail(error);
    const QString pageCount = QString::number(pages.size());
    for (TReportPage &page : pages) {
        Q_EMIT pageProgress(page.number);
        // A slot of pageProgress may also have deleted the output, which the QPointer then shows
        // as null.
        if (mCancelled || !mOutput) {
            if (mOutput)
                mOutput->abort();
            return fail(QString());
        }
        for (TReportBandInstance &band : page.bands) {
            for (TReportElement &element : band.elements) {
                // arg replaces the place marker in the text: with 12 pages "%1" becomes "12".
                if (element.pageCountPending) {
                    element.text = element.text.arg(pageCount);
                    element.pageCountPending = false;
                }
            }
        }
        if (!mOutput->addPage(page, error)) {
            mOutput->abort();
            return fail(error);
        }
    }
    if (!mOutput->finish(error))
        return fail(error);
    return true;
}

bool TReport::runToPdf(const QString &fileName)
{
    TReportPdfOutput output(fileName);
    // The new output lives on this stack frame, so mOutput must go back to the earlier one before
    // returning.
    TReportOutput *previous = mOutput;
    mOutput = &output;
    const bool ok = run();
    mOutput = previous;
    return ok;
}

bool TReport::runToPrinter(int copies, bool showDialog, QWidget *parent, const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull())
            return fail(tr("The printer \"%1\" is not known.").arg(printerName));
        printer.setPrinterName(printerName);
    }
    printer.setCopyCount(copies);
    if (showDialog && !TReportPrinterOutput::execPrintDialog(printer, parent)) {
        // Leaves the error flag down, unlike a run cancelled midway, so callers can tell the two
        // apart.
        mError = false;
        mErrorText.clear();
        return false;
    }
    TReportPrinterOutput output(&printer);
    TReportOutput *previous = mOutput;
    mOutput = &output;
    const bool ok = run();
    mOutput = previous;
    return ok;
}

void TReport::setItemModel(const QString &dataSourceId, QAbstractItemModel *model)
{
    mModels.insert(dataSourceId, model);
}
