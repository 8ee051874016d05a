/*
 * Maps a file, checks its header and registers the mapped bytes with Qt; unload() undoes the
 * registration and then the mapping.
 */
#include "core/resources/resource_file_mapping.h"

#include "core/resources/internal/rcc_header_p.h"

#include <QtCore/QResource>

TResourceFileMapping::TResourceFileMapping() = default;

TResourceFileMapping::~TResourceFileMapping()
{
    unload();
}

bool TResourceFileMapping::isLoaded() const
{
    return m_loaded;
}

bool TResourceFileMapping::load(const QString &fileName)
{
    if (m_loaded)
        return fileName == m_fileName;

    // Stored before the outcome is known, so the name means something only while m_loaded is true.
    m_fileName = fileName;
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = m_file.size();
    // An empty file gets no mapping and fails below like one that cannot be mapped.
    m_data = size > 0 ? m_file.map(0, size) : nullptr;
    m_file.close();
    if (!m_data)
        return false;

    if (!isResourceDataPlausible(m_data, size) || !QResource::registerResource(m_data)) {
        m_file.unmap(m_data);
        m_data = nullptr;
        return false;
    }
    m_loaded = true;
    return true;
}

bool TResourceFileMapping::unload()
{
    if (!m_loaded)
        return true;
    // Unregistering comes first because Qt reads straight from the mapping; when it fails, the
    // short circuit leaves the file mapped.
    if (!QResource::unregisterResource(m_data) || !m_file.unmap(m_data))
        return false;
    m_data = nullptr;
    m_loaded = false;
    return true;
}
