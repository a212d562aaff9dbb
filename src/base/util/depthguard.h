#pragma once

namespace Zv::Base::Util {

// Counts one level of a nesting counter for the lifetime of a scope, so that code can tell a
// call made from inside itself (depth above 1) from an outer one.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

    int depth() const { return m_depth; }

private:
    int &m_depth;
};

} // namespace Zv::Base::Util
