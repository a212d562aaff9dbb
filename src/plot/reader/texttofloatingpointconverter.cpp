/*
 * Checks a single number by making the text the whole input of the inherited CSV parser and
 * requiring that readFloat uses it up.
 */
#include "plot/reader/texttofloatingpointconverter.h"

namespace Zv::Plot {

TextToFloatingPointConverter::TextToFloatingPointConverter(const CSVBufferReaderSettings &settings,
                                                           QObject *parent)
    : CSVBufferTagReader(settings, parent)
{ }

TextToFloatingPointConverter::~TextToFloatingPointConverter() = default;

bool TextToFloatingPointConverter::convert(const char *text, size_t length, float &value)
{
    if (!setInputBytes(text, length)) {
        setBuffer(std::string(text, length));
    }
    float parsed = 0.0f;
    // "1.5x" fails here although 1.5 was parsed, and value then keeps its previous content.
    if (!readFloat(parsed) || !atEnd())
        return false;
    value = parsed;
    return true;
}

} // namespace Zv::Plot

#include "moc_texttofloatingpointconverter.cpp"
