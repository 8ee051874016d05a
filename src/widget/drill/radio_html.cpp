/*
 * Joins a radio button and a label into one choice and passes each call on to one of them. A label
 * click goes through the button's own click(), so both ways end in the same clicked() signal.
 */
#include "widget/drill/radio_html.h"

#include "ui_radio_html.h"
#include "widget/helpers/safe_label.h"

TRadioHTML::TRadioHTML(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::radioHTML>())
{
    ui->setupUi(this);
    connect(ui->radio, &QRadioButton::clicked, this, &TRadioHTML::clicked);
    openLabelLinksSafely(ui->label);
}

TRadioHTML::~TRadioHTML() = default;

void TRadioHTML::installEventFilters(QObject *filter)
{
    installEventFilter(filter);
    ui->radio->installEventFilter(filter);
    ui->label->installEventFilter(filter);
}

bool TRadioHTML::isChecked() const
{
    return ui->radio->isChecked();
}

void TRadioHTML::setChecked(bool checked)
{
    // Emits no clicked(): the button sends that for a user's click or click(), not for a state set
    // by code.
    ui->radio->setChecked(checked);
}

QString TRadioHTML::text() const
{
    return ui->label->text();
}

void TRadioHTML::setText(const QString &text)
{
    // text() returns this converted text, which may differ from what was passed in.
    ui->label->setText(safeLabelText(text));
}

QRadioButton *TRadioHTML::radioButton() const
{
    return ui->radio;
}

void TRadioHTML::on_label_clicked()
{
    if (ui->radio->isEnabled())
        ui->radio->click();
}
