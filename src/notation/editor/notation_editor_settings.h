#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class TNotationCreativeOptions;
class TNotationScore;

namespace Ui {
class TNotationEditorSettings;
}

// The modal "Score Settings" dialog on a score: the number of bars, the key signature and
// the tempo, each offered only where the creative options let the student change it. The
// score is changed only when the dialog is accepted.
class TNotationEditorSettings : public QDialog
{
    Q_OBJECT

public:
    TNotationEditorSettings(TNotationScore *score, QWidget *parent);
    ~TNotationEditorSettings() override;

    // Runs the dialog for the options (none offers nothing to change); true when it was
    // accepted and its values applied to the score.
    bool showSettings(const TNotationCreativeOptions *options);

    // The values shown; applied by showSettings on acceptance.
    int barCount() const;
    int keySig() const;
    int tempo() const;

private:
    void prepare(const TNotationCreativeOptions *options);
    void apply();

    TNotationScore *score;
    bool barsOffered = false;
    bool keyOffered = false;
    bool tempoOffered = false;
    std::unique_ptr<Ui::TNotationEditorSettings> ui;
};
