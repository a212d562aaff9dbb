#pragma once

#include <memory>

class QWidget;

namespace Zv::Plot {

class CSVFileTagReader;

// How a reader reaches its progress panel without linking widget code: the GUI program
// installs the panel family at start-up; without it readers have no panel.
class ReaderStatusFactory
{
public:
    virtual ~ReaderStatusFactory() = default;

    // The panel of a file reader, wired to the reader's progress signals. The shared pointer
    // may be adopted by a status bar: the panel is unparented before it is deleted.
    virtual std::shared_ptr<QWidget> createStatus(CSVFileTagReader &reader) = 0;

    static ReaderStatusFactory *installed();
    static void install(std::unique_ptr<ReaderStatusFactory> factory);
};

} // namespace Zv::Plot
