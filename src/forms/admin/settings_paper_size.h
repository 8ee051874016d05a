#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsPaperSize;
}

// The printing options of reports: Letter or A4, one endless page, login names only and
// the extra scoring data. Every click copies the whole page into the program settings:
// the paper and login-name choice for the reports page to save, the extra scoring into
// the user's INI file at once.
class TSettingsPaperSize : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsPaperSize(QWidget *parent = nullptr);
    ~TSettingsPaperSize() override;

    // The setters show values and store nothing. Any name but "A4" shows Letter.
    void setPaperName(const QString &name);
    void setEndlessPage(bool endless);
    void setOnlyLoginName(bool on);
    void setExtraScoring(bool on);
    void setExtraScoringEnabled(bool enabled);
    bool onlyLoginName() const;
    bool extraScoring() const;

public Q_SLOTS:
    void scrapeSettings();

private:
    std::unique_ptr<Ui::formSettingsPaperSize> ui;
    bool mSuppress = true;
};
