#pragma once

#include "widget/admin/admin_form.h"

#include <QtCore/QString>

#include <memory>

class QButtonGroup;
class TProgramSettings;

namespace Ui {
class frmAdminNetwork;
}

// The default name and login name of a school's database on its network, which the hidden
// shared-database tab offers.
extern const QString networkDatabaseDefaultName;
extern const QString networkDatabaseDefaultLoginName;

// The administration form "Network Settings": how the program reaches its database, which
// is always the cloud service, with the school code and the proxy on the way. Its close
// hands a changed connection, after asking, to the main window, which reconnects, reads the
// settings, signs in again and writes the INI file; the live settings change only there.
class TfrmAdminNetwork : public TAdminForm
{
    Q_OBJECT

public:
    TfrmAdminNetwork(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum,
                     Qt::WindowFlags flags);
    ~TfrmAdminNetwork() override;

    // The form of the registration's id, for the registry.
    static TAdminForm *create(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent,
                              int currentNum);

    // Copies the form into the settings and checks them, saying what is wrong.
    bool scrapeSettings(TProgramSettings &settings);
    // The close-time step: true lets the form close.
    bool applySettings();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void databaseType_clicked();
    void on_btnHelp_clicked();

private:
    std::unique_ptr<Ui::frmAdminNetwork> ui;
    QButtonGroup *mKinds;
};
