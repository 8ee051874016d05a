/*
 * Builds the dialog from its generated form and blanks the title, again whenever the texts are
 * retranslated, because the generated retranslateUi may set the form's own title; the outcome
 * fields keep their zeros.
 */
#include "application/startup/frm_login_new.h"

#include "ui_frm_login_new.h"

TfrmLoginNew::TfrmLoginNew(const QSqlDatabase &mainDatabase, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                              | Qt::WindowCloseButtonHint)
    , mMainDatabase(mainDatabase)
    , ui(std::make_unique<Ui::frmLoginNew>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
}

TfrmLoginNew::~TfrmLoginNew() = default;

void TfrmLoginNew::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}
