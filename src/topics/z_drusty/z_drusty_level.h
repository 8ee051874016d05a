#pragma once

#include "content/drumming/drum_styles.h"
#include "content/topics/topic_level.h"

#include <array>

// A level of the drum style topic (148, level table Z_DRUSTY): which of the fourteen drum
// styles may be asked and the tapping accuracy. STYLE_14 is written false with every row
// and never read. The level has no child rows.
class TZDruStyLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZDruStyLevel(QObject *parent = nullptr);
    ~TZDruStyLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;

    std::array<bool, TDrumFile::styleCount> styles{};
    int accuracy = 2;
};
