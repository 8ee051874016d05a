/*
 * Keeps the ratio only in its two input fields, which setRatio fills and ratio reads back. The
 * close event hands those values to ratioProblem, and only an empty answer lets the dialog end as
 * accepted.
 */
#include "notation/controls/note_palette_tuplet.h"

#include "ui_note_palette_tuplet.h"

#include <QtGui/QCloseEvent>

namespace {

constexpr int CountMaximum = 16;

} // namespace

TfrmInputTuplet::TfrmInputTuplet(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmInputTuplet>())
{
    ui->setupUi(this);
    ui->edtLeft->setMaximum(CountMaximum);
    ui->edtRight->setMaximum(CountMaximum);
#ifndef Q_OS_WIN
    // Only Windows honours the fixed-size hint of the window flags.
    setFixedSize(size());
#endif
    setWindowTitle(QStringLiteral(" "));
}

TfrmInputTuplet::~TfrmInputTuplet() = default;

// accept() runs before the base handler because QDialog's own close handling rejects a dialog that
// is still visible. An ignored event leaves the window open with the entered values intact.
void TfrmInputTuplet::closeEvent(QCloseEvent *event)
{
    int left = 0;
    int right = 0;
    ratio(left, right);
    const QString problem = ratioProblem(left, right);
    if (!problem.isEmpty()) {
        warning(problem);
        event->ignore();
        return;
    }
    accept();
    TKoldarForm::closeEvent(event);
}

void TfrmInputTuplet::ratio(int &left, int &right) const
{
    left = ui->edtLeft->value();
    right = ui->edtRight->value();
}

QString TfrmInputTuplet::ratioProblem(int left, int right)
{
    if (left > 2 * right)
        return tr("Left cannot be higher than twice right.");
    // Multiplying by 0.5 keeps the fraction that integer division would drop: for right 5 the
    // limit is 2.5, so left 2 is refused and 3 passes.
    if (right * 0.5 > left)
        return tr("Left cannot be lower than half right.");
    if (left == right)
        return tr("Left cannot be the same as right.");
    return {};
}

void TfrmInputTuplet::retranslateUi()
{
    ui->retranslateUi(this);
}

void TfrmInputTuplet::setRatio(int left, int right)
{
    ui->edtLeft->setValue(left);
    ui->edtRight->setValue(right);
}
