#pragma once

#include "widget/admin/admin_form.h"

// The Professor settings of a class.
// An administration form of the main window's stack.
class TClassProfessorPage : public TAdminForm
{
    Q_OBJECT

public:
    TClassProfessorPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);
    ~TClassProfessorPage() override;

    // The form of id 13 for the class recordNum; null when it cannot be built.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);

    int recordNum() const { return mRecordNum; }

protected:
    void retranslateUi() override;

private:
    int mRecordNum;
};
