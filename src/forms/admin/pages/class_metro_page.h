#pragma once

#include "widget/admin/admin_page.h"

#include <memory>

class TAdminForm;
class TAppSession;
class TClass;
class QCheckBox;

namespace Ui {
class classMetroPage;
}

// The metronome and on-screen controller switches of a class, in the hosting form the main
// window stacks. The class is looked up by number whenever the page shows or stores it; the
// switches are stored when the form closes, and only those that changed. A number that
// names no class shows the defaults, disabled, and stores nothing.
class TClassMetroPage : public TAdminPage
{
    Q_OBJECT

public:
    TClassMetroPage(int formId, TAdminSession *session, int recordNum);
    ~TClassMetroPage() override;

    // The page for the class recordNum in its hosting form, a fixed-size dialog of the
    // parent.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum);

    int recordNum() const { return mRecordNum; }

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

private:
    TAppSession *session() const;
    QSharedPointer<TClass> findClass() const;
    void showMetroPage();

    std::unique_ptr<Ui::classMetroPage> ui;
    int mRecordNum;
    // Set while the boxes are filled; nothing is stored meanwhile.
    bool mShowing = true;
};
