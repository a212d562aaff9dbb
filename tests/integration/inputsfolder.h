#pragma once

// The inputs a user really brings, written into a folder for both programs to load: common CSV
// files with ISO date-times (also with a zone), date-times in other layouts (unreadable in the
// first or a later line, or read with the options that name their layout), numbers and relative
// seconds, binary files (a program, gzip, random bytes with and without NUL, a NUL in text), a
// Latin-1 header, old Mac line ends, quoted fields, extra and empty fields, separators given as
// options, an empty file, a header without data, a folder, a device, a file without read
// permission and a file whose name is Latin-1. Each with the options it is loaded with and what
// a load of it must give: the rows, the time and values of the first row, the exit code of
// CurvaloCmd and the first message.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <unistd.h>

namespace InputsFolder {

struct Input
{
    QString name; // file name in the folder, or an absolute path (a device)
    int rows = 0; // rows of the dataset; -1: the file is refused, no dataset
    int exitCode = 0;
    QString message; // the first message of the load contains it; empty: no error
    QString skip; // why the input cannot be made here (checked when the folder is written)
    qint64 firstTime = -1; // ms since the epoch of the first row; -1: not checked
    QStringList options; // command-line options the file is loaded with
    // The values of the first row, one per tag in order, as the console exports them ("nan" for
    // an empty value); empty: not checked.
    QStringList firstValues;
};

// 2024-05-06 08:00:00 in Europe/Berlin, where the programs under test run.
constexpr qint64 berlinMorning = 1714975200000;

// What a refused timestamp field says, for "%1".
inline QString timestampAdvice(const QString &field)
{
    return QStringLiteral("Timestamp '%1' is neither a number nor a date-time like "
                          "2024-05-06 08:00:00: choose the timestamp format with "
                          "--load-timestamp-fmt, in \"Load Dataset Custom...\" or with a $ "
                          "keyword in the header (for example $DateTime_DMY)")
            .arg(field);
}

inline QString notText()
{
    return QStringLiteral("The file is not text: it holds NUL bytes");
}

// The name of the Latin-1 input, as the bytes a file system holds.
inline QByteArray latin1NameBytes()
{
    return QByteArray("fichier_\xE9t\xE9.csv");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the inputs into dir (program: a copy of a real program, the ELF input) and returns
// them. The Latin-1 name needs the file-name codec installed in the calling process.
inline QVector<Input> write(const QString &dir, const QString &program)
{
    QVector<Input> inputs;
    const auto add = [&](const QString &name, const QByteArray &bytes, int rows, int exitCode,
                         const QString &message, qint64 firstTime = -1,
                         const QStringList &options = QStringList(),
                         const QStringList &firstValues = QStringList()) {
        if (!writeBytes(QDir(dir).filePath(name), bytes))
            qFatal("cannot write %s", qPrintable(name));
        inputs.append({name, rows, exitCode, message, QString(), firstTime, options, firstValues});
    };

    add(QStringLiteral("iso_blank.csv"),
        "time,temperature,humidity\n2024-05-06 08:00:00,21.5,40\n2024-05-06 08:00:01,21.6,41\n"
        "2024-05-06 08:00:02,21.7,42\n",
        3, 0, QString(), berlinMorning);
    add(QStringLiteral("iso_t_fraction.csv"),
        "time,value\n2024-05-06T08:00:00.250,1\n2024-05-06T08:00:00.500,2\n", 2, 0, QString(),
        berlinMorning + 250);
    add(QStringLiteral("iso_no_header.csv"), "2024-05-06 08:00,1.5\n2024-05-06 08:01,2.5\n", 2, 0,
        QString(), berlinMorning);
    // An instant in UTC and one an hour ahead of it, whatever the local time zone.
    add(QStringLiteral("iso_zone_z.csv"),
        "time,value\n2025-01-02T03:04:00Z,1\n2025-01-02T03:04:10Z,2\n", 2, 0, QString(),
        1735787040000);
    add(QStringLiteral("iso_zone_offset.csv"),
        "time,value\n2025-01-02T03:04:00+01:00,1\n2025-01-02T03:04:10+01:00,2\n", 2, 0, QString(),
        1735783440000, {QStringLiteral("--load-timestamp-fmt=ISO8601")});
    // A time in another layout is never read in part (the "06.05" of a date as seconds): its
    // line is skipped with the ways to say what it is, and a file of such lines is refused.
    add(QStringLiteral("dmy_dots.csv"),
        "time,value\n06.05.2024 08:00:00,1\n06.05.2024 08:00:01,2\n", -1, 1,
        timestampAdvice(QStringLiteral("06.05.2024 08:00:00")));
    add(QStringLiteral("mdy_slashes.csv"), "time,value\n05/06/2024 08:00:00,1\n", -1, 1,
        timestampAdvice(QStringLiteral("05/06/2024 08:00:00")));
    add(QStringLiteral("time_then_words.csv"), "time,t,h\n08:00 May 6,14,71\n", -1, 1,
        timestampAdvice(QStringLiteral("08:00 May 6")));
    {
        QByteArray text = "time,t,h\n";
        for (int second = 5; second < 33; ++second)
            text += "01/01/2025 03:04:" + QByteArray::number(second).rightJustified(2, '0')
                    + ",14,71\n";
        add(QStringLiteral("dmy_slashes_28.csv"), text, -1, 1,
            timestampAdvice(QStringLiteral("01/01/2025 03:04:05")));
    }
    add(QStringLiteral("dmy_slashes_named.csv"),
        "time,value\n06/05/2024 08:00:00,1\n07/05/2024 08:00:00,2\n", 2, 0, QString(),
        berlinMorning,
        {QStringLiteral("--load-timestamp-fmt=DateTime1Column"),
         QStringLiteral("--load-date-fmt=DMY")});
    add(QStringLiteral("unreadable_first_line.csv"), "time,value\n06.05.2024 08:00,1\n1,2\n2,3\n",
        2, 0, timestampAdvice(QStringLiteral("06.05.2024 08:00")));
    add(QStringLiteral("unreadable_later_line.csv"),
        "$RelativeSec,value\n0,1\n06.05.2024 08:00,2\n2,3\n", 2, 0,
        QStringLiteral("Expected Format: Relative Sec"));
    // The first line whose time can be read chooses the layout, and only a stored date decides
    // the century of two-digit years: a first line in another layout ("03" read as a year) is
    // skipped, and the next one keeps its year.
    const qint64 februaryMorning = 1738551907750; // 2025-02-03 04:05:07.750 in Europe/Berlin
    add(QStringLiteral("first_line_other_layout.csv"),
        "time,a,b\n03.02.2025 04:05:06,1,2\n2025-02-03 04:05:07.750,1.75,96.25\n"
        "2025-02-03 04:05:08.750,2,97\n",
        2, 0, timestampAdvice(QStringLiteral("03.02.2025 04:05:06")), februaryMorning, {},
        {"1.75", "96.25"});
    add(QStringLiteral("first_date_refused.csv"),
        "$DateTime_YMD,a,b\n03.02.2025 04:05:06,1,2\n2025-02-03 04:05:07.750,1.75,96.25\n", 1, 0,
        QStringLiteral("Expected Format: DateTime YMD"), februaryMorning, {}, {"1.75", "96.25"});
    add(QStringLiteral("first_date_refused_iso8601.csv"),
        "time,a,b\n03.02.2025 04:05:06,1,2\n2025-02-03 04:05:07.750,1.75,96.25\n", 1, 0,
        QStringLiteral("Expected Format: DateTime YMD"), februaryMorning,
        {QStringLiteral("--load-timestamp-fmt=ISO8601")}, {"1.75", "96.25"});
    // Times that begin with a letter cannot be read: their lines are skipped, and a file of
    // only such lines is refused.
    add(QStringLiteral("letter_times.csv"), "time,a\nfoo,1\nbar,2\n", -1, 1,
        QStringLiteral("Skipped invalid line: 2"));
    add(QStringLiteral("weekday_times.csv"), "time,a\nMon 08:00,3\nTue 08:00,4\n", -1, 1,
        QStringLiteral("Skipped invalid line: 2"));
    add(QStringLiteral("absolute_ms.csv"), "t,v\n1600000000000,1\n1600000001000,2\n", 2, 0,
        QString(), 1600000000000);
    add(QStringLiteral("relative_seconds.csv"), "t,v\n0,1\n0.5,2\n1,3\n", 3, 0, QString());

    // Line ends, quotes and fields the header does not name.
    add(QStringLiteral("mac_line_ends.csv"),
        "time,t,h\r2024-05-06 08:00:00,14,71\r2024-05-06 08:00:10,14.1,70\r", 2, 0, QString(),
        berlinMorning);
    add(QStringLiteral("quoted_fields.csv"),
        "\"time\",\"Temp, outside\",\"h\"\n\"2024-05-06 08:00:00\",\"14.5\",\"71\"\n"
        "\"2024-05-06 08:00:10\",\"14.6\",\"70\"\n",
        2, 0, QString(), berlinMorning);
    // A field beyond the header's columns is the tag Tag<n> with its data; a later shorter line
    // misses data, and a column that first appears later misses it for the rows before.
    add(QStringLiteral("extra_fields.csv"),
        "time,t,h\n2024-05-06 08:00:00,14,71,5,6\n2024-05-06 08:00:10,14.1,70\n", 2, 0,
        QStringLiteral("Last Column: 4"), berlinMorning, {}, {"14", "71", "5", "6"});
    add(QStringLiteral("column_from_the_second_row.csv"),
        "time,t,h\n2024-05-06 08:00:00,14,71\n2024-05-06 08:00:10,14.5,70,5\n", 2, 0,
        QStringLiteral("Missing data for older timestamp"), berlinMorning, {}, {"14", "71", "nan"});
    // A quoted field is one field: a quoted number that holds the separator is no number, and
    // the fields after it keep their columns; with semicolons a quoted decimal comma reads.
    add(QStringLiteral("quoted_separator.csv"),
        "time,a,b,c\n2024-05-06 08:00:00,\"1,5\",\"2,25\",3\n"
        "2024-05-06 08:00:10,\"1,000.5\",4,5\n",
        2, 0, QStringLiteral("Invalid Data"), berlinMorning, {}, {"nan", "nan", "3"});
    add(QStringLiteral("quoted_decimal_commas.csv"),
        "time;a;b\n2024-05-06 08:00:00;\"1,5\";\"2,25\"\n2024-05-06 08:00:10;\"3,5\";4\n", 2, 0,
        QString(), berlinMorning, {}, {"1.5", "2.25"});
    add(QStringLiteral("empty_last_cells.csv"),
        "time,t,h\n2024-05-06 08:00:00,14,\n2024-05-06 08:00:10,14.1,\n", 2, 0, QString(),
        berlinMorning);
    add(QStringLiteral("empty_middle_cells.csv"),
        "time,t,h\n2024-05-06 08:00:00,,71\n2024-05-06 08:00:10,,70\n", 2, 0, QString(),
        berlinMorning);
    // A Latin-1 "°C" in a UTF-8 file is text, shown as a replacement character.
    add(QStringLiteral("latin1_header.csv"),
        "time,Temp \xB0" "C,h\n2024-05-06 08:00:00,14,71\n2024-05-06 08:00:10,14.1,70\n", 2, 0,
        QStringLiteral("Line 1 holds bytes that are not UTF8 text"), berlinMorning);
    // Separators given in the form a shell leaves of --load-col-sep="';'".
    add(QStringLiteral("semicolons.csv"),
        "time;t;h\n2024-05-06 08:00:00;14,5;71\n2024-05-06 08:00:10;14,6;70\n", 2, 0, QString(),
        berlinMorning, {QStringLiteral("--load-col-sep=';'"), QStringLiteral("--load-dec-pt=','")});
    // The same as a shell leaves of --load-col-sep=';' --load-dec-pt=, typed as the README shows.
    add(QStringLiteral("semicolons_bare.csv"),
        "time;t;h\n2024-05-06 08:00:00;14,5;71\n2024-05-06 08:00:10;14,6;70\n", 2, 0, QString(),
        berlinMorning, {QStringLiteral("--load-col-sep=;"), QStringLiteral("--load-dec-pt=,")});

    {
        QFile elf(program);
        if (!elf.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(program));
        add(QStringLiteral("program"), elf.readAll(), -1, 1, notText());
    }
    // A gzip member: its header (flags, time, system) and a deflate stream.
    add(QStringLiteral("data.csv.gz"),
        QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10)
                + qCompress(QByteArray("t,v\n1,2\n").repeated(50)).mid(6),
        -1, 1, notText());
    {
        QByteArray random(65536, '\0');
        QRandomGenerator generator(72);
        for (char &byte : random)
            byte = char(generator.bounded(256));
        add(QStringLiteral("random.bin"), random, -1, 1, notText());
        // The same without NUL bytes: still mostly no text.
        for (char &byte : random) {
            if (byte == '\0')
                byte = '\x01';
        }
        add(QStringLiteral("random_without_nul.bin"), random, -1, 1,
            QStringLiteral("of its first bytes are not UTF8 text"));
    }
    add(QStringLiteral("nul_in_text.csv"), QByteArray("t,v\n1,2\n3\0,4\n", 13), -1, 1, notText());

    add(QStringLiteral("empty.csv"), QByteArray(), -1, 1,
        QStringLiteral("No data in file: '%1' (the file is empty)"));
    // A header without data lines gives nothing to show: refused, as a file of which no line
    // can be stored.
    add(QStringLiteral("header_only.csv"), "time,A,B\n", -1, 1,
        QStringLiteral("No line of the file holds data: it has a header line but no data line"));

    if (!QDir(dir).mkdir(QStringLiteral("folder.csv")))
        qFatal("cannot make a folder");
    inputs.append({QStringLiteral("folder.csv"), -1, 1, QStringLiteral("(it is a folder)"),
                   QString()});
    inputs.append({QStringLiteral("/dev/null"), -1, 1, QStringLiteral("(it is not a regular file)"),
                   QString()});
    {
        const QString locked = QStringLiteral("unreadable.csv");
        writeBytes(QDir(dir).filePath(locked), "t,v\n1,2\n");
        QFile::setPermissions(QDir(dir).filePath(locked), QFileDevice::WriteOwner);
        inputs.append({locked, -1, 1, QStringLiteral("Permission denied"),
                       ::geteuid() == 0 ? QStringLiteral("permissions do not stop the superuser")
                                        : QString()});
    }
    {
        const QString name = QFile::decodeName(latin1NameBytes());
        if (QFile::encodeName(name) != latin1NameBytes())
            qFatal("the file-name codec is not installed");
        add(name, "t,v\n1600000000000,1\n1600000001000,2\n", 2, 0, QString());
    }
    return inputs;
}

} // namespace InputsFolder
