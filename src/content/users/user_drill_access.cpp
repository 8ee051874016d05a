// Drills read the student's settings through this access: the drill framework lies below
// the user records.

#include "content/drill_user_access.h"
#include "content/users/user.h"

#include <QtCore/QCoreApplication>

namespace {

// Keeps no state and takes the user with each call, so one instance serves them all.
class TUserDrillAccess final : public TDrillUserAccess
{
public:
    Facts facts(const TUser &user) const override
    {
        // A snapshot: later changes to the user do not reach facts already handed out.
        Facts facts;
        facts.userNum = user.userNum;
        facts.allowanceChecks = user.allowanceChecks;
        facts.sendNotationXml = user.sendNotationXml;
        facts.allowPlayPause = user.allowPlayPause;
        facts.useInstrumentForDrills = user.useInstrumentForDrills;
        facts.instrumentKeyRangeNum = user.instrumentKeyRangeNum;
        facts.vocalRange = user.vocalRange();
        return facts;
    }

    int progressLevel(const TUser &user, int syllabusNum, int topicNum) const override
    {
        return user.progressLevel(syllabusNum, topicNum);
    }
};

void installUserDrillAccess()
{
    // Static because install() receives only its address, which has to stay valid after this
    // function returns.
    static TUserDrillAccess access;
    TDrillUserAccess::install(&access);
}

} // namespace

// Qt runs this when the application object is constructed; before that, this access is not
// installed.
Q_COREAPP_STARTUP_FUNCTION(installUserDrillAccess)
