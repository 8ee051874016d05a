#pragma once

#include "forms/results/result_page_mobile.h"

// The one question result page of the whole program. Every drill takes it through
// getForDrill, which resets it for that drill; the runner then sets the continue text and
// the answer sound, calls showResult and hosts the page in a TResultDesktopForm.
//
// The shared page has no parent, so no window can take it down with itself and the
// process-wide pointer cannot dangle; it is deleted when the application is about to
// quit, while QApplication still exists.
class TResultForm : public TResultPageMobile
{
    Q_OBJECT

public:
    // The shared page, made on first use and reset for the drill. The parent is that of
    // the window that asks; the page is hosted by each showing's dialog, not by it.
    static TResultForm *getForDrill(TDrill *drill, QWidget *parent);
    // Null before the first getForDrill and after the application's end.
    static TResultForm *shared();

    void resetForDrill(TDrill *drill);
    // Writes the verdict and the marks, plays the right or wrong answer sound and works
    // out the preferred size of the score pages; emits active.
    void showResult(const QString &title, const QString &marks);

private:
    explicit TResultForm(QWidget *parent = nullptr);

    void preferTwoScoreSize();
    void preferOneScoreSize();
};
