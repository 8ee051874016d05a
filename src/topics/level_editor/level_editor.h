#pragma once

#include <QtWidgets/QTabWidget>

class TDrill;
class TTopicLevel;

// The tabbed editor of a topic's level parameters. Each topic's editor builds its pages
// on it; the topic's factory makes one and hands it to the parent widget. Its hosts (the
// level edit window, the custom-level page) call init and showLevel for each level they
// show and saveLevel before they validate and store the level themselves: the editor
// writes nothing to the database.
class TLevelEditor : public QTabWidget
{
    Q_OBJECT

public:
    explicit TLevelEditor(QWidget *parent = nullptr);
    ~TLevelEditor() override;

    // Re-applies the editor's translated texts; the generated form also titles the
    // first page.
    virtual void retranslateUi() = 0;
    // Takes the drill and its current level (null when the drill has none). An editor
    // that overrides it calls this first.
    virtual void init(TDrill *drill);
    // Copies every setting of the level into the pages.
    virtual void showLevel() = 0;
    // Copies the pages back into the level object, which is the drill's own.
    virtual void saveLevel() = 0;

    // The factor by which pages multiply their design sizes.
    double uiScale() const;
    // The drill runs one level of its own (a custom level, a fixed list of library
    // questions) instead of a syllabus's levels.
    bool isCustomLevelDrill() const;

    TDrill *drill() const { return mDrill; }
    TTopicLevel *level() const { return mLevel; }

protected:
    // Room for the widest page, whichever tab is current.
    void showEvent(QShowEvent *event) override;

private:
    TDrill *mDrill = nullptr;
    TTopicLevel *mLevel = nullptr;
};
