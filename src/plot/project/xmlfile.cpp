/*
 * Loads a tree of settings or project values from an XML file and saves it back, with a header and
 * under a lock file. A read drops the old tree, checks the first line, parses the elements into
 * nodes below the fixed document node and then picks up the header texts. A save stamps the
 * header, takes the lock and writes a replacement that takes the file's place only when complete.
 * Both directions share the validity flag: a failed read clears it, and saving is refused until a
 * later read succeeds.
 */
#include "plot/project/xmlfile.h"

#include "base/app/versioninfo.h"
#include "base/platform/replacementfile.h"
#include "base/util/log.h"
#include "plot/project/xmlnode.h"
#include "plot/project/xmlvaluetext.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Zv::Plot {

namespace {

// Deeper trees are refused while reading: the tree is freed and written
// recursively, and no file of this program nests more than a few levels.
constexpr int maxElementDepth = 512;
// The declaration test never reads more than this.
constexpr qint64 maxDeclarationBytes = 4096;

// The constructor gives this name to the document node and parse() expects it as the outermost
// element, so changing it makes existing files unreadable.
const QString &rootName()
{
    static const QString name = QStringLiteral("root");
    return name;
}

void logAndAppend(std::list<QString> &errors, const QString &text)
{
    Base::Util::appLog().writeLogLine(text);
    errors.push_back(text);
}

void log(const QString &text)
{
    Base::Util::appLog().writeLogLine(text);
}

// The index order (0 name, 1 version, 2 time stamp) is shared with the arrays in readHeader() and
// writeHeader(), and holdsTreeAsWritten() asks for 2 directly. The index is not checked, so only 0
// to 2 may be passed.
const XMLNode::Path &headerPath(int index)
{
    static const XMLNode::Path paths[] = {
            {QStringLiteral("header"), QStringLiteral("application-name")},
            {QStringLiteral("header"), QStringLiteral("version")},
            {QStringLiteral("header"), QStringLiteral("timestamp")},
    };
    return paths[index];
}

QString lockErrorText(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::NoError:
        return QStringLiteral("No error occurred");
    case QLockFile::LockFailedError:
        return QStringLiteral("Unknown");
    case QLockFile::PermissionError:
        return QStringLiteral("The lock file could not be created, for lack of permissions in "
                              "the parent directory.");
    // Leaves the switch so that this case and a value outside the enumeration share the text
    // below.
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("Unknown error. Out of disk space?");
}

// Why the lock file could not be made, in the system's words: a file of the lock's name is
// created and written as the lock does it, then removed. Empty when that works now.
QString lockCreationFailure(const QString &lockName)
{
    const QByteArray encoded = QFile::encodeName(lockName);
    // O_EXCL makes the call fail when the file exists, so a lock held by another process is
    // neither written to nor removed by the unlink below.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // EEXIST means that the name is taken by now, which is no creation problem to report.
    if (fd < 0)
        return errno == EEXIST ? QString() : Base::Platform::systemErrorText(errno);
    // About the size of the lock's text (process id, program, host name).
    const QByteArray content(256, '\n');
    // Creating an empty file can still succeed on a full disk, so some bytes have to be written to
    // bring that failure out.
    const ssize_t written = ::write(fd, content.constData(), size_t(content.size()));
    // Kept before close() and unlink(), which may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    ::unlink(encoded.constData());
    if (written < 0)
        return Base::Platform::systemErrorText(writeError);
    return QString();
}

// The lock leaves "<lock>.rmlock" behind when its owner dies while removing a stale lock; a
// leftover whose owner is gone is removed, one held by a live process stays.
void removeStaleLockRemovalLock(const QString &lockName)
{
    const QString name = lockName + QStringLiteral(".rmlock");
    if (!QFileInfo::exists(name))
        return;
    QLockFile leftover(name);
    // Stale only when its process is gone, however old it is.
    leftover.setStaleLockTime(0);
    // A timeout of 0 tries once without waiting, so a live holder costs no time. Success means the
    // leftover was taken over, and unlock() then deletes its file.
    if (leftover.tryLock(0)) {
        leftover.unlock();
        Base::Util::appLog().writeLogLine(
                QStringLiteral("Removed the stale lock file '%1'").arg(name));
    }
}

} // namespace

QString xmlDeclarationText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

QString versionNumberText()
{
    // The embedded version does not change while the program runs.
    static const QString text = [] {
        Base::App::VersionInfo info;
        info.readFromResources();
        return info.versionNumber();
    }();
    return text;
}

