#pragma once

#include "widget/value/tree_widget.h"

#include <QtCore/QSharedPointer>

class TChord;

// The contexts of one library chord in one tonality, a row per context of the library:
// whether the chord belongs to it, whether it is the chord's default there, and whether
// the chord is non-standard there. The chord library editor shows one tree per tonality.
class TChordContextsEditor : public TTreeWidget
{
    Q_OBJECT

public:
    explicit TChordContextsEditor(QWidget *parent = nullptr);

    int mode() const { return mMode; }
    // The tonality shown, 1 major or 2 minor; rebuilds the rows.
    void setMode(int mode);
    void showChordContexts(const QSharedPointer<TChord> &chord);
    void scrapeChordContexts(const QSharedPointer<TChord> &chord);

    QSize sizeHint() const override;

public Q_SLOTS:
    void myItemClicked(QTreeWidgetItem *item, int column);

private:
    static bool ticked(const QTreeWidgetItem *item, int column);
    static void setTicked(QTreeWidgetItem *item, int column, bool on);
    // A row the chord does not belong to shows only its first column.
    static void showMembership(QTreeWidgetItem *item, bool member);

    int mMode = 1;
};
