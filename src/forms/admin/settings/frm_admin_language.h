#pragma once

#include "widget/admin/admin_form.h"

#include <memory>

class TAppSession;
namespace Ui {
class frmAdminLanguage;
}

// The administration form "Language and Terminology": the interface language and the
// school's default terminology, chosen on the shared settings pages (which change the
// settings at once). Its close stores the settings row and carries a changed terminology
// into the syllabi that follow the school's, in one transaction. It shares only its frame with
// the security form: each stores different settings at its close, under its own rules.
class TfrmAdminLanguage : public TAdminForm
{
    Q_OBJECT

public:
    TfrmAdminLanguage(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent);
    ~TfrmAdminLanguage() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    struct TTerminology
    {
        bool chordProgressions = false;
        int rhythm = 0;
        int cadence = 0;

        bool operator==(const TTerminology &other) const = default;
    };

    static TTerminology currentTerminology();
    // Writes the settings row and the syllabi in one transaction; false after its message.
    bool save();
    TAppSession *mainSession() const;

    std::unique_ptr<Ui::frmAdminLanguage> ui;
    // As it stood when the form was built or last saved.
    TTerminology mTerminology;
};
