#pragma once

class QSqlDatabase;
class TTaskResult;

// The record of one successful sign-in (G_USER_LOGIN), which the inactive-students report
// reads: written by the program after its own sign-in to the embedded database or a
// school's server, and by the cloud service at its sign-in (a cloud client writes none).
// appNum is the program signed in to, 0 when not known.
bool recordSignIn(TTaskResult &result, const QSqlDatabase &database, int userNum, int appNum);
