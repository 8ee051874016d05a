#include "application/user_import/user_import.h"

#include "application/user_import/user_import_options_form.h"

// The options live in the import until it has run; the form only while it is shown.
bool TUserImport::showOptionsDialog(QWidget *parent)
{
    auto *form = new TUserImportOptionsForm(parent);
    form->fillPreview(*this);
    const bool accepted = form->exec() == QDialog::Accepted;
    if (accepted)
        form->scrapeOptions(*this);
    form->deleteLater();
    return accepted;
}
