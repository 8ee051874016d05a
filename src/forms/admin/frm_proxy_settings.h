#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

namespace Ui {
class frmProxySettings;
}

// Lets the user correct the proxy settings after a connection to the cloud service failed.
// "Connect" checks the page, stores a changed record in the settings and the user's INI
// file and closes with Accepted, upon which the caller tries again; "Cancel" gives up.
class TfrmProxySettings : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TfrmProxySettings(QWidget *parent);
    ~TfrmProxySettings() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnConnect_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui::frmProxySettings> ui;
};
