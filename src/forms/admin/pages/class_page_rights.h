#pragma once

class TAdminSession;

// Whether the signed-in user of the session may change a class's settings on the class
// pages: from the Assistant level up, as people's editors change classes.
bool mayChangeClassSettings(const TAdminSession *session);
