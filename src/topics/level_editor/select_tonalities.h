#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

namespace Ui {
class select_tonalities;
}

// The tonalities a key selector works on: a check list of Major (1) and Minor (2). Ticking
// an item chooses the tonality for the level; making an item current chooses which
// tonality's keys are being edited. The host hears of both separately.
class TSelectTonalities : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSelectTonalities(QWidget *parent = nullptr);
    ~TSelectTonalities() override;

    // The current item's tonality; 0 when no item is current.
    int currentTonality() const;
    // Makes the tonality's item current (row 0 when no item holds it) and returns its row.
    int setCurrentTonality(int tonality);
    bool isTonalityChecked(int tonality) const;
    // Reports nothing.
    void setTonalityChecked(int tonality, bool checked);

signals:
    // The user ticked or unticked a tonality.
    void tonalityChecked();
    void currentTonalityChanged();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_tonalities_itemToggled();
    void on_tonalities_itemSelected();

private:
    std::unique_ptr<Ui::select_tonalities> ui;
    // Set while the selector changes check states itself.
    bool updating = false;
};
