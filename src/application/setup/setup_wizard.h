#pragma once

#include <QtWidgets/QWizard>

class TAppSession;

// The wizard of a program's first run.
class TSetupWizard : public QWizard
{
    Q_OBJECT

public:
    TSetupWizard(TAppSession *session, QWidget *parent);
    ~TSetupWizard() override;

private:
    TAppSession *mSession;
};
