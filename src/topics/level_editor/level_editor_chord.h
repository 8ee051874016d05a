#pragma once

#include "topics/level_chord/level_chord.h"

#include <QtCore/QSharedPointer>
#include <QtWidgets/QWidget>

#include <memory>

class TChord;

namespace Ui {
class LevelEditorChord;
}

// The chord page of the chord topics' level editors: the chords of the level in a two-list
// picker and, for the chord current in the included list, the major and minor contexts in
// which the level asks it. The page works on copies of the level's chords and hands them
// back on scraping, so a chord excluded and included again keeps its contexts meanwhile.
class TLevelEditorChord : public QWidget
{
    Q_OBJECT

public:
    explicit TLevelEditorChord(QWidget *parent = nullptr);
    ~TLevelEditorChord() override;

    // The topic chooses the naming style and which library chords are offered.
    void showChords(const TLevelChord &level, int topicNum);
    void scrapeChords(TLevelChord &level);
    // Disabled contexts mean every chord is asked in its default contexts.
    void setContextsEnabled(bool enabled);

private Q_SLOTS:
    void on_chords_selectedRowChanged(int row);

private:
    void scrapeContexts();
    void showContexts(int row);

    std::unique_ptr<Ui::LevelEditorChord> ui;
    TLevelChord mWorking;
    QSharedPointer<TChord> mCurrent;
    bool mFilling = false;
};
