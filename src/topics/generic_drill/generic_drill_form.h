#pragma once

#include "topics/drill/drill_form.h"

#include <QtCore/QLoggingCategory>

// The library drill form's log.
Q_DECLARE_LOGGING_CATEGORY(lcGenericTopicForm)

// The drill window of a question from the content library. Replay asks the question again
// from the start, and closing the window keeps what was entered so far.
class TGenericDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TGenericDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TGenericDrillForm() override;

    void showDrill() override;

protected:
    void retranslateUi() override;
};
