/*
 * Holds the process's one status factory in a function-local static; install deletes the previous
 * factory, so pointers from installed() end there.
 */
#include "plot/reader/readerstatusfactory.h"

namespace Zv::Plot {

namespace {

std::unique_ptr<ReaderStatusFactory> &installedFactory()
{
    static std::unique_ptr<ReaderStatusFactory> factory;
    return factory;
}

} // namespace

ReaderStatusFactory *ReaderStatusFactory::installed()
{
    return installedFactory().get();
}

void ReaderStatusFactory::install(std::unique_ptr<ReaderStatusFactory> factory)
{
    installedFactory() = std::move(factory);
}

} // namespace Zv::Plot
