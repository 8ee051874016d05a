/*
 * Keeps a list of instruments and nine answer fields in step. Setting the numbers refills the
 * list, and a refill selects the first row and then runs the selection slot itself. The slot looks
 * the instrument up in the shared catalogue and uses a field's position in mFields as the question
 * index, so the two orders must match.
 */
#include "topics/z_inskno/z_inskno_info_widget.h"

#include "content/reference/instrument_data.h"
#include "topics/knowledge/instrument_numbers.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_inskno_info_widget.h"

#include <QtCore/QStringList>

#include <cmath>

TZInsKnoInfoWidget::TZInsKnoInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZInsKnoInfoWidget>())
{
    ui->setupUi(this);
    mFields = {ui->answerWhatFamily, ui->answerHowSounded, ui->answerWhatClef,
               ui->answerWhatShape,  ui->answerHowPitched, ui->answerHowHeld,
               ui->answerWhatMaterial, ui->answerHowManyStrings, ui->answerWhatTuning};
    const double scale = dpiScaleForDevice(this);
    ui->instrumentList->setMinimumWidth(int(std::lround(160 * scale)));
    ui->answerWhatFamily->setMinimumWidth(int(std::lround(220 * scale)));
    fillInstruments();
}

TZInsKnoInfoWidget::~TZInsKnoInfoWidget() = default;

TListWidget *TZInsKnoInfoWidget::instrumentList() const
{
    return ui->instrumentList;
}

QString TZInsKnoInfoWidget::insNumbers() const
{
    // The text is rebuilt from the numbers kept, so it can differ from the one that was set.
    return instrumentNumbersText(mNumbers);
}

void TZInsKnoInfoWidget::setInsNumbers(const QString &numbers)
{
    mNumbers = catalogueInstrumentNumbers(numbers);
    fillInstruments();
}

void TZInsKnoInfoWidget::fillInstruments()
{
    fillInstrumentList(*ui->instrumentList, mNumbers, &TInstrumentList::withKnowledge);
    ui->instrumentList->selectRow(0);
    // The direct call fills the fields without relying on a signal from the selection. An empty
    // list gives a null item, on which the slot returns early.
    on_instrumentList_currentItemChanged(ui->instrumentList->currentItem(), nullptr);
}

void TZInsKnoInfoWidget::on_instrumentList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    const TInstrumentData &data = TInstrumentData::instance();
    const auto instrument = current ? data.instruments.findByNum(ui->instrumentList->itemValue(current)) : nullptr;
    if (!instrument)
        return;
    for (int index = 0; index < int(mFields.size()); ++index) {
        const int answer = instrument->knowledgeAnswers.at(size_t(index));
        // An answer is an index into its question's answers: with five of them, 0 to 4 show a
        // text, while -1 or 5 shows the dashes.
        const bool known = answer >= 0 && index < data.questions.size() && answer < data.questions.at(index).answers.size();
        mFields.at(index)->setText(known ? data.questions.at(index).answers.at(answer).text() : tr(" --- "));
    }
}
