#pragma once

#include "content/library/content_question.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QString>

#include <memory>

class TPhoneticPalette;

namespace Ui {
class PhoneticPaletteOptions;
}

// A small modal dialog in which a teacher checks the phonetic-symbol buttons that a drill
// hides from the student. The hidden buttons travel as their object names joined by ",".
class TPhoneticPaletteOptions : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TPhoneticPaletteOptions(QWidget *parent);
    ~TPhoneticPaletteOptions() override;

    // Runs the dialog modally on the hidden-buttons text with parent as its parent; the
    // checked buttons' names in the palette's order when editable, else the text given.
    static QString editHiddenButtons(const QString &hiddenButtons, bool editable, QWidget *parent);
    // The library question editor's use of it: edits the hidden buttons held in the options
    // of the question's blank-notation link. For an editable question whose text changed,
    // writes the options back into the link (creating the link, without extract, when
    // there is none) and marks the link and the question modified; true then.
    static bool editQuestion(const TContentQuestionPtr &question, QWidget *parent);

    TPhoneticPalette *palette() const;

protected:
    void retranslateUi() override;

private slots:
    void on_btnHelp_clicked();

private:
    std::unique_ptr<Ui::PhoneticPaletteOptions> ui;
};
