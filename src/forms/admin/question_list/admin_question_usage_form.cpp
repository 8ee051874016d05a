/*
 * Fills a dialog with three groups, for syllabus levels, tests and courses, from a usage record
 * whose names and order are already settled. setUsage handles each group alike: it shows either
 * the label or the table, turns the records into rows of text and passes them with the column
 * headers to setupTable. Rows and headers match by position only, so a column added to one has to
 * be added to the other. The form keeps no reference to the record, only the texts in its widgets.
 */
#include "forms/admin/question_list/admin_question_usage_form.h"

#include "application/settings/program_settings.h"
#include "forms/admin/question_list/question_usage.h"
#include "widget/help/help_system.h"
#include "widget/value/table_widget.h"

#include "ui_admin_question_usage_form.h"

#include <QtWidgets/QHeaderView>

namespace {

constexpr int Stretch = 0;
constexpr int FitToContents = -1;

// One table column; its place in the list is its column index.
struct TColumn
{
    QString header;
    int widthMode;
};

// Rebuilds a table completely, so it can be called again for new data. The column count is set
// before the headers and the row count before the cells, since both need their places to exist. A
// row must not have more cells than there are columns, as the inner loop follows the row's own
// length.
void setupTable(TTableWidget *table, const QList<TColumn> &columns, const QList<QStringList> &rows)
{
    table->clear();
    table->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const TColumn &column : columns)
        headers.append(column.header);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column)
            table->setCellGrowing(row, column, rows.at(row).at(column), 0);
    }
    for (int column = 0; column < columns.size(); ++column)
        table->setColumnWidthMode(column, columns.at(column).widthMode);
}

} // namespace

TAdminQuestionUsageForm::TAdminQuestionUsageForm(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog)
    , ui(std::make_unique<Ui::AdminQuestionUsageForm>())
{
    ui->setupUi(this);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
}

TAdminQuestionUsageForm::~TAdminQuestionUsageForm() = default;

void TAdminQuestionUsageForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TAdminQuestionUsageForm::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/general/admin_question_usage_form.html"), QString());
}

void TAdminQuestionUsageForm::setUsage(const TNamedQuestionUsage &usage)
{
    ui->question_name->setText(usage.questionName);
    // Each group gets height in proportion to its rows. The added 1 keeps an empty group from a
    // factor of 0: no levels, three tests and one course give 1, 4 and 2.
    ui->verticalLayout->setStretchFactor(ui->groupSyllabus, int(usage.levels.size()) + 1);
    ui->verticalLayout->setStretchFactor(ui->groupTests, int(usage.tests.size()) + 1);
    ui->verticalLayout->setStretchFactor(ui->groupCourses, int(usage.courses.size()) + 1);

    // Label and table exclude each other. An empty group's table is hidden and not rebuilt.
    ui->labelNoSyllabus->setVisible(usage.levels.isEmpty());
    ui->syllabus->setVisible(!usage.levels.isEmpty());
    if (!usage.levels.isEmpty()) {
        QList<QStringList> rows;
        for (const TNamedQuestionUsage::LevelUse &level : usage.levels)
            rows.append({level.syllabusName, level.programName, level.topicName, level.levelName});
        setupTable(ui->syllabus,
                   {{tr("Syllabus"), Stretch}, {tr("Program"), FitToContents}, {tr("Topic"), Stretch},
                    {tr("Level"), Stretch}},
                   rows);
    }

    ui->labelNoTests->setVisible(usage.tests.isEmpty());
    ui->tests->setVisible(!usage.tests.isEmpty());
    if (!usage.tests.isEmpty()) {
        QList<QStringList> rows;
        // Zero plays are shown as n/a here, while questionUsageCsv writes the plain 0.
        for (const TNamedQuestionUsage::EntryUse &entry : usage.tests)
            rows.append({entry.programName, entry.courseName, QString::number(entry.entryNum), entry.entryTitle,
                         entry.plays == 0 ? tr("n/a") : QString::number(entry.plays)});
        setupTable(ui->tests,
                   {{tr("Program"), FitToContents}, {tr("Test"), Stretch}, {tr("Entry"), FitToContents},
                    {tr("Title"), Stretch}, {tr("Plays"), FitToContents}},
                   rows);
    }

    ui->labelNoCourses->setVisible(usage.courses.isEmpty());
    ui->courses->setVisible(!usage.courses.isEmpty());
    if (!usage.courses.isEmpty()) {
        QList<QStringList> rows;
        // Course entries use the same record type as tests, but their plays are not shown.
        for (const TNamedQuestionUsage::EntryUse &entry : usage.courses)
            rows.append({entry.programName, entry.courseName, QString::number(entry.entryNum), entry.entryTitle});
        setupTable(ui->courses,
                   {{tr("Program"), FitToContents}, {tr("Course"), Stretch}, {tr("Entry"), FitToContents},
                    {tr("Title"), Stretch}},
                   rows);
    }
}
