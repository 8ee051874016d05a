#pragma once

#include "topics/drill/drill.h"

class TSolfege;

// The drill of the solfege hand-sign topic: the picture of the hand sign of one of the
// level's degrees, answered by one of the seven syllables of the drill options (the base
// syllables of degrees 1 to 7, so a syllabus that renames them changes the choices). The
// hand sign is the program's record numbered by the degree; the drill form writes the
// ticked degree into chosenDegree.
class TZSolDrill : public TDrill
{
    Q_OBJECT

public:
    TZSolDrill(TTopic *topic, QObject *parent);
    ~TZSolDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    // The shared result page with the hand sign asked and, after a wrong answer, the one
    // chosen, each at half size.
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // The drill options' base syllable of the degree (1 to 7).
    QString syllable(int degree) const;
    // The zoom of the hand-sign pictures of the question and the feedback, in percent.
    static constexpr int PictureZoom = 50;

    // The address of the degree's hand-sign picture on the web service.
    static QString solfegeImageUrl(int degree);

    // The state of the current question; generateQuestion resets it.
    int questionDegree = 0;
    // The program's hand sign of the question degree; not owned.
    const TSolfege *handSign = nullptr;
    // The ticked degree, -1 when none.
    int chosenDegree = 0;
};
