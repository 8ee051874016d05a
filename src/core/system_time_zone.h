#pragma once

// Names the system's time zone file in TZ when TZ is not set, before any thread starts.
// Unset, the C library looks at the zone file again for every conversion to local time,
// which every local date-time that Qt makes (each timestamp of each row read) asks for; named,
// the file is read once for the run. A change of the system's zone then needs a restart.
// Where the C library has no such file, and when TZ is already set, nothing changes.
void pinSystemTimeZone();
