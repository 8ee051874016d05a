#pragma once

#include "report/report_page.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class TReportDataSource;
class TReportEvaluator;

// The first pass of a report run: walks the body's rows once, in order, and lays the bands
// out on pages. Bands move whole to the next page; a group that starts on a new page
// breaks the page before its header; endless pages make one tall page. Texts that need
// the page count keep "%1" for the paint pass.
class TReportPaginator
{
    Q_DECLARE_TR_FUNCTIONS(TReportPaginator)

public:
    enum Outcome { Done, Failed, Cancelled };

    TReportPaginator(TReportDef &definition, TReportEvaluator &evaluator);
    ~TReportPaginator();

    void setLanguage(const QString &language) { mLanguage = language; }
    void setParameters(const QVariantHash &parameters) { mParameters = parameters; }
    // Called as each page starts (from 1); false cancels the run.
    void setPageStarted(std::function<bool(int page)> pageStarted) { mPageStarted = std::move(pageStarted); }
    // Asked before each row; true cancels the run.
    void setCancelled(std::function<bool()> cancelled) { mCancelled = std::move(cancelled); }

    Outcome run(QList<TReportPage> &pages, QString &error);

private:
    struct TState;
    std::unique_ptr<TState> d;
    TReportDef &mDef;
    TReportEvaluator &mEvaluator;
    QString mLanguage;
    QVariantHash mParameters;
    std::function<bool(int)> mPageStarted;
    std::function<bool()> mCancelled;
};
