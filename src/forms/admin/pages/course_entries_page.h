#pragma once

#include "widget/admin/admin_form.h"

// The entries of a course or test.
// An administration form of the main window's stack.
class TCourseEntriesPage : public TAdminForm
{
    Q_OBJECT

public:
    TCourseEntriesPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);
    ~TCourseEntriesPage() override;

    // The form of id 22, 23 or 24 for the course or test recordNum; null when it cannot be built.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);

    int recordNum() const { return mRecordNum; }

protected:
    void retranslateUi() override;

private:
    int mRecordNum;
};
