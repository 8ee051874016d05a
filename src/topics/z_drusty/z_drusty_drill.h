#pragma once

#include "content/drumming/drum_styles.h"
#include "content/music/key_signature.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/tapping_drill.h"
#include "topics/drill/tapping_staff.h"

#include <optional>

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TZDruStyLevel;

// The drill of the drum style topic. A question is a drum-style file of one of the level's
// styles with the part of one drum silenced: the groove plays after a count-in bar and the
// student taps the silent part, shown as one-line notation (its first four bars), with one
// key. The form records the taps into the drill's tapping question; isAnswerCorrect
// matches them against every note of the part in the whole file.
class TZDruStyDrill : public TTappingDrill
{
    Q_OBJECT

public:
    TZDruStyDrill(TTopic *topic, QObject *parent);
    ~TZDruStyDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QWidget *resultForm(QWidget *parent) override;

    void resetQuestion();
    // The staff of the tapped part, as the drill and the form draw it.
    TTappingStaff staff(std::optional<int> justified) const;

    QSharedPointer<TDrumFile> file;
    int clef = 4;
    TKeySignature keySignature;
    int staffLines = 5;
    TMidiPlayList partNotes; // bars 1 to 4 of the tapped part, every note on MIDI note 60
    QString instructions;
    TSMF questionSMF; // the groove without the part, after a count-in bar
    TSMF loadedSMF;   // the groove as stored
    int tempo = 90;
    int timeSig = 8;
    QString beamGrouping;
    QString beatGrouping;

private:
    TZDruStyLevel *level() const;
};
