/*
 * Specialises the typed accessors for char, looking the node up by id on each call and choosing
 * the conversion by the type that its variant holds.
 */
#include "plot/schema/settingsfile.h"

namespace Zv::Plot {

using Types::ProjectNodeID;

SettingsFile::SettingsFile(ProjectNode &root)
    : m_root(&root)
{ }

const ProjectNode *SettingsFile::findNode(ProjectNodeID id) const
{
    // The cast picks the const overload; m_root points to a non-const node even inside a const
    // method.
    return static_cast<const ProjectNode *>(m_root)->findNode(id, true);
}

ProjectNode *SettingsFile::findNode(ProjectNodeID id)
{
    return m_root->findNode(id, true);
}

template<>
bool SettingsFile::getValue<char>(ProjectNodeID id, char &out) const
{
    const ProjectNode *node = findNode(id);
    if (!node)
        return false;
    const QVariant value = node->value();
    if (!value.isValid())
        return false;
    switch (value.userType()) {
    case QMetaType::Char:
        out = value.value<char>();
        return true;
    case QMetaType::QChar: {
        // Character nodes hand their value around as a QChar of a Latin-1 code.
        const ushort code = value.toChar().unicode();
        // A code above 255 has no Latin-1 byte, so for example U+20AC (8364) is refused and out
        // keeps its value.
        if (code > 255)
            return false;
        out = static_cast<char>(static_cast<uchar>(code));
        return true;
    }
    default:
        break;
    }
    // A type with no conversion leaves out untouched; a convertible type whose value fails gives 0
    // and still true.
    if (!value.canConvert(QMetaType::Char))
        return false;
    QVariant converted = value;
    out = converted.convert(QMetaType::Char) ? converted.value<char>() : char(0);
    return true;
}

template<>
bool SettingsFile::setValue<char>(ProjectNodeID id, const char &value)
{
    ProjectNode *node = findNode(id);
    // The code as 0 ... 255, so Latin-1 characters above 127 reach the node as themselves.
    return node && node->setValue(QVariant(static_cast<int>(static_cast<uchar>(value))));
}

} // namespace Zv::Plot
