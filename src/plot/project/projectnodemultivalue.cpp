/*
 * Keeps a list setting as a row of single-value entry nodes, where each node can hold both a saved
 * value and an override for its position. Two sets of node pointers mark which entries belong to
 * the saved list and which to the override list, so the two lists can differ in length while
 * sharing nodes. Both setters go through setValues, which grows the row, stores the entries,
 * updates the marks and trims unused nodes at the end. Reading a list back walks the row and takes
 * the marked entries. A set may hold only pointers to nodes still in the row.
 */
#include "plot/project/projectnodemultivalue.h"

namespace Zv::Plot {

// The row starts empty: defaultValues is only the default of the whole list, and elementDefault is
// what each entry node created later starts from.
ProjectNodeMultiValue::ProjectNodeMultiValue(ProjectModelHooks *model, Types::ProjectNodeID id,
                                             const QString &name, const QString &shortDescription,
                                             const QString &longDescription, const QString &key,
                                             const QVariantList &defaultValues,
                                             const QVariant &elementDefault,
                                             const ProjectNodeArgument &argument)
    : ProjectNodeItem(model, id, name, shortDescription, longDescription, key,
                      QVariant(defaultValues), argument)
    , m_elementDefault(elementDefault)
{ }

ProjectNodeMultiValue::~ProjectNodeMultiValue() = default;

ProjectNodeItem *ProjectNodeMultiValue::elementAt(int index) const
{
    if (index < 0 || index >= elementCount())
        return nullptr;
    return m_elements[static_cast<size_t>(index)].get();
}

// The new node is in neither set, so it adds nothing to the saved or the override list until
// setValues marks it.
void ProjectNodeMultiValue::appendElement(const QVariant &value)
{
    std::unique_ptr<ProjectNodeItem> element = createElementNode(value);
    if (!element)
        return;
    // An element's change is this node's, and reaches the parent as such.
    connect(element.get(), &ProjectNode::nodeChanged, this,
            [this](Types::ProjectNodeID id, ProjectNode &node) { relayNodeChanged(id, node); });
    m_elements.push_back(std::move(element));
}

void ProjectNodeMultiValue::removeLastElement()
{
    if (m_elements.empty())
        return;
    const QVariant before = value();
    const ProjectNodeItem *last = m_elements.back().get();
    // The marks must go before the node is destroyed. A pointer left in a set could match a later
    // node allocated at the same address, which would then count as saved or overridden.
    m_saved.erase(last);
    m_overridden.erase(last);
    m_elements.pop_back();
    // The signal depends on the current value only, so removing an entry that does not show in
    // value() stays silent.
    if (before != value())
        emitNodeChanged();
}

QVariant ProjectNodeMultiValue::savedValue() const
{
    QVariantList values;
    for (const auto &element : m_elements) {
        // Unmarked nodes exist only for the other list. With saved [a,b] and override [x,y,z]
        // there are three nodes: the first two are marked saved, all three overridden, and this
        // returns [a,b].
        if (m_saved.count(element.get()) == 0)
            continue;
        const QVariant entry = element->savedValue();
        if (entry.isValid())
            values.append(entry);
    }
    return QVariant(values);
}

QVariant ProjectNodeMultiValue::overrideValue() const
{
    QVariantList values;
    for (const auto &element : m_elements) {
        if (m_overridden.count(element.get()) == 0)
            continue;
        const QVariant entry = element->overrideValue();
        if (entry.isValid())
            values.append(entry);
    }
    return QVariant(values);
}

bool ProjectNodeMultiValue::setSavedValueTyped(const QVariant &value)
{
    return setValues(value, false, QString());
}

bool ProjectNodeMultiValue::setOverrideValueTyped(const QVariant &value, const QString &source)
{
    return setValues(value, true, source);
}

// Writes the list by position: entry j goes to node j, on the saved or the override side. An entry
// that its node refuses makes the result false, but the remaining entries are still stored.
bool ProjectNodeMultiValue::setValues(const QVariant &values, bool asOverride,
                                      const QString &source)
{
    const QVariant before = value();
    bool ok = true;
    if (!values.isValid()) {
        // An invalid value drops both lists, whatever asOverride says. The sets are cleared along
        // with the nodes they point to.
        m_saved.clear();
        m_overridden.clear();
        m_elements.clear();
    } else if (values.userType() == QMetaType::QString || !values.canConvert<QVariantList>()) {
        // A single text is no list (QVariant would otherwise split nothing and take it whole).
        return false;
    } else {
        const QVariantList list = values.toList();
        const size_t count = static_cast<size_t>(list.size());
        for (size_t j = 0; j < count; ++j) {
            while (m_elements.size() <= j)
                appendElement(m_elementDefault);
            if (m_elements.size() <= j)
                return false; // no entry node could be made
            ProjectNodeItem *element = m_elements[j].get();
            const QVariant &entry = list.at(static_cast<int>(j));
            if (asOverride) {
                if (element->setOverride(entry, source))
                    m_overridden.insert(element);
                else
                    ok = false;
            } else {
                if (element->setValue(entry))
                    m_saved.insert(element);
                else
                    ok = false;
            }
        }
        // Nodes beyond the new list lose their mark on the side being written only; the other list
        // keeps its entries.
        for (size_t j = count; j < m_elements.size(); ++j) {
            if (asOverride)
                m_overridden.erase(m_elements[j].get());
            else
                m_saved.erase(m_elements[j].get());
        }
        // Only trailing nodes without any mark are removed, so the positions of the others do not
        // move. With saved [a,b] and override [x,y,z], a new override [x] unmarks the last two
        // nodes; the third is removed, while the second stays because it holds the saved b.
        while (!m_elements.empty()) {
            const ProjectNodeItem *last = m_elements.back().get();
            if (m_saved.count(last) > 0 || m_overridden.count(last) > 0)
                break;
            m_elements.pop_back();
        }
    }
    // The lists are compared as a whole because a shorter list changes value() even when no
    // remaining entry changes.
    if (before != value())
        emitNodeChanged();
    return ok;
}

QString ProjectNodeMultiValue::valueToText(const QVariant &value) const
{
    if (!value.isValid() || value.userType() == QMetaType::QString
        || !value.canConvert<QVariantList>())
        return QStringLiteral("<invalid>");
    // A temporary entry node provides the text form of its kind, so entries read as they would in
    // a single setting; two entries a and b give "[a,b]".
    const std::unique_ptr<ProjectNodeItem> entryNode = createElementNode(m_elementDefault);
    QStringList texts;
    const QVariantList list = value.toList();
    for (const QVariant &entry : list)
        texts.append(entryNode ? entryNode->valueToText(entry) : entry.toString());
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QVariant ProjectNodeMultiValue::textToValue(const QString &) const
{
    return QVariant();
}

bool ProjectNodeMultiValue::isOverridden() const
{
    for (const auto &element : m_elements) {
        if (element->isOverridden())
            return true;
    }
    if (m_overridden.empty())
        return false;
    // No single entry differs here, but the lists may still differ in length. With saved [a,b] and
    // override [a] the sets are unequal and the node counts as overridden; an override that marks
    // the same entries with no entry overridden does not.
    return m_overridden != m_saved;
}

// setValues hands one source to every entry it overrides, so the first source that is not empty
// speaks for the list.
QString ProjectNodeMultiValue::overrideSource() const
{
    for (const auto &element : m_elements) {
        const QString source = element->overrideSource();
        if (!source.isEmpty())
            return source;
    }
    return QString();
}

// Each use of the option gives one entry, so an error describes the form of an entry and not of
// the list.
QString ProjectNodeMultiValue::valueForm() const
{
    const std::unique_ptr<ProjectNodeItem> entryNode = createElementNode(m_elementDefault);
    return entryNode ? entryNode->valueForm() : valueSyntax();
}

bool ProjectNodeMultiValue::readCommandLine(const Base::App::CommandLineArguments &arguments,
                                            ProjectNodeErrorList &errors)
{
    QStringList texts;
    if (!commandLineTexts(arguments, texts))
        return true;
    bool ok = true;
    QVariantList values;
    // One temporary node parses all the texts; the row itself is not touched until every text has
    // been read.
    const std::unique_ptr<ProjectNodeItem> entryNode = createElementNode(m_elementDefault);
    if (!entryNode)
        return false;
    for (const QString &text : qAsConst(texts)) {
        const QVariant entry = entryNode->commandLineTextToValue(text);
        if (entry.isValid()) {
            values.append(entry);
        } else {
            errors.push_back(invalidOptionValueMessage(text));
            ok = false;
        }
    }
    // The list is taken whole or not at all. If the second of three texts is bad, it is reported,
    // the third is still checked, and no override is set.
    if (!ok)
        return false;
    return setCommandLineOverride(QVariant(values));
}

} // namespace Zv::Plot

#include "moc_projectnodemultivalue.cpp"
