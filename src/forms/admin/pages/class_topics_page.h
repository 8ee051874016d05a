#pragma once

#include "widget/admin/admin_form.h"

// The topics and levels a class practises.
// An administration form of the main window's stack.
class TClassTopicsPage : public TAdminForm
{
    Q_OBJECT

public:
    TClassTopicsPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);
    ~TClassTopicsPage() override;

    // The form of id 13 for the class recordNum; null when it cannot be built.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);

    int recordNum() const { return mRecordNum; }

protected:
    void retranslateUi() override;

private:
    int mRecordNum;
};
