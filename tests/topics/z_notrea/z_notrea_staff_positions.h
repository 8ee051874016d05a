#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The notes a note-reading question may sit on, written out per clef as the staff reads
// them: the staff's lines and spaces from the bottom up, and the ledger positions
// counted outwards from the staff.
struct TStaffPositions
{
    QString lines;
    QString spaces;
    QString aboveLines;
    QString aboveSpaces;
    QString belowLines;
    QString belowSpaces;
};

inline TStaffPositions staffPositions(int clef)
{
    switch (clef) {
    case 0:
        return {"E5 G5 B5 D6 F6", "F5 A5 C6 E6", "A6 C7 E7 G7", "G6 B6 D7 F7", "C5 A4 F4 D4", "D5 B4 G4 E4"};
    case 1:
        return {"G3 B3 D4 F4 A4", "A3 C4 E4 G4", "C5 E5 G5 B5", "B4 D5 F5 A5", "E3 C3 A2 F2", "F3 D3 B2 G2"};
    case 2:
        return {"F4 A4 C5 E5 G5", "G4 B4 D5 F5", "B5 D6 F6 A6", "A5 C6 E6 G6", "D4 B3 G3 E3", "E4 C4 A3 F3"};
    case 3:
        return {"D4 F4 A4 C5 E5", "E4 G4 B4 D5", "G5 B5 D6 F6", "F5 A5 C6 E6", "B3 G3 E3 C3", "C4 A3 F3 D3"};
    default:
        return {};
    }
}

// The naturals allowed on lines or in spaces with the given ledger counts.
inline QStringList allowedNaturals(int clef, bool onLine, int above, int below)
{
    const TStaffPositions table = staffPositions(clef);
    QStringList allowed = (onLine ? table.lines : table.spaces).split(u' ');
    allowed += (onLine ? table.aboveLines : table.aboveSpaces).split(u' ').mid(0, above);
    allowed += (onLine ? table.belowLines : table.belowSpaces).split(u' ').mid(0, below);
    return allowed;
}
