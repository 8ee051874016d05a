#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsCadence;
}

// The cadence names of drills and syllabi: British, or American with or without the
// perfect and imperfect authentic cadences. A click writes "LANG_CADENCE" into the
// program settings; the hosting form saves them.
class TSettingsCadence : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsCadence(QWidget *parent = nullptr);
    ~TSettingsCadence() override;

    // Shows a stored value; one outside 0 to 2 leaves every button clear.
    void setCadenceTerms(int value);
    void retranslate();

public Q_SLOTS:
    void on_cadence_uk_clicked();
    void on_cadence_us_perf_auth_clicked();
    void on_cadence_us_auth_clicked();

private:
    void storeCadence();

    std::unique_ptr<Ui::formSettingsCadence> ui;
};
