/*
 * Shows one block of syllables from a copy of the options in a fixed set of line edits and reads
 * them back when the form closes. The do style picks the block, and one slot formula gives the
 * index into syllableTexts for both loading and storing. editSyllables drives the form: it copies
 * the options, shows them, runs the form, then compares the copy with the caller's options. Typed
 * text reaches the copy only in closeEvent, so the comparison has to come after the form has
 * closed.
 */
#include "forms/admin/solfege/solfege_syllables_form.h"

#include "ui_solfege_syllables_form.h"

#include <QtGui/QCloseEvent>
#include <QtSql/QSqlDatabase>

namespace {

// The program's main connection, whose schema gives the syllable length.
const QString MainConnectionName = QStringLiteral("koldar5");
// A line edit's own limit.
constexpr int UnlimitedLength = 32767;

int syllableBlock(TSolfegeDoStyle style)
{
    return style == TSolfegeEnumNS::fixedDo ? 0 : 1;
}

// The length of a syllable box: the column's, or no limit when the schema does not tell
// (an empty box cannot be closed, so the boxes must always take text).
int boxMaxLength()
{
    // The false argument asks for the connection without opening it. A missing connection counts
    // as length 0, which the next line turns into 32767.
    const int length = QSqlDatabase::contains(MainConnectionName)
                           ? TSolfegeOptions::syllableMaxLength(QSqlDatabase::database(MainConnectionName, false))
                           : 0;
    return length > 0 ? length : UnlimitedLength;
}

} // namespace

TSolfegeSyllablesForm::TSolfegeSyllablesForm(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::SolfegeSyllablesForm>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));

    using namespace TSolfegeEnumNS;
    const std::array<QLineEdit *, DegreeCount> bases{ui->base1, ui->base2, ui->base3, ui->base4,
                                                     ui->base5, ui->base6, ui->base7};
    for (int degree = 1; degree <= DegreeCount; ++degree)
        mBoxes[degree - 1][ssBase] = bases[degree - 1];
    // Degrees 3 and 7 have no sharp box, and degrees 1 and 4 no flat box. Their entries stay null,
    // so code that walks the boxes has to test each pointer.
    mBoxes[0][ssSharp] = ui->sharp1;
    mBoxes[1][ssSharp] = ui->sharp2;
    mBoxes[3][ssSharp] = ui->sharp4;
    mBoxes[4][ssSharp] = ui->sharp5;
    mBoxes[5][ssSharp] = ui->sharp6;
    mBoxes[1][ssFlat] = ui->flat2;
    mBoxes[2][ssFlat] = ui->flat3;
    mBoxes[4][ssFlat] = ui->flat5;
    mBoxes[5][ssFlat] = ui->flat6;
    mBoxes[6][ssFlat] = ui->flat7;

    const int maxLength = boxMaxLength();
    for (const auto &degreeBoxes : mBoxes)
        for (QLineEdit *edit : degreeBoxes)
            if (edit)
                edit->setMaxLength(maxLength);
}

TSolfegeSyllablesForm::~TSolfegeSyllablesForm() = default;

// Degrees count from 1, blocks and columns from 0. Block 0, degree 1, column 0 is slot 0; block 1,
// degree 2, column 0 is DegreeSlotCount + SOLFEGE_ACCS_PER_DEGREE.
int TSolfegeSyllablesForm::slot(int block, int degree, int column)
{
    return block * TSolfegeOptions::DegreeSlotCount + (degree - 1) * TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE + column;
}

bool TSolfegeSyllablesForm::editSyllables(TSolfegeOptions &options, QWidget *parent)
{
    auto *form = new TSolfegeSyllablesForm(parent);
    form->mOptions = options;
    form->showSyllables();
    form->exec();
    const int block = syllableBlock(options.doStyle);
    const bool changed = !form->mOptions.sameSyllables(options, block);
    if (changed)
        options = form->mOptions;
    // The form owns the edited copy, so it may go only after the copy has been compared and taken
    // over.
    form->deleteLater();
    return changed;
}

void TSolfegeSyllablesForm::showSyllables()
{
    const int block = syllableBlock(mOptions.doStyle);
    for (int degree = 1; degree <= DegreeCount; ++degree)
        for (int column = 0; column < TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE; ++column)
            if (QLineEdit *edit = box(degree, column))
                edit->setText(mOptions.syllableTexts[slot(block, degree, column)].trimmed());
}

void TSolfegeSyllablesForm::closeEvent(QCloseEvent *event)
{
    const int block = syllableBlock(mOptions.doStyle);
    bool anyEmpty = false;
    for (int degree = 1; degree <= DegreeCount; ++degree) {
        for (int column = 0; column < TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE; ++column) {
            if (QLineEdit *edit = box(degree, column)) {
                const QString text = edit->text().trimmed();
                // Texts are stored even when a box turns out empty. The refused close keeps the
                // form open, and the next close writes them all again.
                mOptions.syllableTexts[slot(block, degree, column)] = text;
                anyEmpty = anyEmpty || text.isEmpty();
            }
        }
    }
    if (anyEmpty) {
        warning(tr("You must put text into all of the boxes."));
        event->ignore();
        return;
    }
    event->accept();
}

void TSolfegeSyllablesForm::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

void TSolfegeSyllablesForm::on_btnRestoreDefaults_clicked()
{
    // Only the form's copy is refilled; the caller's options stay untouched until editSyllables
    // compares the two.
    TSolfegeOptions::syllableChoices(mOptions.syllableTexts);
    showSyllables();
}
