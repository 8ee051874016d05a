#include "application/user_import/user_import_options_form.h"

#include "ui_user_import_options_form.h"

#include "application/settings/program_settings.h"
#include "application/user_import/user_import.h"
#include "core/text/csv.h"

#include <QtWidgets/QHeaderView>

namespace {

// What a password cell shows: the same for every password, so that not even its length
// can be read off the preview.
const QString PasswordMask = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

// A password may stand in its column, under a misspelt header, or beyond the header or
// anywhere in a line whose fields do not match the header (an unquoted comma shifts
// them): those cells show the mask.
void maskSecrets(const QList<int> &columns, QStringList &fields)
{
    const bool matches = fields.size() == columns.size();
    for (int position = 0; position < fields.size(); ++position) {
        const int column = columns.value(position, -1);
        if (!fields.at(position).trimmed().isEmpty() && (!matches || column < 0 || column == TUserImport::Password))
            fields[position] = PasswordMask;
    }
}

// The lines in the colour, as markup.
QString warningText(const QStringList &lines, const char *colour)
{
    QStringList escaped;
    for (const QString &line : lines)
        escaped << line.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(QLatin1String(colour), escaped.join(QStringLiteral("<br>")));
}

} // namespace

TUserImportOptionsForm::TUserImportOptionsForm(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::UserImportOptionsForm>())
{
    ui->setupUi(this);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));
    ui->groupInstruments->hide();
    // The warning is the form's own markup around a file text that is escaped into it.
    ui->lblWarning->setTextFormat(Qt::RichText);
}

TUserImportOptionsForm::~TUserImportOptionsForm() = default;

void TUserImportOptionsForm::fillPreview(TUserImport &import)
{
    ui->mustChangePassword->setChecked(import.mustChangePassword);
    ui->useInstrumentForDrills->setChecked(import.useInstrumentForDrills);
    ui->showCorrectFeedback->setChecked(import.showCorrectFeedback);

    const QString problem = import.readHeader();
    const bool headerUsable = problem.isEmpty();
    ui->btnImport->setEnabled(headerUsable);
    // The header's problem, or the lines the import stops at and the classes the school
    // does not have, said before anything is imported; file texts are escaped into the
    // form's own markup.
    QStringList warnings;
    if (!headerUsable) {
        warnings << warningText({problem}, "red");
    } else {
        QStringList refused = import.refusedLines();
        if (!refused.isEmpty()) {
            refused << tr("The import stops at the first of these lines; the students above it are imported.");
            warnings << warningText(refused, "red");
        }
        const QStringList unknownClasses = import.unknownClasses();
        if (!unknownClasses.isEmpty())
            warnings << warningText(unknownClasses, "#b35900");
    }
    ui->lblWarning->setText(QStringLiteral("<html><body>%1</body></html>").arg(warnings.join(QStringLiteral("<br>"))));
    ui->lblWarning->setVisible(!warnings.isEmpty());

    ui->classes->setValueList(import.classes, import.defaultClass);
    fillPrograms(import);
    fillTable(import, headerUsable);
}

void TUserImportOptionsForm::fillPrograms(const TUserImport &import)
{
    if (!TProgramSettings::instance()->isCloud()) {
        ui->groupAllowedPrograms->hide();
        return;
    }
    const bool hasYarvela = import.columns.contains(TUserImport::Yarvela);
    const bool hasZentoria = import.columns.contains(TUserImport::Zentoria);
    ui->groupAllowedPrograms->setVisible(!(hasYarvela && hasZentoria));
    ui->yarvela->setChecked(hasYarvela || import.defaultYarvela);
    ui->yarvela->setEnabled(!hasYarvela);
    ui->zentoria->setChecked(hasZentoria || import.defaultZentoria);
    ui->zentoria->setEnabled(!hasZentoria);
}

void TUserImportOptionsForm::fillTable(const TUserImport &import, bool headerUsable)
{
    const QStringList labels = import.headerNames();
    const int firstLine = headerUsable ? 1 : 0;
    QList<QStringList> rows;
    // Each row is numbered by its line in the file, as the import's messages number them.
    QStringList lineNumbers;
    int columnCount = int(labels.size());
    for (int index = firstLine; index < import.lines.size(); ++index) {
        lineNumbers.append(QString::number(index + 1));
        QStringList fields = parseCsvLine(import.lines.at(index));
        // The header line shown as a row holds no password.
        if (index > 0)
            maskSecrets(import.columns, fields);
        columnCount = qMax(columnCount, int(fields.size()));
        rows.append(fields);
    }

    TTableWidget *table = ui->preview;
    table->clear();
    table->setRowCount(int(rows.size()));
    table->setColumnCount(columnCount);
    table->setHorizontalHeaderLabels(labels);
    table->setVerticalHeaderLabels(lineNumbers);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList &fields = rows.at(row);
        for (int column = 0; column < fields.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(fields.at(column)));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->resizeColumnsToContents();
    for (int column = 0; column < labels.size(); ++column)
        table->fitColumnToHeader(column);
}

void TUserImportOptionsForm::scrapeOptions(TUserImport &import) const
{
    if (ui->classes->currentIndex() >= 0)
        import.defaultClass = ui->classes->currentData(Qt::UserRole).toInt();
    if (TProgramSettings::instance()->isCloud()) {
        import.defaultYarvela = ui->yarvela->isChecked();
        import.defaultZentoria = ui->zentoria->isChecked();
    }
    import.useInstrumentForDrills = ui->useInstrumentForDrills->isChecked();
    import.mustChangePassword = ui->mustChangePassword->isChecked();
    import.showCorrectFeedback = ui->showCorrectFeedback->isChecked();
}

void TUserImportOptionsForm::on_btnImport_clicked()
{
    accept();
}

// No help page is written for the import yet: the button stays inert.
void TUserImportOptionsForm::on_btnHelp_clicked()
{
}

void TUserImportOptionsForm::retranslateUi()
{
    ui->retranslateUi(this);
}
