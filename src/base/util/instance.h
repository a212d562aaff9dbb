#pragma once

#include <QMutex>

#include <atomic>
#include <set>
#include <typeinfo>

namespace Zv::Base::Util {

// Counts every live object of a counted class. Counters are atomic: counted
// objects are also created and destroyed on worker threads.
class Instance
{
public:
    using CheckFunction = bool (*)();

    struct Registry
    {
        std::atomic<int> totalCount{0};
        QMutex mutex;
        std::set<CheckFunction> checks;
    };

    static Registry &registry();
    // Adds a check; a check that is already held is not added twice.
    static void registerInstanceCheck(CheckFunction check);
    // Runs every registered check (none is skipped) and returns true only when
    // all of them pass and no counted object is alive.
    static bool checkAllInstancesDestroyed();

protected:
    // Logs the class and the number of its objects still alive.
    static void reportLiveInstances(const char *typeName, int count);

    Instance() noexcept;
    Instance(const Instance &) noexcept;
    Instance &operator=(const Instance &) noexcept = default;
    ~Instance();
};

// Base of a counted class T (T derives from InstanceOf<T>). A class family is
// counted at its root class.
template<class T>
class InstanceOf : public Instance
{
public:
    static std::atomic<int> &instanceCount()
    {
        static std::atomic<int> &counter = createCounter();
        return counter;
    }

protected:
    InstanceOf() noexcept { ++instanceCount(); }
    InstanceOf(const InstanceOf &) noexcept
        : Instance()
    {
        ++instanceCount();
    }
    InstanceOf &operator=(const InstanceOf &) noexcept = default;
    ~InstanceOf() { --instanceCount(); }

private:
    static std::atomic<int> &createCounter()
    {
        static std::atomic<int> counter{0};
        registerInstanceCheck(&check);
        return counter;
    }

    static bool check()
    {
        const int count = instanceCount().load();
        if (count != 0)
            reportLiveInstances(typeid(T).name(), count);
        return count == 0;
    }
};

} // namespace Zv::Base::Util
