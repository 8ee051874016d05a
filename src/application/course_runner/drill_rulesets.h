// The part-writing and counterpoint rule sets a drill checks its answers against, taken
// from the session's cache by the drill's options.

#pragma once

#include <QtCore/QCoreApplication>

class TAppSession;
class TDrill;
class TTaskResult;

class TDrillRulesets
{
    Q_DECLARE_TR_FUNCTIONS(TPractiseRunner)

public:
    // Fills the drill's rule blobs from the session's (reloaded) rule sets. On failure sets
    // result and returns false; on success leaves result as it was.
    static bool load(TAppSession &session, TDrill &drill, TTaskResult &result);
};
