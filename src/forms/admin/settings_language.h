#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsLanguage;
}

// The program language. Choosing an entry switches the running program to it at once and
// records it in "LANG_CURRENT"; the hosting form saves the settings. The page tells its
// neighbours when the chosen language becomes or stops being German, for the note names.
class TSettingsLanguage : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsLanguage(QWidget *parent = nullptr);
    ~TSettingsLanguage() override;

    // Refills the list with the application's languages; switches nothing.
    void fillLanguages();
    // The first entry whose code is exactly this one; -1 when none.
    int findLanguage(const QString &code) const;
    // Selects the code, else the default language, else the first entry; switches nothing.
    void setLanguageCode(const QString &code);

Q_SIGNALS:
    void setGermanNotation(bool value);

public Q_SLOTS:
    void on_comboLanguage_currentIndexChanged(int index);

private:
    QString currentCode() const;
    void selectWithoutSwitching(const QString &code);

    std::unique_ptr<Ui::formSettingsLanguage> ui;
    bool mGerman = false;
    bool mSuppress = false;
};
