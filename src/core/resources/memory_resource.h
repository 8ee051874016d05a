#pragma once

#include <QtCore/QByteArray>

// Resource data held in memory (a content update as received), registered under the root
// for the record's lifetime. The bytes stay the caller's and must outlive the record.
class TMemoryResource
{
public:
    explicit TMemoryResource(const QByteArray &data);
    // A temporary would be gone while Qt still reads from it.
    explicit TMemoryResource(QByteArray &&) = delete;
    ~TMemoryResource();

    bool isRegistered() const;

private:
    Q_DISABLE_COPY_MOVE(TMemoryResource)

    const QByteArray *m_data;
    bool m_registered = false;
};
