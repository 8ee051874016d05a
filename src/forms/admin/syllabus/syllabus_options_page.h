#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QString>

class QStackedWidget;
class TAppSession;
class TSyllabusOptionsChordWidget;
class TSyllabusOptionsTimeSigWidget;
class TSyllabusOptionsWidget;

// The drill options of one syllabus, one kind at a time in a stack: the general drill
// options (kind 34), the chord-symbol options (35) or the beat groupings of time
// signatures (36). It only shows the values and copies them back into the syllabus record
// of the session's list, which the Syllabus page writes with its next save.
class TSyllabusOptionsPage : public TAdminPage
{
    Q_OBJECT

public:
    enum Kind { DrillOptions = 34, ChordOptions = 35, BeamingOptions = 36 };

    TSyllabusOptionsPage(int formId, TAdminSession *session, QWidget *parent);
    ~TSyllabusOptionsPage() override;

    // Shows that syllabus's options of the kind; the window title, empty for another kind.
    QString titleFor(int syllabusNum, int kind);
    QString helpUrl() const override;
    void refreshPage() override;
    // The shown editor into the syllabus's drill options; false when the chord or beaming
    // editor refuses its values.
    bool scrapePage() override;

    int kind() const { return mKind; }
    int syllabusNum() const { return mSyllabusNum; }
    QStackedWidget *stack() const { return mStack; }

private:
    TAppSession *session() const;

    TSyllabusOptionsWidget *mDrillOptions = nullptr;
    TSyllabusOptionsChordWidget *mChordOptions = nullptr;
    TSyllabusOptionsTimeSigWidget *mTimeSigOptions = nullptr;
    int mSyllabusNum = 0;
    int mKind = 0;
    QStackedWidget *mStack = nullptr;
};
