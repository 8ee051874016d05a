#pragma once

#include <QtCore/QString>

#include <memory>

// A resource file (.rcc) registered by path, so that its content reads through ":/" paths.
// The registration lasts until unregisterResourceFile or the record's end.
class TResourceFileRecord
{
public:
    explicit TResourceFileRecord(const QString &path);
    ~TResourceFileRecord();

    bool isRegistered() const;
    // The path the file was registered under; empty when registration failed.
    QString path() const;
    void unregister();

private:
    Q_DISABLE_COPY_MOVE(TResourceFileRecord)

    QString m_path;
};

// Registers the .rcc file at path (search-path prefixes such as "database:" allowed) under
// the root, setting up the search paths first. The record is never null; its path is
// empty when the file could not be registered.
std::unique_ptr<TResourceFileRecord> registerResourceFile(const QString &path);
void unregisterResourceFile(std::unique_ptr<TResourceFileRecord> &record);
