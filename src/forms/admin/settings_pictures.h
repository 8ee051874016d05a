#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsPictures;
}

// Which pictures answer feedback shows: the tick and cross only, or the full range. A
// click writes "RESULTPICTURE" into the program settings; the hosting form saves them.
class TSettingsPictures : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsPictures(QWidget *parent = nullptr);
    ~TSettingsPictures() override;

    // Shows the stored choice; any value but 2 is the tick and cross.
    void showSettings();

public Q_SLOTS:
    void on_pictureTickCross_clicked();
    void on_pictureAll_clicked();

private:
    void storePicture(int value);

    std::unique_ptr<Ui::formSettingsPictures> ui;
    bool mSuppress = false;
};
