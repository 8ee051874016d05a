#pragma once

#include "topics/drill/drill.h"

class TAppSession;
class TGenericTopic;
class TTaskResult;

// The drill of a library topic. Every question comes from the content library, which the
// drill framework hands to its library engine; the drill itself never builds one.
class TGenericDrill : public TDrill
{
    Q_OBJECT

public:
    TGenericDrill(TGenericTopic *topic, QObject *parent);
    ~TGenericDrill() override;

    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // A drill without topic or parent that asks the one library question, for the session's
    // user, class and syllabus (the default syllabus when the class's is missing). The
    // caller owns it. The body lives with the session, which this area cannot see.
    static TGenericDrill *forQuestion(TAppSession &session, int questionNum);
    // Generates the library question once on such a drill; false with the reason in result.
    static bool testGenerate(TTaskResult &result, TAppSession &session, int questionNum);
};