bool isXmlFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A failed read gives an empty array, which then fails the test for the opening characters.
    QByteArray line = file.read(maxDeclarationBytes);
    const int lineFeed = line.indexOf('\n');
    if (lineFeed >= 0)
        line.truncate(lineFeed);
    if (line.endsWith('\r'))
        line.chop(1);
    if (!line.startsWith("<?xml"))
        return false;
    // The first "?>" must be the last two bytes of the line. A declaration of 21 bytes has it at
    // 19 and passes, as 19 == 21 - 2; with a root element behind it on the same line the line is
    // longer and the file is refused.
    const int end = line.indexOf("?>");
    return end >= 0 && end == line.size() - 2;
}

QString projectFileSuffix()
{
    return QStringLiteral("zvp");
}

bool isProjectFile(const QString &path)
{
    // suffix() is the part after the last dot, so "a.b.zvp" counts. A matching suffix decides
    // without opening the file, which therefore need not exist.
    return QFileInfo(path).suffix().compare(projectFileSuffix(), Qt::CaseInsensitive) == 0
            || isXmlFile(path);
}

void reportXmlError(const QXmlStreamReader *reader, std::list<QString> &errors,
                    const QString &message, const XMLNode *node)
{
    QString text;
    if (reader) {
        // The node matters only together with a reader. For the header node the text becomes
        // "ERROR: XML: Line: 3, Col: 14: root/header: message".
        const QString nodePrefix = node ? QStringLiteral("%1: ").arg(node->pathText()) : QString();
        text = QStringLiteral("ERROR: XML: Line: %1, Col: %2: %3%4")
                       .arg(reader->lineNumber())
                       .arg(reader->columnNumber())
                       .arg(nodePrefix, message);
    } else {
        text = QStringLiteral("ERROR: XML: %1").arg(message);
    }
    logAndAppend(errors, text);
}

XMLFile::XMLFile(const QString &fileName, bool enabled, bool fixedGeometry)
    : m_enabled(enabled)
    , m_fixedGeometry(fixedGeometry)
    , m_fileName(fileName)
{
    // A disabled file has no document node. Methods that use m_root therefore test for this first
    // or are reached only through methods that do.
    if (m_enabled)
        m_root = std::make_unique<XMLNode>(rootName());
}

// Defined here because the header only declares XMLNode, and unique_ptr needs the complete type to
// delete the tree.
XMLFile::~XMLFile() = default;

QString XMLFile::lockFileName(const QString &fileName)
{
    return QStringLiteral("%1.lock").arg(fileName);
}

bool XMLFile::read(ErrorList &errors)
{
    errors.clear();
    // The document node itself stays, so a pointer from root() survives a new read, while pointers
    // to the nodes below it dangle.
    if (m_root && m_root->childCount() > 0) {
        log(QStringLiteral("Removing all XML nodes..."));
        m_root->removeAllChildren();
    }
    // Set before the early returns: a missing file counts as valid, which lets a later
    // writeLocked() create it.
    m_valid = true;

    if (!m_enabled) {
        m_readStatus = None;
        return true;
    }
    if (!QFileInfo::exists(m_fileName)) {
        m_readStatus = FileMissing;
        return true;
    }
    log(QStringLiteral("Reading XML file: '%1'...").arg(m_fileName));

    // Returns before the header is looked at and before the general failure line, so this case
    // adds a single error.
    if (!isXmlFile(m_fileName)) {
        logAndAppend(errors,
                     QStringLiteral("File '%1' is not an XML file. Missing XML header e.g. '%2'")
                             .arg(m_fileName, xmlDeclarationText()));
        m_readStatus = NotXmlFile;
        m_valid = false;
        return false;
    }

    bool result = true;
    m_readStatus = None;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reportXmlError(nullptr, errors,
                       QStringLiteral("Failed to open XML file for reading : '%1'").arg(m_fileName),
                       nullptr);
        m_readStatus = OpenFailed;
        result = false;
    } else {
        log(QStringLiteral("Parsing XML file: '%1'...").arg(m_fileName));
        QXmlStreamReader reader(&file);
        // Nodes parsed before the problem stay in the tree. m_valid becomes false below, which
        // keeps writeLocked() from saving that partial tree over the file.
        if (!parse(reader, errors)) {
            m_readStatus = ParseFailed;
            result = false;
        }
    }

    // Runs even after a failed open or parse, so such a read may report the header too. All three
    // header values are required: a file that parses but lacks one still fails the read, and
    // m_readStatus is not changed for it.
    if (!readHeader()) {
        reportXmlError(nullptr, errors,
                       QStringLiteral("Failed to read XML header from : '%1'").arg(m_fileName),
                       nullptr);
        result = false;
    }
    if (!result) {
        reportXmlError(nullptr, errors,
                       QStringLiteral("Failed to read XML file: '%1'").arg(m_fileName), nullptr);
    }
    m_valid = result;
    return result;
}

