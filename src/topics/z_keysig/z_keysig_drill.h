#pragma once

#include "content/music/key.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "notation/symbols/notation_key_sig.h"
#include "topics/drill/drill.h"

#include <array>

class TZKeySigLevel;

// The drill's question types (see TZKeySigDrill) and the kinds of signature a question
// asks for (TNotationKeySig::kind), as the topic's sources name them.
namespace ZKeySig {
constexpr int WhichKeyType = 0;
constexpr int RelativeMajorType = 1;
constexpr int RelativeMinorType = 2;
constexpr int EnterKeyType = 3;
constexpr int SharpKind = 0;
constexpr int FlatKind = 1;
} // namespace ZKeySig

// The drill of the key-signature topic. Its question types are the indexes of the
// level's question flags: 0 which key has the shown signature, 1 the relative major of a
// minor key, 2 the relative minor of a major key (all three answered by one of four
// keys), 3 entering the signature of a named key on an empty staff. The drill form
// reads the question type from here, writes the student's choice or entered signature
// back, and the drill checks it.
class TZKeySigDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 4;

    TZKeySigDrill(TTopic *topic, QObject *parent);
    ~TZKeySigDrill() override;

    QString generateQuestion() override;
    // The name of the key that answers the question.
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // The shared result page with the correct answer's staff above and the student's
    // below.
    QWidget *resultForm(QWidget *parent) override;

    // The state of the current question; generateQuestion resets it.
    int questionType = 0;
    int clef = 0; // a TClefType
    TKey questionKey;
    QString instructions;
    bool showBarLineFinal = false;
    // The question key for types 0 and 3, its relative key for types 1 and 2.
    TKey answerKey;
    int correctChoice = -1;
    std::array<TKey, ChoiceCount> choices;
    // What the student answered: the ticked choice (-1 none), the key the answer stands
    // for (tonality tonNone: none), and for type 3 a copy of the entered signature.
    int chosenChoice = -1;
    TKey chosenKey;
    TNotationKeySig enteredSignature;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    QString generateWhichKey();
    QString generateRelMajor();
    QString generateRelMinor();
    QString generateEnterKey();
    // The four choices around the answer key, the answer at a random place. With relative
    // set only keys of the answer's tonality are offered.
    QString generateChoices(const TKey &answer, bool relative);
    QString generateRelative(TTonality asked, Generator &generator, const QString &format, const QString &noneError);

    Generator mQuestionTypeGenerator;
    Generator mWhichEnterGenerator;
    Generator mRelMajorGenerator;
    Generator mRelMinorGenerator;
    TZKeySigLevel *mLevel = nullptr;
};
