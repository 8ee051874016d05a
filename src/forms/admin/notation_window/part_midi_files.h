#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TNotationScore;
class TTaskResult;

// The MIDI files of a score's parts: one file per part beside the chosen name, each holding
// the whole score with that part in front (louder) and the others behind. A part's name
// comes from whatever file was loaded, so it is made one plain file-name component before
// it joins the file name, and no two parts share a file.
class TPartMidiFiles
{
    Q_DECLARE_TR_FUNCTIONS(TPartMidiFiles)

public:
    static constexpr int FrontVolume = 100;
    static constexpr int BackVolume = 50;
    static constexpr int NameMaxLength = 100;

    // The part's name as one file-name component: "/", "\", control characters and line
    // breaks become "_", leading dots go, at most NameMaxLength characters; an empty result
    // becomes "Part" and the part number (counted from 1).
    static QString nameComponent(const QString &partName, int partNumber);
    // For chosenName "dir/base.suffix": "dir/base_<component>.suffix" for each part, in
    // part order, a repeated component (letter case ignored) taking "_2", "_3", ...
    static QStringList fileNames(const QString &chosenName, const QStringList &partNames);
    // Writes the files of every part of the score, each through a file that replaces the
    // old one only once complete. False, with the file and the reason in result, at the
    // first file that cannot be written.
    static bool write(TTaskResult &result, const TNotationScore &score, const QString &chosenName,
                      QStringList *written = nullptr);
};
