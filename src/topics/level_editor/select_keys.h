#pragma once

#include "content/music/key_list.h"
#include "content/music/tonality.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class select_keys;
}

// The keys a level or question may use: a Major/Minor list beside the key-signature ticks
// of the tonality current in it. The ticks of both tonalities are kept in one key list, so
// moving between them keeps what was ticked for each. Minor shows the natural-minor keys
// (tonality 3) too but stores its ticks as tonality 2, so a natural-minor key that is also
// ticked is then held twice, once for each minor tonality.
class TSelectKeys : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool displayShowKeySig READ displayShowKeySig WRITE setDisplayShowKeySig)
    Q_PROPERTY(bool showKeySig READ showKeySig WRITE setShowKeySig)

public:
    explicit TSelectKeys(QWidget *parent = nullptr);
    ~TSelectKeys() override;

    void setSelectedKeys(const TKeyList &keys);
    // Stores the ticks on show first.
    TKeyList selectedKeys();

    bool displayShowKeySig() const;
    void setDisplayShowKeySig(bool display);
    bool showKeySig() const;
    void setShowKeySig(bool show);

signals:
    // The tonality on show and whether its signatures can be ticked (it is ticked itself).
    void tonalityChanged(TTonalityNS::TTonality tonality, bool enabled);

private slots:
    void on_tonalities_currentTonalityChanged();
    void on_tonalities_tonalityChecked();

private:
    void storeCurrentTonality();

    std::unique_ptr<Ui::select_keys> ui;
    TKeyList keys;
    // The tonality whose signatures are on show; 0 for none.
    int currentTonality = 0;
};
