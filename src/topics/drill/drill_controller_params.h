#pragma once

#include "topics/drill/drill.h"
#include "topics/drill/drill_piano_params.h"
#include "topics/drill/drill_piano_roll_params.h"
#include "topics/drill/drill_solfege_note.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The on-screen input controllers of a question.
class TDrill::ControllerParams
{
    Q_GADGET
    Q_PROPERTY(bool piano MEMBER piano)
    Q_PROPERTY(std::optional<TDrill::PianoParams> pianoParams MEMBER pianoParams)
    Q_PROPERTY(std::optional<TDrill::PianoRollParams> pianoRoll MEMBER pianoRoll)
    Q_PROPERTY(bool guitar MEMBER guitar)
    Q_PROPERTY(QList<TDrill::SolfegeNote> solfege MEMBER solfege)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(bool sticky MEMBER sticky)
    Q_PROPERTY(bool disableOther MEMBER disableOther)
    Q_PROPERTY(bool showFirstNote MEMBER showFirstNote)
    Q_PROPERTY(bool treatAsSharp MEMBER treatAsSharp)
    Q_PROPERTY(bool hideNotation MEMBER hideNotation)
    Q_PROPERTY(bool retryClearAnswer MEMBER retryClearAnswer)
    Q_PROPERTY(QString expectedNotesV2 MEMBER expectedNotesV2)
    Q_PROPERTY(QString defaultController MEMBER defaultController)
    Q_PROPERTY(TDrill::ControllerParams::Duplicates duplicates MEMBER duplicates)

public:
    // Which duplicate notes the controllers check.
    enum class Duplicates {
        NoCheck = 0,
        CheckNoteNum,
        CheckFirst,
        CheckFirstAIntRec
    };
    Q_ENUM(Duplicates)

    friend bool operator==(const ControllerParams &a, const ControllerParams &b) = default;

    bool piano = false;
    std::optional<PianoParams> pianoParams;
    std::optional<PianoRollParams> pianoRoll;
    bool guitar = false;
    QList<SolfegeNote> solfege;
    bool enabled = false;
    bool sticky = false;
    bool disableOther = false; // the other input controls are disabled
    bool showFirstNote = false;
    bool treatAsSharp = false; // black keys are spelled as sharps
    bool hideNotation = false;
    bool retryClearAnswer = false;
    QString expectedNotesV2;
    QString defaultController; // the controller shown first
    Duplicates duplicates = Duplicates::NoCheck;
};

Q_DECLARE_METATYPE(TDrill::ControllerParams)
