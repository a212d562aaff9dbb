/*
 * Counts the '\n' bytes in three blocks of a device and scales them to its size, or counts them
 * all when the device is no larger than three blocks. The path overload opens the file and leaves
 * the work to the device overload.
 */
#include "plot/data/linecountestimate.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <vector>

namespace Zv::Plot {

namespace {

constexpr qint64 sampleBytes = 64 * 1024;

} // namespace

quint64 estimateLineCount(QIODevice &device)
{
    if (!device.isOpen() || !device.isReadable() || device.isSequential())
        return 0;
    const qint64 size = device.size();
    if (size <= 0)
        return 0;

    const qint64 startPosition = device.pos();
    // Up to 196608 bytes the samples would cover the file anyway. Above that they never overlap:
    // at 196609 bytes they start at 0, 65536 and 131073.
    const bool wholeFile = size <= 3 * sampleBytes;
    std::array<qint64, 3> offsets = {0, size / 2 - sampleBytes / 2, size - sampleBytes};
    std::vector<char> buffer(std::size_t(std::min(size, sampleBytes)));

    quint64 lineEnds = 0;
    qint64 sampled = 0;
    char last = '\n';
    bool failed = false;
    if (wholeFile) {
        // Read everything: the count is exact.
        if (!device.seek(0))
            failed = true;
        while (!failed) {
            const qint64 n = device.read(buffer.data(), qint64(buffer.size()));
            if (n < 0)
                failed = true;
            if (n <= 0)
                break;
            lineEnds += quint64(std::count(buffer.data(), buffer.data() + n, '\n'));
            sampled += n;
            last = buffer[std::size_t(n - 1)];
        }
    } else {
        for (const qint64 offset : offsets) {
            if (!device.seek(offset)) {
                failed = true;
                break;
            }
            // A short read does no harm: the ratio below uses the bytes really read.
            const qint64 n = device.read(buffer.data(), sampleBytes);
            if (n <= 0) {
                failed = true;
                break;
            }
            lineEnds += quint64(std::count(buffer.data(), buffer.data() + n, '\n'));
            sampled += n;
        }
    }
    // Reached after a failure too, because the loops break instead of returning.
    device.seek(startPosition);

    if (failed || sampled == 0)
        return 0;
    // A last line without a line end counts as well: "a\nb" and "a\nb\n" both give 2.
    if (wholeFile)
        return lineEnds + (last != '\n' ? 1 : 0);
    // With 3000 line ends in 196608 sampled bytes, a device of 1966080 bytes gives 30000.
    if (lineEnds == 0)
        return 0;
    // Lines per sampled byte, scaled to the whole size.
    return quint64(double(size) * double(lineEnds) / double(sampled) + 0.5);
}

quint64 estimateLineCount(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return estimateLineCount(file);
}

} // namespace Zv::Plot
