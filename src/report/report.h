#pragma once

#include "report/report_definition.h"
#include "report/report_evaluator.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <memory>

class QWidget;
class TReportOutput;

// One report: load a definition, give it an output and run it. A run makes the data
// sources the definition names, hands the definition to customizeDefinition, opens the
// sources, lays the pages out (first pass) and paints them into the output (second pass).
// Both passes signal pageProgress from page 1. After a run, hasError and lastErrorText
// tell how it went; a cancelled run has the error flag and an empty text.
class TReport : public QObject
{
    Q_OBJECT

public:
    explicit TReport(QObject *parent = nullptr);
    ~TReport() override;

    TReportEvaluator *evaluator() const { return mEvaluator; }
    // The report does not own an evaluator set here.
    void setEvaluator(TReportEvaluator *evaluator) { mEvaluator = evaluator; }
    QString language() const { return mLanguage; }
    // Two-letter code choosing the labels' texts; empty for the definition's own.
    void setLanguage(const QString &code) { mLanguage = code.left(2).toLower(); }

    TReportDef *definition() { return mDefinition.get(); }
    bool loadFromXml(const QString &xml);

    TReportOutput *output() const { return mOutput; }
    void setOutput(TReportOutput *output) { mOutput = output; }

    void addParameter(const QString &name, const QVariant &value) { mParameters.insert(name, value); }
    QVariantHash parameters() const { return mParameters; }
    // The model read by the definition's data source of type "model" with this id.
    void setItemModel(const QString &dataSourceId, QAbstractItemModel *model);

    bool run();
    bool hasError() const { return mError; }
    QString lastErrorText() const { return mErrorText; }

    // Runs to a printer: copies, the print dialog (when asked for) with parent, else the
    // default printer or the one named.
    bool runToPrinter(int copies, bool showDialog, QWidget *parent, const QString &printerName = QString());
    // Runs to a PDF file, replacing one that exists.
    bool runToPdf(const QString &fileName);

public Q_SLOTS:
    void cancel();

Q_SIGNALS:
    void dataSourceOpen(const QString &id);
    void pageProgress(int page);

protected:
    // Called with the loaded definition once its data sources exist, before the output
    // begins.
    virtual void customizeDefinition(TReportDef &definition);

private:
    bool fail(const QString &text);
    bool makeDataSources();

    std::unique_ptr<TReportDef> mDefinition;
    QPointer<TReportEvaluator> mEvaluator;
    TReportEvaluator *mOwnEvaluator = nullptr;
    QPointer<TReportOutput> mOutput;
    QString mLanguage;
    QVariantHash mParameters;
    QHash<QString, QPointer<QAbstractItemModel>> mModels;
    QString mErrorText;
    bool mError = false;
    bool mCancelled = false;
};
