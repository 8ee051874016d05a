#pragma once

#include "widget/admin/admin_page.h"

class TAppSession;

// An empty page: the start page of launches that open a task or the grading of listed
// exams, which bring their own screens.
class TMainPageBlank : public TAdminPage
{
    Q_OBJECT

public:
    TMainPageBlank(TAppSession *session, QWidget *parent);

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;
};
