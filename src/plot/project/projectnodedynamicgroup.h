#pragma once

#include "plot/project/projectnodegroup.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Zv::Plot {

class ProjectNodeDynamicGroupElement;

// Orders unique identifiers by length first, so that decimal identifiers without leading
// zeros sort by value.
struct UniqueIdLess
{
    bool operator()(const QString &a, const QString &b) const
    {
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    }
};

// Thrown by nextUniqueId when the largest identifier cannot be incremented any further.
class UniqueIdExhaustedError : public std::runtime_error
{
public:
    explicit UniqueIdExhaustedError(const QString &logText);
    // The line written to the log when the error was raised.
    const QString &logText() const { return m_logText; }

private:
    QString m_logText;
};

// A group whose children are elements created while the program runs and when files are read
// (datasets, data views, axes, tool bars, recent files ...). It numbers its elements by
// position ("Axis[3]", key "axis_0000000003"), keeps them findable by unique identifier, gives
// them run-time node ids and stores them under keys with a ten-digit index suffix.
class ProjectNodeDynamicGroup : public ProjectNodeGroup
{
public:
    using ElementPair = std::pair<ProjectNodeDynamicGroupElement *, bool>;
    using ElementsByUid = std::map<QString, ProjectNodeDynamicGroupElement *, UniqueIdLess>;

    ProjectNodeDynamicGroup(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                            const QString &shortDescription, const QString &longDescription,
                            const QString &key);
    ~ProjectNodeDynamicGroup() override;

    ProjectNode *addChild(std::unique_ptr<ProjectNode> child) override;
    std::unique_ptr<ProjectNode> takeChild(Types::ProjectNodeID id) override;
    std::unique_ptr<ProjectNode> takeChildAt(int row) override;
    int removeAllChildren() override;
    // As every node's, but the elements not yet applied go at once (takeElementsByUid).
    void cancelPendingApply(bool recursive) override;
    ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) override;
    const ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) const override;
    ProjectNode *childAt(int row) override;
    const ProjectNode *childAt(int row) const override;
    int dynamicElementCount(bool recursive) const override;
    bool isDynamicGroup() const override;
    bool saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                   ProjectNodeErrorList &errors) override;
    bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                     ProjectNodeErrorList &errors) override;
    bool acceptsChild(ProjectNode *child) override;

    virtual ProjectNodeDynamicGroupElement *elementByUid(const QString &uid) const;
    virtual void
    collectElementsByUid(std::map<QString, ProjectNodeDynamicGroupElement *> &elements) const;
    virtual std::unique_ptr<ProjectNodeDynamicGroupElement> takeElementByUid(const QString &uid);
    // Takes every element of the identifiers at once (unknown ones are skipped) and renumbers
    // the elements that stay only once, each at most one rename: taking many elements one by
    // one would rename every later element for each of them. While the project holds its
    // renumbering, the names follow when the hold ends. The taken elements come back in the
    // order of their former rows.
    std::vector<std::unique_ptr<ProjectNodeDynamicGroupElement>>
    takeElementsByUid(const std::vector<QString> &uids);
    virtual ElementPair insertElementAt(quint64 index,
                                        std::unique_ptr<ProjectNodeDynamicGroupElement> element);
    virtual ElementPair insertElementByUid(const QString &uid,
                                           std::unique_ptr<ProjectNodeDynamicGroupElement> element,
                                           bool keepApplyState);
    // A new element of the group's kind with a fresh unique identifier, not yet added; none
    // when the group has no element kind. May throw UniqueIdExhaustedError.
    virtual std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState);
    // True when the elements' unique identifiers are their positions.
    virtual bool usesIndexAsUid() const;
    virtual bool loadElementFromXml(XMLFile &file, quint64 index, const QString &name,
                                    const ProjectNodeLoadOptions &options,
                                    ProjectNodeErrorList &errors);
    // The base key of the elements in files ("dataset", "axis" ...).
    virtual QString elementKeyPrefix() const;

    // The identifier after the largest one in use ("0" when there is none). Throws
    // UniqueIdExhaustedError after 4294967295.
    QString nextUniqueId() const;
    bool changeElementId(const QString &oldUid, const QString &newUid);
    bool elementNameAndKey(const ProjectNodeDynamicGroupElement *element, quint64 index,
                           QString &name, QString &key) const;
    // The element's id when it was added (its kind), -1 for an unknown element.
    int elementKindId(const ProjectNodeDynamicGroupElement *element) const;

    // The element at the position, or none.
    ProjectNodeDynamicGroupElement *elementAt(quint64 index) const;

    // Gives the elements whose names still tell an earlier position (their renaming was held
    // by the model, see ProjectModel::RenumberingHold) the name and key of their row.
    void renumberHeldElements();

private:
    struct Registration
    {
        int kindId = -1;
        QString baseName;
        QString baseKey;
    };

    bool registerElement(ProjectNodeDynamicGroupElement *element, int kindId, quint64 index,
                         const QString &uid);
    bool unregisterElement(int row, const QString &uid);
    void forgetElement(const ProjectNode *element);
    QString logKeyPath() const;

    std::map<quint64, ProjectNodeDynamicGroupElement *> m_elementsByIndex;
    ElementsByUid m_elementsByUid;
    std::map<const ProjectNodeDynamicGroupElement *, Registration> m_registrations;
    // The first row whose element may still carry the name of an earlier position, -1 when
    // every name is current.
    int m_staleNamesFrom = -1;
    unsigned m_localRuntimeId = Types::firstRuntimeProjectNodeId;
};

} // namespace Zv::Plot
