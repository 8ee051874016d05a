/*
 * Checks a caller's bytes, registers them with Qt in the constructor and withdraws them in the
 * destructor, with m_registered telling whether there is anything to withdraw.
 */
#include "core/resources/memory_resource.h"

#include "core/resources/internal/rcc_header_p.h"
#include "core/resources/search_paths.h"

#include <QtCore/QResource>

TMemoryResource::TMemoryResource(const QByteArray &data)
    : m_data(&data)
{
    setupSearchPaths();
    const auto *bytes = reinterpret_cast<const uchar *>(m_data->constData());
    m_registered = isResourceDataPlausible(bytes, m_data->size())
                   && QResource::registerResource(bytes);
}

TMemoryResource::~TMemoryResource()
{
    // Qt finds the registration by its address, so the caller's array must not be changed in a way
    // that reallocates it meanwhile.
    if (m_registered)
        QResource::unregisterResource(reinterpret_cast<const uchar *>(m_data->constData()));
    m_registered = false;
}

bool TMemoryResource::isRegistered() const
{
    return m_registered;
}
