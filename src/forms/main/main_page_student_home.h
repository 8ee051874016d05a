#pragma once

#include "widget/admin/admin_page.h"

class TAppSession;

// The student's home page, where a signed-in student starts out.
class TMainPageStudentHome : public TAdminPage
{
    Q_OBJECT

public:
    TMainPageStudentHome(TAppSession *session, QWidget *parent);

    QString helpUrl() const override;
    // The network database could not be opened and the local one is used.
    bool localFallbackUsed() const { return mLocalFallbackUsed; }
    void setLocalFallbackUsed(bool used) { mLocalFallbackUsed = used; }
    void refreshPage() override;
    bool scrapePage() override;

private:
    bool mLocalFallbackUsed = false;
};
