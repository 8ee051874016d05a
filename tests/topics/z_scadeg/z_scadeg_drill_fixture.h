#pragma once

#include "content/melody/melody_db.h"
#include "content/solfege/solfege_options.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/model/notation_score.h"
#include "packaged_time_signatures.h"
#include "topics/drill/drill_question.h"
#include "topics/z_scadeg/z_scadeg_assessor.h"
#include "topics/z_scadeg/z_scadeg_drill.h"
#include "z_scadeg_level_text.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// The melody material (rhythm fragments and note sets) and time signatures of the packaged
// database, loaded into their program-wide lists; empty on success, else what failed.
inline QString loadMelodyMaterial(TPackagedTimeSignatures &supplied)
{
    const QString error = supplied.load();
    if (!error.isEmpty())
        return error;
    qint64 count = 0;
    return loadMelodyData(supplied.connection(), count).join(u'\n');
}

// A drill on one level, with the default syllables of both blocks in the do style.
struct TScaDegDrillFixture
{
    explicit TScaDegDrillFixture(TSolfegeDoStyle doStyle = TSolfegeEnumNS::movableDo)
    {
        drill.setSingleLevel(&level, {});
        TSolfegeOptions::syllableChoices(drill.options.solfege.syllableTexts);
        drill.options.solfege.doStyle = doStyle;
    }

    // Generates a question after seeding; the drill's error text.
    QString generate(unsigned seed)
    {
        TRandom::seed(seed);
        return drill.generateQuestion();
    }

    // Fills the question and the assessor as the runner does.
    void fill()
    {
        question = TDrill::Question();
        assessor = std::make_unique<TZScaDegAssessor>();
        drill.fillQuestion(question, assessor.get());
    }

    TZScaDegLevel level;
    TZScaDegDrill drill{nullptr, nullptr};
    TDrill::Question question;
    std::unique_ptr<TZScaDegAssessor> assessor;
};

// The texts of a score's first row of bar widgets below the staff, in order.
inline QStringList rowTexts(const TNotationScore &score)
{
    QStringList texts;
    if (score.RowCount(false) == 0)
        return texts;
    for (const TNotationBarWidget *widget : score.RowWidgets(false, 0))
        texts.append(widget->Text());
    return texts;
}

// A signature without accidentals belongs to neither side.
inline bool sameSignature(const TKeySignature &a, const TKeySignature &b)
{
    return a.accidentals == b.accidentals && (a.accidentals == 0 || a.sharps == b.sharps);
}

// The sounding notes of a play list as "C5,E5".
inline QString soundingNotes(const TMidiPlayList &notes)
{
    return notes.pitches().toString();
}
