#pragma once

#include <array>

// How often a chord is chosen within one of its groups: G_g_S is the percentage for group g
// while the groups of the set S are in use.
struct THar_DBGroupPerc
{
    enum Column {
        G_1_12, G_2_12, G_1_13, G_3_13, G_1_123, G_2_123, G_3_123, G_1_124, G_2_124, G_4_124,
        G_1_1234, G_2_1234, G_3_1234, G_4_1234, G_1_12345, G_2_12345, G_3_12345, G_4_12345, G_5_12345,
        COLUMN_COUNT
    };

    // The column names in the order of the enumeration.
    static constexpr std::array<const char *, COLUMN_COUNT> columnNames{
        "G_1_12", "G_2_12", "G_1_13", "G_3_13", "G_1_123", "G_2_123", "G_3_123", "G_1_124", "G_2_124", "G_4_124",
        "G_1_1234", "G_2_1234", "G_3_1234", "G_4_1234", "G_1_12345", "G_2_12345", "G_3_12345", "G_4_12345",
        "G_5_12345"};

    int groupNum = 0;
    std::array<int, COLUMN_COUNT> percentages{};
};
