#pragma once

#include <QString>

#include <array>

namespace Zv::Plot {

class ProjectModel;

// The texts that decide how source names, plot names and timestamps are written on screen.
// Entries 0 to 2 are name formats with variable markers, entries 3 to 11 date-time formats.
enum class DisplayFormat {
    DataSourceName = 0,
    TimeSourceName = 1,
    PlotName = 2,
    TimestampMultiLine = 3,
    Timestamp = 4,
    VariableYear = 5,
    VariableMonth = 6,
    VariableDay = 7,
    VariableHour = 8,
    VariableMinutes = 9,
    VariableSeconds = 10,
    VariableMilliseconds = 11,
};

class DisplayFormats
{
public:
    static constexpr int count = 12;

    // The built-in defaults, equal to the defaults of the settings the table is filled from.
    DisplayFormats();

    QString &operator[](DisplayFormat format) { return m_formats[std::size_t(format)]; }
    const QString &operator[](DisplayFormat format) const { return m_formats[std::size_t(format)]; }
    QString &operator[](int index) { return m_formats.at(std::size_t(index)); }
    const QString &operator[](int index) const { return m_formats.at(std::size_t(index)); }

private:
    std::array<QString, count> m_formats;
};

// The program's one table: created with the defaults on first use (from any thread), then read
// and written on the GUI thread only. The project model fills it once from the settings after
// it has read its settings file, so changed settings take effect at the next start.
DisplayFormats &displayFormats();

// Reads the settings of the table's entries in entry order; stops quietly at the first setting
// that cannot be read, the remaining entries keep their texts.
void readDisplayFormats(DisplayFormats &formats, const ProjectModel &model);

// The display name of a tag: "%n" tag name, "%d" dataset index and "%t" tag index replaced in
// one pass, so a marker inside the tag name stays as written.
QString sourceDisplayName(const QString &tagName, unsigned dataSetIndex, unsigned tagIndex);
// The display name of a dataset's timestamps: "%d" dataset index.
QString timeSourceDisplayName(unsigned dataSetIndex);

} // namespace Zv::Plot
