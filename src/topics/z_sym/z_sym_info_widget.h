#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The symbol panel of lesson pages: the musical symbols a page names, filtered by category,
// with the symbol chosen.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZSymInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString symbolNumbers READ symbolNumbers WRITE setSymbolNumbers)

public:
    // The rhythm terminology names the note values (TDuration::Terminology).
    explicit TZSymInfoWidget(int terminology, QWidget *parent = nullptr);

    int terminology() const { return mTerminology; }
    QString symbolNumbers() const { return mSymbolNumbers; }
    void setSymbolNumbers(const QString &numbers) { mSymbolNumbers = numbers; }

private:
    int mTerminology = 0;
    QString mSymbolNumbers;
};
