#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The sign-in data of a cloud connection: what the connection signs in with, and what
// the service's start response gives back for the session. Every start handshake begins
// with clear(), so a failed or repeated sign-in never keeps the session of an earlier one.
class TCloudLoginData
{
public:
    TCloudLoginData();

    // Resets everything the start response fills; host, loginName, password and
    // schoolCode keep their values.
    void clear();

    QString host; // the endpoint that answered; set only in the copy the driver hands out
    QString loginName;
    QString password;
    QString schoolCode;
    int userNum = -2; // -2: nobody signed in
    QString sessionId;
    QStringList downloadUrls;
    bool isLtiSession = false;
    QString ltiData;
    int dbVersion = -1;      // -1: read from the database
    int contentVersion = -1; // -1: read from the database
    int mediaItemSizeLimit = 0;
    int mediaItemSizeWarningLimit = 0;
    bool browserEnabled = false;
    bool lmsLaunchChooser = false;
    bool libraryQuestionsAll = false;
    bool libraryContentEdit = false;
    bool libraryMediaEdit = false;
    bool deleteFrozenUsers = false;
    bool loadKoldarDataFromCloud = false;
    int recordingTimeLimit = 0;
};
