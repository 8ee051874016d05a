#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

// A resource file (a lesson or instrument pack) mapped into memory and registered from the
// mapping, which saves reading large packs into the heap. One file at a time: loading
// another needs unload() first.
class TResourceFileMapping
{
public:
    TResourceFileMapping();
    ~TResourceFileMapping();

    bool isLoaded() const;
    // True when fileName is now loaded: at once when it already was, false when another
    // file is loaded or this one cannot be mapped and registered.
    bool load(const QString &fileName);
    // True when nothing is loaded any more; a failed unload leaves the file loaded.
    bool unload();

private:
    Q_DISABLE_COPY_MOVE(TResourceFileMapping)

    QString m_fileName;
    uchar *m_data = nullptr;
    bool m_loaded = false;
    // Owns the mapping, which outlives the file being open.
    QFile m_file;
};
