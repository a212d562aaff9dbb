#pragma once

#include "plot/reader/csvbuffertagreader.h"

namespace Zv::Plot {

// Parses single numbers with the data file reader's rules, for checking that a written number
// reads back to the same float.
class TextToFloatingPointConverter : public CSVBufferTagReader
{
    Q_OBJECT

public:
    explicit TextToFloatingPointConverter(const CSVBufferReaderSettings &settings,
                                          QObject *parent = nullptr);
    ~TextToFloatingPointConverter() override;

    // True when the whole text is one number (or INF or NAN) and stores it in value.
    bool convert(const char *text, size_t length, float &value);
    bool convert(const QByteArray &text, float &value)
    {
        return convert(text.constData(), size_t(text.size()), value);
    }
};

} // namespace Zv::Plot
