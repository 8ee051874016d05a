#pragma once

#include "topics/z_mod/modulation_level.h"

// A level of the modulation topic (table Z_MOD): the key-change level with the editor's
// "Show starting key signature" flag, which is stored and edited but changes no question.
class TZModLevel : public TLevelModulation
{
    Q_OBJECT

public:
    explicit TZModLevel(QObject *parent = nullptr);
    ~TZModLevel() override;

    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;

    bool showKeySignature = false;
};
