#pragma once

#include "content/music/pitch_range.h"

class TUser;

// What drills read of the student they run for. The user records lie in an area above
// the drills, so the users area installs this access when the program starts.
class TDrillUserAccess
{
public:
    struct Facts
    {
        int userNum = 0;
        float allowanceChecks = 1.0f;
        bool sendNotationXml = false; // scores also travel as MusicXML
        bool allowPlayPause = false;
        bool useInstrumentForDrills = false;
        int instrumentKeyRangeNum = 0;
        TPitchRange vocalRange;
    };

    virtual ~TDrillUserAccess() = default;

    // Null until the users area installs it.
    static TDrillUserAccess *instance();
    static void install(TDrillUserAccess *access);
    // The facts of a user; the defaults without a user or without an access.
    static Facts factsOf(const TUser *user);

    virtual Facts facts(const TUser &user) const = 0;
    // The user's last level of the topic in the syllabus, 0 when none.
    virtual int progressLevel(const TUser &user, int syllabusNum, int topicNum) const = 0;
};
