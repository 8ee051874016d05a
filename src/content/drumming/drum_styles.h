#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <array>

class QSqlDatabase;
class TTaskResult;

// One MIDI file of C_DRUMMING: a drum rhythm of a style, about one drum part.
class TDrumFile
{
    Q_DECLARE_TR_FUNCTIONS(TDrumFile)

public:
    static constexpr int styleCount = 14;
    static constexpr int partCount = 10;

    QString partName() const;
    QString styleName() const;
    // Empty for a number outside the table.
    static QString partNameOf(int part);
    static QString styleNameOf(int style);
    // The General MIDI percussion note of a part; 0 for no part or one outside the table.
    static int partDrumNote(int part);

    QString MIDIFILE;
    int STYLE = 0;
    int PART = 0;
    // Held uncompressed, however it is stored.
    QByteArray MIDIFILE_BLOB;
};

// The drum style files, one list per style in the order the database gives them; one set
// for the process, read after every sign-in on the GUI thread.
class TDrumStyleData
{
public:
    static TDrumStyleData &instance();

    // Rows of a style outside the fourteen are skipped with a warning.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);

    // A file of the style chosen uniformly with the calling thread's generator; null when
    // the style has none or is no style.
    QSharedPointer<TDrumFile> randomFile(int style) const;
    static int partDrumNote(const TDrumFile &file) { return TDrumFile::partDrumNote(file.PART); }
    int styleFileCount(int style) const;
    int totalFileCount() const;

    std::array<QList<QSharedPointer<TDrumFile>>, TDrumFile::styleCount> styles;
};
