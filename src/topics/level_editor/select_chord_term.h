#pragma once

#include "widget/controls/group_box.h"

#include <memory>

namespace Ui {
class select_chord_term;
}

// The chord terminologies a harmony drill may use (functional names, degree numbers,
// roman numerals, in any combination) and whether inversions take their alternate names.
// The flags belong to the host's level; the host passes its own storage.
class TSelectChordTerm : public TGroupBox
{
    Q_OBJECT

public:
    explicit TSelectChordTerm(QWidget *parent = nullptr);
    ~TSelectChordTerm() override;

    // Ends by reporting the roman-numeral choice, so a host tied to romanChanged follows
    // every show.
    void showTerms(bool alpha, bool number, bool roman, bool alternateInversionNames);
    void scrapeTerms(bool &alpha, bool &number, bool &roman, bool &alternateInversionNames) const;

Q_SIGNALS:
    void romanChanged(bool checked);

private:
    std::unique_ptr<Ui::select_chord_term> ui;
};
