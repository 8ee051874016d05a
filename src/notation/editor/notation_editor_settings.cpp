#include "notation/editor/notation_editor_settings.h"

#include "notation/options/notation_creative_options.h"
#include "notation/widget/notation_widget.h"

#include "ui_notation_editor_settings.h"

#include <QtGui/QCloseEvent>

TNotationEditorSettings::TNotationEditorSettings(TNotation *notationWidget, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , notation(notationWidget)
    , ui(std::make_unique<Ui::NotationEditorSettings>())
{
    ui->setupUi(this);
    retranslateUi();
    updating = false;
}

TNotationEditorSettings::~TNotationEditorSettings() = default;

void TNotationEditorSettings::showSettings(QSharedPointer<TNotationCreativeOptions> creative, bool, bool, int level)
{
    options = creative;
    restriction = level;
    if (!notation)
        return;
    ui->spinBars->setRange(1, 1000);
    ui->spinBars->setValue(notation->BarCountFull());
    ui->spinKeySig->setValue(notation->KeySigSigned());
    ui->spinTempo->setValue(notation->playTempo);
}

void TNotationEditorSettings::closeEvent(QCloseEvent *event)
{
    if (notation) {
        const int previous = notation->anacrusisLength;
        notation->playTempo = ui->spinTempo->value();
        notation->KeySigSetSigned(ui->spinKeySig->value());
        const auto changes = notation->ChangesFind();
        notation->SettingsApply(ui->spinBars->value(), previous, changes.clef, changes.keySig, changes.timeSig);
    }
    accept();
    event->accept();
}

void TNotationEditorSettings::retranslateUi()
{
    ui->retranslateUi(this);
}

void TNotationEditorSettings::on_btnAddPart_clicked() {}
void TNotationEditorSettings::on_btnCopyPart_clicked() {}
void TNotationEditorSettings::on_btnDeletePart_clicked() {}
void TNotationEditorSettings::on_btnDownPart_clicked() {}
void TNotationEditorSettings::on_btnHelp_clicked() {}
void TNotationEditorSettings::on_btnUpPart_clicked() {}
void TNotationEditorSettings::on_BeatGrouping_currentIndexChanged(int) {}
void TNotationEditorSettings::on_PartInstrument_currentIndexChanged(int) {}
void TNotationEditorSettings::on_PartName_textEdited(const QString &) {}
void TNotationEditorSettings::on_Parts_currentRowChanged() {}
void TNotationEditorSettings::on_TimeSig_currentIndexChanged(int) {}
void TNotationEditorSettings::on_tonality_currentIndexChanged(int) {}
void TNotationEditorSettings::PitchedGroup_clicked() {}
