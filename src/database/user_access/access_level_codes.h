#pragma once

// The database keeps its own code for each user access level (TUserAccessLevel) in
// G_USER.USER_ACCESS, REQUIRE_TOTP_FOR_ACCESS and the access parameters of reports.
// Anything outside the known values converts to 0 (Student / its code).
int accessLevelFromDb(int code);
int accessLevelToDb(int level);
