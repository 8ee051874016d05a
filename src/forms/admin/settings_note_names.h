#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsNoteNames;
}

// The names of note values (American half and quarter notes or British minims and
// crotchets) and whether B natural is called H. Under a German program language only the
// American names are offered. Every change writes "LANG_RHYTHM" and
// "LANG_GERMAN_NOTATION" into the program settings; the hosting form saves them.
//
// The box reacts to toggled, which also fires when it is set from code, so hosts show
// the name style first and the German notation second.
class TSettingsNoteNames : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsNoteNames(QWidget *parent = nullptr);
    ~TSettingsNoteNames() override;

    // 1 American names, 0 British; a German program language always shows the American.
    void showNameStyle(int style);
    void retranslate();
    void updateLanguageState();

public Q_SLOTS:
    void setGermanNotation(bool value);
    void on_rhythm_us_clicked();
    void on_rhythm_uk_clicked();
    void on_germanNotation_toggled(bool checked);

private:
    void storeSettings();

    std::unique_ptr<Ui::formSettingsNoteNames> ui;
};
