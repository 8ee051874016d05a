/*
 * Puts the session fields back to their signed-out values; the constructor uses the same clear(),
 * so a new object and a reset one agree in every field set here.
 */
#include "database/http_ibase_common/cloud_login_data.h"

TCloudLoginData::TCloudLoginData()
{
    clear();
}

void TCloudLoginData::clear()
{
    userNum = -2;
    sessionId.clear();
    downloadUrls.clear();
    isLtiSession = false;
    ltiData.clear();
    dbVersion = -1;
    contentVersion = -1;
    mediaItemSizeLimit = 0;
    mediaItemSizeWarningLimit = 0;
    browserEnabled = false;
    lmsLaunchChooser = false;
    libraryQuestionsAll = false;
    libraryContentEdit = false;
    libraryMediaEdit = false;
    deleteFrozenUsers = false;
    loadKoldarDataFromCloud = false;
    recordingTimeLimit = 0;
}
