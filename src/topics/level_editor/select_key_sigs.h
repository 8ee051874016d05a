#pragma once

#include "content/music/tonality.h"
#include "widget/controls/group_box.h"

#include <QtCore/QList>

#include <memory>

class TButtonGroup;
class TKeyList;
class TLevelKeySigs;

namespace Ui {
class select_keysigs;
}

// Ticks for the fifteen key signatures (none, 1 to 7 sharps, 1 to 7 flats) and the switch
// that shows the signature. The boxes are the only state. Button ids: n sharps is n (0 for
// no accidentals), n flats is 7 + n. Signed numbers count sharps up and flats down.
class TSelectKeySigs : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool displayShowKeySig READ displayShowKeySig WRITE setDisplayShowKeySig)
    Q_PROPERTY(bool selectSingle READ selectSingle WRITE setSelectSingle)
    Q_PROPERTY(bool showKeySig READ showKeySig WRITE setShowKeySig)

public:
    explicit TSelectKeySigs(QWidget *parent = nullptr);
    ~TSelectKeySigs() override;

    // -1 outside -7..+7, so that no other box is ticked in its place.
    static int idOfSignedKeySig(int signedCount);
    static int signedKeySigOfId(int id);

    void showKeySigs(const TLevelKeySigs &block);
    // Reads disabled boxes too.
    void scrapeKeySigs(TLevelKeySigs &block) const;

    // The checked and enabled signatures as signed numbers, sharps first; empty while the
    // panel is disabled.
    QList<int> selectedKeySigs() const;
    void setSelectedKeySigs(const QList<int> &signedKeySigs);

    // Ticks the signatures of the list's keys of those tonalities.
    void showTonalityKeys(const TKeyList &keys, const QList<int> &tonalities);
    // Replaces the tonality's keys with the ticked signatures; a disabled panel leaves the
    // tonality without keys.
    void storeTonalityKeys(TKeyList &keys, TTonality tonality) const;
    void clearAll();

    bool displayShowKeySig() const;
    void setDisplayShowKeySig(bool display);
    bool selectSingle() const;
    void setSelectSingle(bool single);
    bool showKeySig() const;
    void setShowKeySig(bool show);

signals:
    // The user clicked a key-signature box.
    void keySigSelected();
    // The user clicked the show-signature box.
    void showKeySigChanged();

private:
    std::unique_ptr<Ui::select_keysigs> ui;
    TButtonGroup *keySigGroup;
};
