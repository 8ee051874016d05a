#pragma once

#include "content/rhythm_gen/rhy_generator.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QList>

#include <memory>

class TNotation;

namespace Ui {
class formLevelRhythmFragments;
}

// The modal choice of a rhythm level's fragments, or of the tuplet fragments it allows:
// every candidate of the generator as a row with a check box and the fragment drawn. Closing
// hands back the ticked fragment numbers; rhythm fragments must let the generator build a
// rhythm first. When not even every candidate together can, the close after the warning
// ends the dialog as Rejected, so the caller keeps what it had.
class TLevelEditRhythmFragments : public TKoldarForm
{
    Q_OBJECT

public:
    // The tuplet kind a row may be filtered by.
    enum TFragmentFilter { ffNone = 0, ffTriplet = 1, ffDuplet = 2, ffOther = 3 };

    TLevelEditRhythmFragments(const TRhy_Generator &generator, bool tuplets, QWidget *parent = nullptr);
    ~TLevelEditRhythmFragments() override;

    // 0 for a fragment without tuplets, else its kind by the ratio its rhythm text holds.
    static int tupletKind(const TRhy_DBFragment &fragment);

    QList<int> selectedFragments;

public Q_SLOTS:
    void onColDoubleClicked(int column);
    void filterChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;

private:
    // Whether the generator can build a rhythm from these fragments.
    bool generates(const QList<int> &fragments) const;
    void applyFilter();
    void setCaption();
    void showFragments(const QList<int> &ticked);

    std::unique_ptr<Ui::formLevelRhythmFragments> ui;
    int mFilter = ffNone;
    QList<TNotation *> mViews;
    TRhy_Generator mGenerator;
    QList<int> mCandidates;
    bool mTuplets = false;
};