// Keeps `current` at the innermost open element: a start element moves it to the new child, an end
// element back to the parent. It is null before the document node opens, after it closes and after
// a refused element. A problem ends the loop only once the present token is handled, so one token
// can add several lines.
bool XMLFile::parse(QXmlStreamReader &reader, ErrorList &errors)
{
    XMLNode *current = nullptr;
    int depth = 0;
    bool problem = false;
    const auto report = [&](const QString &message, const XMLNode *node) {
        reportXmlError(&reader, errors, message, node);
        problem = true;
    };

    // atEnd() is also true once the reader has met a syntax error, which is why hasError() is
    // asked after the loop.
    while (!reader.atEnd() && !problem) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            // Only "value" marks an element as having a value; "value-bytes" without it is
            // ignored.
            const bool hasValue = attributes.hasAttribute(QLatin1String("value"));
            // A text XML cannot hold is written readable as the value and exactly as its bytes.
            const QString valueText = attributes.hasAttribute(QLatin1String("value-bytes"))
                    ? Base::Util::textOfExactForm(
                            attributes.value(QLatin1String("value-bytes")).toString())
                    : attributes.value(QLatin1String("value")).toString();
            const QString typeText = attributes.value(QLatin1String("type")).toString();

            if (current) {
                // depth counts the open elements, the document node included. That node makes it
                // 1, and an element that would open at 512 is refused, so 512 levels fit.
                if (depth >= maxElementDepth) {
                    report(QStringLiteral("Elements nested too deeply: '%1'").arg(name), current);
                    current = nullptr;
                } else {
                    // addChild() returns null for a name the parent already holds, so two siblings
                    // of the same name end the parse.
                    current = current->addChild(name, std::make_unique<XMLNode>(name));
                    if (!current)
                        report(QStringLiteral("Failed to create start element: '%1'").arg(name),
                               nullptr);
                }
            } else if (name == rootName()) {
                current = m_root.get();
            } else {
                report(QStringLiteral("Invalid root element name: '%1'").arg(name), nullptr);
                report(QStringLiteral("Failed to create start element: '%1'").arg(name), nullptr);
            }
            // A refused element has left current null and is not counted.
            if (current)
                ++depth;

            if (hasValue) {
                // Tested before current, so a value without a type gets this message even when its
                // element was refused.
                if (typeText.isEmpty()) {
                    report(QStringLiteral("Value missing type information: '%1'").arg(valueText),
                           current);
                } else if (!current) {
                    report(QStringLiteral("Value outside start element: '%1'").arg(valueText),
                           nullptr);
                } else {
                    // Nothing is stored unless both the type name and the text are accepted, so
                    // after either problem the node stays without a value.
                    const int type = Base::Util::xmlTypeFromName(typeText);
                    QVariant value;
                    if (type == QMetaType::UnknownType) {
                        report(QStringLiteral("Unknown type name: '%1'").arg(typeText), current);
                    } else if (!Base::Util::textToVariant(valueText, type, value)) {
                        report(QStringLiteral("Failed to convert string '%1' to value of type "
                                              "'%2'")
                                       .arg(valueText, typeText),
                               current);
                    } else {
                        current->setValue(value);
                    }
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringRef name = reader.name();
            // The document node has no parent, so its end brings current back to null and depth to
            // 0.
            if (current && current->name() == name) {
                current = current->parent();
                --depth;
            } else {
                report(QStringLiteral("Invalid end element: '%1'").arg(name.toString()), current);
            }
        }
    }

    // CustomError arises only from raiseError(); the reader's own errors, such as a document that
    // ends too early, count as syntax errors.
    const bool syntaxError = reader.hasError() && reader.error() != QXmlStreamReader::CustomError;
    if (syntaxError) {
        reportXmlError(&reader, errors,
                       QStringLiteral("Syntax error in XML file : '%1'").arg(reader.errorString()),
                       current);
    }
    if (syntaxError || problem) {
        reportXmlError(&reader, errors,
                       QStringLiteral("Failed to parse XML file : '%1'").arg(m_fileName), current);
        return false;
    }
    return true;
}

