#pragma once

namespace Zv::Plot {

class DataView;

// The window that keeps the registry of open data views (the program's main window). A data
// view tells it when its initialisation has finished and, from its destructor, that it goes;
// the host finds the data view's host through the data view's main window.
class DataViewHost
{
public:
    virtual ~DataViewHost() = default;

    virtual void onDataViewInitialized(Zv::Plot::DataView &view) = 0;
    virtual void onDataViewDestructed(Zv::Plot::DataView &view) = 0;
};

} // namespace Zv::Plot
