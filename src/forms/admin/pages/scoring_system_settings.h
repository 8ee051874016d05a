#pragma once

#include "content/scoring_band.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QList>

#include <memory>

class QLabel;
class QLineEdit;
class TAdminForm;
class TAppSession;
class TButtonGroup;

namespace Ui {
class ScoringSystemSettings;
}

// How the school scores practice: how scores are shown, whether retries count as attempts,
// points per pitch in notation questions, the retry text and the message texts of the
// scoring bands. The page edits copies of the session's bands and stores everything in one
// transaction when its hosting form closes; the session gets the new bands once that
// commits. It shows at most seven bands, and no more than the session holds.
class TScoringSystemSettings : public TAdminPage
{
    Q_OBJECT

public:
    TScoringSystemSettings(int formId, TAdminSession *session, QWidget *parent);
    ~TScoringSystemSettings() override;

    // The page of form 14 in its hosting form (a dialog with a close button only).
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow);

    // The page's own copies of the session's bands.
    const TScoringBandList &bands() const { return mBands; }
    QString helpUrl() const override;
    // The texts again in the current language; reads no data.
    void refreshPage() override;
    // Checks and stores the page's changes, and the settings row while it is still to be
    // written; false (after saying why) keeps the form open.
    bool scrapePage() override;
    // Fills the controls from the settings and the session's bands.
    void showSettings();

private:
    TAppSession *session() const;
    // The bands the boxes show: the first seven of the page's list at most.
    qsizetype shownBands() const;
    void showBandLabels();

    std::unique_ptr<Ui::ScoringSystemSettings> ui;
    TButtonGroup *mScoreDisplay = nullptr;
    TScoringBandList mBands;
    QList<QLineEdit *> mBandBoxes;
    QList<QLabel *> mBandLabels;
};