bool XMLFile::readHeader()
{
    if (!m_enabled)
        return true;
    log(QStringLiteral("Reading file header..."));
    QString *const targets[] = {&m_applicationName, &m_version, &m_timestamp};
    bool complete = true;
    for (int i = 0; i < 3; ++i) {
        QVariant value;
        // A missing element is no value; only an element without a value logs.
        if (m_root->getValue(headerPath(i), value)) {
            *targets[i] = value.toString();
        } else {
            // Cleared so that no text of an earlier read remains. The loop goes on, so the other
            // texts are still taken over.
            targets[i]->clear();
            complete = false;
        }
    }
    return complete;
}

bool XMLFile::writeHeader()
{
    if (!m_enabled)
        return true;
    // The last value is local time with milliseconds and no zone offset. It is made anew by each
    // call, so two saves of the same tree differ in it, and holdsTreeAsWritten() has to leave it
    // out.
    const QString values[] = {
            QStringLiteral("Curvalo"),
            versionNumberText(),
            QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
    };
    // setValue() creates missing nodes, so a tree that was never read from a file gets its header
    // here.
    for (int i = 0; i < 3; ++i) {
        if (!m_root->setValue(headerPath(i), QVariant(values[i])))
            return false;
    }
    return true;
}

bool XMLFile::writeLocked(ErrorList &errors)
{
    // An invalid tree comes from a failed read and may hold only part of the file, so saving it
    // would lose the rest.
    if (!m_valid) {
        logAndAppend(errors,
                     QStringLiteral("ERROR: Can't write invalid XML structure to file: '%1'")
                             .arg(m_fileName));
        return false;
    }
    if (!m_enabled)
        return true;

    log(QStringLiteral("Prepare Write XML file: '%1'...").arg(m_fileName));
    // A header problem is reported but does not stop the save; from here on the result comes from
    // writeFile() alone.
    if (!writeHeader())
        logAndAppend(errors, QStringLiteral("ERROR: Failed to set XML header."));

    const QString lockName = lockFileName(m_fileName);
    bool result = false;
    bool acquired = false;
    {
        // The surrounding block bounds the lock's life: the destructor releases a lock that is
        // still held when the block is left.
        QLockFile lock(lockName);
        // With 10 attempts of 500 ms each, a lock held elsewhere delays the caller by about 5
        // seconds before the save is given up.
        for (int attempt = 1; attempt <= lockAttempts; ++attempt) {
            if (attempt > 1)
                log(QStringLiteral("Retrying lock: '%1'").arg(lockName));
            log(QStringLiteral("Acquiring lock: '%1' (Attempt %2/%3)...")
                        .arg(lockName)
                        .arg(attempt)
                        .arg(lockAttempts));
            if (lock.tryLock(lockAttemptTimeoutMs)) {
                acquired = true;
                log(QStringLiteral("Lock acquired: '%1'").arg(lockName));
                removeStaleLockRemovalLock(lockName);
                log(QStringLiteral("Writing XML file: '%1'...").arg(m_fileName));
                // A failed write is not tried again, as the break below leaves the loop either
                // way.
                result = writeFile(errors);
                lock.unlock();
                break;
            }
            log(QStringLiteral("Failed to acquire lock: '%1'").arg(lockName));
            // Only a lock held elsewhere can go away; a lock file that cannot be made (a
            // read-only file system, a full disk) will not be made by trying again.
            if (lock.error() != QLockFile::LockFailedError)
                break;
        }
        if (!acquired) {
            // A lock file that could not be made says why in the system's words, already in
            // the first line (the one an error box shows).
            QString systemReason;
            // LockFailedError means that someone else holds the lock, so there is no system error
            // to look up and the general text is used.
            if (lock.error() == QLockFile::PermissionError
                || lock.error() == QLockFile::UnknownError)
                systemReason = lockCreationFailure(lockName);
            logAndAppend(errors,
                         systemReason.isEmpty()
                                 ? QStringLiteral("ERROR: Save failed. Unable to acquire lock: '%1'")
                                           .arg(lockName)
                                 : QStringLiteral("ERROR: Save failed. Unable to acquire lock: "
                                                  "'%1': %2")
                                           .arg(lockName, systemReason));
            logAndAppend(errors,
                         QStringLiteral("ERROR: Lock file error: '%1'")
                                 .arg(systemReason.isEmpty() ? lockErrorText(lock.error())
                                                             : systemReason));
        }
        log(QStringLiteral("Releasing lock: '%1'...").arg(lockName));
    }
    return result;
}

