#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

class TUserImport;

namespace Ui {
class UserImportOptionsForm;
}

// The preview of a student import file with the options that apply to every student it
// creates: the default class, a forced password change, the message for correct answers
// and, in a cloud session, the programs where the file does not name them. Import is
// enabled only for a usable header; closing the window rejects the form. Texts of the
// file show as plain text, and no password is shown.
class TUserImportOptionsForm : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TUserImportOptionsForm(QWidget *parent);
    ~TUserImportOptionsForm() override;

    void fillPreview(TUserImport &import);
    // Copies the chosen options into the import.
    void scrapeOptions(TUserImport &import) const;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnImport_clicked();
    void on_btnHelp_clicked();

private:
    void fillPrograms(const TUserImport &import);
    void fillTable(const TUserImport &import, bool headerUsable);

    std::unique_ptr<Ui::UserImportOptionsForm> ui;
};
