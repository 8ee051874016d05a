#pragma once

#include "report/report_evaluator.h"

// The program's report evaluator: on construction it installs the program's helper
// functions in its script engine, under the global name "koldar" (which is the global
// object itself, so the helpers may be called with or without the prefix). The words the
// helpers return are translated into the program language when the evaluator is made.
class NCReportEvaluatorKD : public TReportEvaluator
{
    Q_OBJECT

public:
    explicit NCReportEvaluatorKD(QObject *parent = nullptr);
    ~NCReportEvaluatorKD() override;

    // The script that installs the helpers: a function taking the translated words.
    static QString helperScript();
};