bool XMLFile::writeLockedIfChanged(ErrorList &errors)
{
    // The order matters: m_valid and m_enabled are tested before m_root is used, and the header is
    // stamped before the comparison, which searches for that stamp. Otherwise writeLocked()
    // decides, so its error for an invalid tree and its early success for a disabled file apply
    // here too.
    if (m_valid && m_enabled && writeHeader() && holdsTreeAsWritten()) {
        log(QStringLiteral("XML file unchanged, not written: '%1'").arg(m_fileName));
        return true;
    }
    return writeLocked(errors);
}

// Writes the tree to memory and compares it with the file in two pieces, before and after the time
// stamp. A failure on the way answers false, which leads to a normal save.
bool XMLFile::holdsTreeAsWritten() const
{
    // Only a regular file is read: a pipe or a device would block or answer anything.
    const QFileInfo info(m_fileName);
    if (!info.isFile())
        return false;
    QVariant stampValue;
    if (!m_root->getValue(headerPath(2), stampValue))
        return false;
    QByteArray fresh;
    {
        QBuffer buffer(&fresh);
        if (!buffer.open(QIODevice::WriteOnly))
            return false;
        QXmlStreamWriter writer(&buffer);
        // Dropped because a false result leads to writeLocked(), where the same write reports its
        // problems to the caller.
        ErrorList ignored;
        if (!m_root->write(writer, ignored) || writer.hasError() || !ignored.empty())
            return false;
    }
    // The time stamps of the file and of the tree may differ in length, by a few characters.
    constexpr qint64 stampSlack = 64;
    // A cheap test before reading: with 1000 fresh bytes, files of 936 to 1064 bytes go on to the
    // comparison.
    if (qAbs(info.size() - qint64(fresh.size())) > stampSlack)
        return false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bounds the read even if the file has grown since its size was taken: for 1000 fresh bytes at
    // most 1065 are read.
    const QByteArray onDisk = file.read(fresh.size() + stampSlack + 1);
    // The header comes first: up to the stamp's opening quote and from its closing quote on,
    // both must be the same.
    const QByteArray stamp = '"' + stampValue.toString().toUtf8() + '"';
    // The quotes make the match cover a whole attribute value. A stamp that is not found counts as
    // a change.
    const int at = fresh.indexOf(stamp);
    if (at < 0)
        return false;
    // Includes the opening quote. With that quote at 200 and a stamp of 23 characters, headBytes
    // is 201 and freshTail below is 200 + 25 - 1 = 224, the closing quote.
    const int headBytes = at + 1;
    if (!onDisk.startsWith(fresh.left(headBytes)))
        return false;
    // The stamp in the file may have another length, so its end is searched for and not computed.
    const int close = onDisk.indexOf('"', headBytes);
    if (close < 0)
        return false;
    const int freshTail = at + stamp.size() - 1;
    // Equal lengths are tested first, which keeps memcmp() within both arrays.
    return onDisk.size() - close == fresh.size() - freshTail
            && std::memcmp(onDisk.constData() + close, fresh.constData() + freshTail,
                           std::size_t(fresh.size() - freshTail))
            == 0;
}

// Runs under the lock taken by writeLocked(), which has also made sure that m_root exists.
bool XMLFile::writeFile(ErrorList &errors)
{
    // The file is replaced only after the whole document was written, so a
    // failed save leaves the previous file as it was. Opening removes what killed saves of
    // this file left behind.
    Base::Platform::ReplacementFile file(m_fileName);
    bool ok = file.open();
    QString reason = ok ? QString() : file.errorString();
    if (ok) {
        QXmlStreamWriter writer(&file.file());
        ok = m_root->write(writer, errors);
        // The stream writer only notes a device error, and XMLNode::write() reports on values
        // alone, so a full disk shows up here. This has to be asked before commit().
        if (writer.hasError()) {
            ok = false;
            reason = file.errorString();
        }
        // A value that cannot be converted also ends in discard(): the tree is saved whole or not
        // at all.
        if (ok) {
            ok = file.commit();
            if (!ok)
                reason = file.errorString();
        } else {
            file.discard();
        }
    }
    // When the tree itself could not be written, reason is empty and the details are already in
    // errors.
    if (!ok)
        logAndAppend(errors,
                     reason.isEmpty()
                             ? QStringLiteral("ERROR: Failed to write XML file: '%1'").arg(m_fileName)
                             : QStringLiteral("ERROR: Failed to write XML file: '%1': %2")
                                       .arg(m_fileName, reason));
    return ok;
}

} // namespace Zv::Plot
