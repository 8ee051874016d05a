#pragma once

#include "content/music/clef_type.h"
#include "content/music/pitch.h"
#include "topics/drill/drill_assessor.h"

// Marks a stored enharmonic-notes question for courses and tests. Besides the base
// properties (the question type 1 or 2, and for type 1 the six choices with their note
// names in values and the right one's index in choice) it keeps the question note with
// its octave, the clef and whether double flats and double sharps may be answers. It can
// be made by its type name.
class TZEnhNotAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(bool allowDoubleFlat READ allowDoubleFlat WRITE setAllowDoubleFlat)
    Q_PROPERTY(bool allowDoubleSharp READ allowDoubleSharp WRITE setAllowDoubleSharp)
    Q_PROPERTY(TPitch questionNote READ questionNote WRITE setQuestionNote)
    Q_PROPERTY(TClefTypeNS::TClefType questionClef READ questionClef WRITE setQuestionClef)

public:
    explicit TZEnhNotAssessor(QObject *parent = nullptr);
    ~TZEnhNotAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    bool allowDoubleFlat() const { return mAllowDoubleFlat; }
    void setAllowDoubleFlat(bool value) { mAllowDoubleFlat = value; }
    bool allowDoubleSharp() const { return mAllowDoubleSharp; }
    void setAllowDoubleSharp(bool value) { mAllowDoubleSharp = value; }
    TPitch questionNote() const { return mQuestionNote; }
    void setQuestionNote(const TPitch &value) { mQuestionNote = value; }
    TClefTypeNS::TClefType questionClef() const { return mQuestionClef; }
    void setQuestionClef(TClefTypeNS::TClefType value) { mQuestionClef = value; }

private:
    bool mAllowDoubleFlat = false;
    bool mAllowDoubleSharp = false;
    TPitch mQuestionNote;
    TClefTypeNS::TClefType mQuestionClef = TClefTypeNS::ctTreble;
};
