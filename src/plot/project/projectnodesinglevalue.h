#pragma once

#include "plot/project/projectnodeitem.h"

#include <QChar>
#include <QColor>
#include <QPointF>

#include <cstring>

namespace Zv::Plot {

// How a node value type travels through QVariant and how two current values compare when the
// node decides whether its value changed.
template<typename T>
struct ProjectNodeValueTraits
{
    static bool fromVariant(const QVariant &value, T &out)
    {
        if (!value.isValid() || !value.canConvert<T>())
            return false;
        QVariant converted = value;
        if (!converted.convert(qMetaTypeId<T>()))
            return false;
        out = converted.value<T>();
        return true;
    }
    static QVariant toVariant(const T &value) { return QVariant::fromValue(value); }
    static bool sameCurrent(const QVariant &a, const QVariant &b) { return a == b; }
};

template<>
struct ProjectNodeValueTraits<char>
{
    // The kind decides which variants give a character (ProjectNodeChar).
    static bool fromVariant(const QVariant &, char &) { return false; }
    static QVariant toVariant(char value) { return QVariant(QChar(static_cast<uchar>(value))); }
    static bool sameCurrent(const QVariant &a, const QVariant &b) { return a == b; }
};

template<>
struct ProjectNodeValueTraits<double>
{
    static bool fromVariant(const QVariant &value, double &out)
    {
        if (!value.isValid() || !value.canConvert<double>())
            return false;
        bool ok = false;
        const double converted = value.toDouble(&ok);
        if (!ok)
            return false;
        out = converted;
        return true;
    }
    static QVariant toVariant(double value) { return QVariant(value); }
    // Bit for bit: 0.0 and -0.0 differ, two identical NaN values are equal.
    static bool sameCurrent(const QVariant &a, const QVariant &b)
    {
        if (a.canConvert<double>() && b.canConvert<double>()) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return std::memcmp(&x, &y, sizeof(double)) == 0;
        }
        return a == b;
    }
};

template<>
struct ProjectNodeValueTraits<QPointF>
{
    static bool fromVariant(const QVariant &value, QPointF &out)
    {
        if (!value.isValid() || !value.canConvert<QPointF>())
            return false;
        out = value.toPointF();
        return true;
    }
    static QVariant toVariant(const QPointF &value) { return QVariant(value); }
    // x and y bit for bit; values that are no points count as different.
    static bool sameCurrent(const QVariant &a, const QVariant &b)
    {
        if (!a.canConvert<QPointF>() || !b.canConvert<QPointF>())
            return false;
        const QPointF p = a.toPointF();
        const QPointF q = b.toPointF();
        const double px = p.x(), py = p.y(), qx = q.x(), qy = q.y();
        return std::memcmp(&px, &qx, sizeof(double)) == 0
                && std::memcmp(&py, &qy, sizeof(double)) == 0;
    }
};

// A value node of type T with saved value, override value, override flag and override source.
// The current value is the override while one is in force, else the saved value. An override
// is in force exactly when, at the moment it was set, it differed from the saved value.
template<typename T>
class ProjectNodeSingleValue : public ProjectNodeItem
{
public:
    using ValueType = T;

    ProjectNodeSingleValue(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                           const QString &shortDescription, const QString &longDescription,
                           const QString &key, const QVariant &defaultValue,
                           const ProjectNodeArgument &argument)
        : ProjectNodeItem(model, id, name, shortDescription, longDescription, key, defaultValue,
                          argument)
    {
        T converted{};
        if (ProjectNodeValueTraits<T>::fromVariant(defaultValue, converted)) {
            m_saved = converted;
            m_override = converted;
        }
    }

    QVariant savedValue() const override { return ProjectNodeValueTraits<T>::toVariant(m_saved); }
    QVariant overrideValue() const override
    {
        return ProjectNodeValueTraits<T>::toVariant(m_override);
    }
    bool isOverridden() const override { return m_overridden; }
    QString overrideSource() const override { return m_overrideSource; }

    bool setSavedValueTyped(const QVariant &value) override
    {
        const QVariant before = this->value();
        T accepted{};
        const bool ok = acceptValue(value, accepted);
        if (ok)
            m_saved = accepted;
        notifyIfChanged(before);
        return ok;
    }

    bool setOverrideValueTyped(const QVariant &value, const QString &source) override
    {
        const QVariant before = this->value();
        T accepted{};
        const bool ok = acceptValue(value, accepted);
        if (ok) {
            m_override = accepted;
            m_overridden = !(m_override == m_saved);
            m_overrideSource = source;
        }
        notifyIfChanged(before);
        return ok;
    }

    const T &savedTyped() const { return m_saved; }
    const T &overrideTyped() const { return m_override; }
    const T &currentTyped() const { return m_overridden ? m_override : m_saved; }

protected:
    // Sets saved and override value at construction, for kinds whose default conversion
    // differs from the plain QVariant one.
    void setInitialValue(const T &value)
    {
        m_saved = value;
        m_override = value;
    }

    // Whether the node takes the value, and as which T. Kinds add ranges and text words.
    virtual bool acceptValue(const QVariant &value, T &out) const
    {
        return ProjectNodeValueTraits<T>::fromVariant(value, out);
    }

    // Whether two current values (as value() gives them) are the same for change signalling.
    virtual bool sameCurrentValue(const QVariant &a, const QVariant &b) const
    {
        return ProjectNodeValueTraits<T>::sameCurrent(a, b);
    }

private:
    void notifyIfChanged(const QVariant &before)
    {
        if (!sameCurrentValue(before, this->value()))
            emitNodeChanged();
    }

    T m_saved{};
    T m_override{};
    bool m_overridden = false;
    QString m_overrideSource;
};

} // namespace Zv::Plot
