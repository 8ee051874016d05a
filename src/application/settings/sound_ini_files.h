#pragma once

#include <QtCore/QString>

class TProgramSettings;

// What the sound settings save on this machine when they close: the INI file, and the
// user's own file as well when a student may choose the sounds. Empty on success, else the
// message for the user, naming the file that could not be written.
QString writeSoundIniFiles(TProgramSettings &settings);
