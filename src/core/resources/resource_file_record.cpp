/*
 * Ties the registration of one resource file to an object's lifetime, with a non-empty m_path as
 * the only sign that the file is registered.
 */
#include "core/resources/resource_file_record.h"

#include "core/resources/search_paths.h"

#include <QtCore/QResource>

TResourceFileRecord::TResourceFileRecord(const QString &path)
{
    if (QResource::registerResource(path))
        m_path = path;
}

TResourceFileRecord::~TResourceFileRecord()
{
    unregister();
}

bool TResourceFileRecord::isRegistered() const
{
    return !m_path.isEmpty();
}

QString TResourceFileRecord::path() const
{
    return m_path;
}

void TResourceFileRecord::unregister()
{
    if (m_path.isEmpty())
        return;
    QResource::unregisterResource(m_path);
    // Clearing the path makes a second call do nothing, such as the destructor's after
    // unregisterResourceFile.
    m_path.clear();
}

std::unique_ptr<TResourceFileRecord> registerResourceFile(const QString &path)
{
    setupSearchPaths();
    return std::make_unique<TResourceFileRecord>(path);
}

// Accepts a null pointer, and leaves the caller's pointer null in either case.
void unregisterResourceFile(std::unique_ptr<TResourceFileRecord> &record)
{
    if (record)
        record->unregister();
    record.reset();
}
