#pragma once

#include "widget/admin/admin_form.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class TAdminPage;

namespace Ui {
class frmAdminGeneric;
}

// An administration form that shows one administration page: a caption row with the
// page's title and a help button above the page, the page's requests passed on to the main
// window, and the page asked to save itself when the form closes. Page factories build
// their page, wrap it and hand the form to the main window's stack.
class TAdminFormGeneric : public TAdminForm
{
    Q_OBJECT

public:
    TAdminFormGeneric(TAdminPage *page, QWidget *parent, Qt::WindowFlags flags);
    ~TAdminFormGeneric() override;

    QString copyright() const override;
    // Puts a widget into the caption row just before the help button; several calls keep
    // their order.
    void insertHeaderWidget(QWidget *widget);
    TAdminPage *page() const { return mPage; }

public Q_SLOTS:
    void setWindowCaption(const QString &caption, bool mixedCase);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    QPointer<TAdminPage> mPage;
    std::unique_ptr<Ui::frmAdminGeneric> ui;
    // Set while the form finishes itself from its close, so that the close that finishing
    // runs goes straight to the base.
    bool mFinishing = false;
    bool mClosedWhileFinishing = false;
};
