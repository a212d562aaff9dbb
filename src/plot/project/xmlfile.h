#pragma once

#include "base/util/instance.h"

#include <QString>

#include <list>
#include <memory>

class QWidget;
class QXmlStreamReader;

namespace Zv::Plot {

class XMLNode;

// One settings, project, import or export file: its name, its XML tree under
// the document node "root", the header texts of the last read and the
// outcome of that read. Reading and writing report every problem as one line
// in an error list (also written to the log).
class XMLFile final : public Base::Util::InstanceOf<XMLFile>
{
public:
    using ErrorList = std::list<QString>;

    enum ReadStatus {
        None = 0, // nothing read, not enabled, or the last read succeeded
        ParseFailed = 1, // the file was opened but parsing stopped with an error
        FileMissing = 2, // the file does not exist (an empty tree was read)
        NotXmlFile = 3, // the first line is no XML declaration
        OpenFailed = 4, // the file exists but cannot be opened
    };

    static constexpr int lockAttempts = 10;
    static constexpr int lockAttemptTimeoutMs = 500;

    // `fixedGeometry` is carried for the settings file: the main window then keeps its
    // default geometry and the workspace's geometry nodes cannot be edited.
    explicit XMLFile(const QString &fileName, bool enabled = true, bool fixedGeometry = false);
    ~XMLFile();

    XMLFile(const XMLFile &) = delete;
    XMLFile &operator=(const XMLFile &) = delete;

    // Replaces the tree by the file's contents. Clears errors first. A missing
    // file reads as success with an empty tree and readStatus FileMissing.
    bool read(ErrorList &errors);
    // Stamps the header and writes the whole tree under "<fileName>.lock".
    // The file is replaced only when everything was written. Appends to
    // errors.
    bool writeLocked(ErrorList &errors);
    // As writeLocked, but a regular file that already holds the tree, apart from the header's
    // time stamp, is left as it is: no lock, no new file, no waiting for the disk.
    bool writeLockedIfChanged(ErrorList &errors);

    bool writeHeader();
    bool readHeader();

    bool isEnabled() const { return m_enabled; }
    bool isFixedGeometry() const { return m_fixedGeometry; }
    const QString &fileName() const { return m_fileName; }
    // nullptr when not enabled.
    XMLNode *root() { return m_root.get(); }
    const XMLNode *root() const { return m_root.get(); }
    bool isValid() const { return m_valid; }
    ReadStatus readStatus() const { return m_readStatus; }
    const QString &applicationName() const { return m_applicationName; }
    const QString &version() const { return m_version; }
    const QString &timestamp() const { return m_timestamp; }

    static QString lockFileName(const QString &fileName);

private:
    bool parse(QXmlStreamReader &reader, ErrorList &errors);
    bool writeFile(ErrorList &errors);
    // Whether the file holds what writing the stamped tree would put there, the time stamp
    // aside.
    bool holdsTreeAsWritten() const;

    const bool m_enabled;
    const bool m_fixedGeometry;
    const QString m_fileName;
    QString m_applicationName;
    QString m_version;
    QString m_timestamp;
    std::unique_ptr<XMLNode> m_root;
    bool m_valid = true;
    ReadStatus m_readStatus = None;
};

// The XML declaration every file starts with.
QString xmlDeclarationText();

// True when the file's first line is an XML declaration: it begins with
// "<?xml" and its first "?>" ends it (a carriage return before the line feed
// is ignored). Only regular files are tested, and only their first 4 KiB.
bool isXmlFile(const QString &path);

// The extension of project files, without its dot.
QString projectFileSuffix();
// Whether a file is meant as a project: it has the project extension (in any letter case), or
// its first line is an XML declaration. Opening it tells whether it is a valid one.
bool isProjectFile(const QString &path);

// "major.minor.patch" of the program's version, "?.?.?" when it cannot be read.
QString versionNumberText();

// Formats one read problem ("ERROR: XML: Line: l, Col: c: <node path>: message",
// or "ERROR: XML: message" without a reader), logs it and appends it.
void reportXmlError(const QXmlStreamReader *reader, std::list<QString> &errors,
                    const QString &message, const XMLNode *node);

} // namespace Zv::Plot
