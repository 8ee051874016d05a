#pragma once

#include "forms/results/result_page_mobile.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QPointer>

// The modal dialog that hosts a question's result page for one showing. The page is only
// lent: it leaves the dialog without a parent when the dialog ends, so the shared page
// outlives every dialog. When the dialog's parent is a drill form, that form decides its
// size and place.
class TResultDesktopForm : public TKoldarForm
{
    Q_OBJECT

public:
    TResultDesktopForm(const QString &title, TResultPageMobile *page, bool closable, QWidget *parent);
    ~TResultDesktopForm() override;

    // Hosts the page modally; true when the user continued.
    static bool showPage(const QString &title, TResultPageMobile *page, bool closable, QWidget *parent);

    TResultPageMobile *page() const { return mPage; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    QPointer<TResultPageMobile> mPage;
};
