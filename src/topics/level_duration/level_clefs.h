#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class TSqlQuery;

// The clefs a level's questions may be written in. The flags are columns of the level's
// row. The percussion clef counts only where the owning topic offers it (none does yet):
// until then its flag is neither stored, read, checked nor chosen.
class TLevelClefs
{
    Q_DECLARE_TR_FUNCTIONS(TLevelClefs)

public:
    // Treble, alto, tenor or bass is selected, or percussion where it is offered.
    bool hasClef() const;
    // What the owning level reports when no clef is selected; empty otherwise.
    QString check() const;
    void bindValues(TSqlQuery &query) const;
    void readValues(TSqlQuery &query);
    // A clef type (TClefType) drawn evenly from the selected clefs; ctNone when none is.
    int chooseClef() const;

    bool treble = true;
    bool alto = false;
    bool tenor = false;
    bool bass = false;
    bool percussion = false;
    // Not stored: set by the owning level.
    bool percussionOffered = false;
};
