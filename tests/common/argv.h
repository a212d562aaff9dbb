#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

namespace TestCommon {

// argc/argv for a list of arguments; the program path comes first.
class Argv
{
public:
    explicit Argv(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            m_storage << argument.toLocal8Bit();
        for (QByteArray &bytes : m_storage)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    int argc() const { return int(m_storage.size()); }
    char **argv() { return m_pointers.data(); }

private:
    QList<QByteArray> m_storage;
    std::vector<char *> m_pointers;
};

} // namespace TestCommon
