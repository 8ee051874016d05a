#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsScaleDegrees;
}

// The naming of scale degrees (Tonic and Dominant, First and Fifth, or numbers). The
// program keeps no setting for it, so a choice here is not stored.
class TSettingsScaleDegrees : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsScaleDegrees(QWidget *parent = nullptr);
    ~TSettingsScaleDegrees() override;

public Q_SLOTS:
    void on_scadeg_alphaName_clicked();
    void on_scadeg_ordinalName_clicked();
    void on_scadeg_number_clicked();

private:
    std::unique_ptr<Ui::formSettingsScaleDegrees> ui;
};
