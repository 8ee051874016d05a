#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsHarmony;
}

// How chord progressions are labelled: figured bass (I, I6) or letters (I, Ib). A click
// writes "LANG_CHOPRO" into the program settings; the hosting form saves them.
class TSettingsHarmony : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsHarmony(QWidget *parent = nullptr);
    ~TSettingsHarmony() override;

    // 0 figured bass, 1 letters.
    void setLabelling(int value);
    void retranslate();

public Q_SLOTS:
    void on_chopro_figured_clicked();
    void on_chopro_letters_clicked();

private:
    void storeLabelling();

    std::unique_ptr<Ui::formSettingsHarmony> ui;
};
