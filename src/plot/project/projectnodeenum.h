#pragma once

#include "plot/project/projectnodeeditorfactory.h"
#include "plot/project/projectnodeenumbase.h"
#include "plot/types/enumtraits.h"

namespace Zv::Plot {

// The enumeration node of one enumeration E; the label table comes from
// Types::EnumTraits<E>. The value always travels as the label text; files hold the keyword.
template<typename E>
class ProjectNodeEnum : public ProjectNodeEnumBase
{
public:
    using Traits = Types::EnumTraits<E>;

    // The default is given as text (label or keyword in any case). A text that names no value
    // leaves the default invalid and the value 0.
    ProjectNodeEnum(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const QString &defaultText,
                    const ProjectNodeArgument &argument)
        : ProjectNodeEnumBase(model, id, name, shortDescription, longDescription, key, QVariant(),
                              Traits::minimum, Traits::maximum, argument)
    {
        int parsed = 0;
        if (Types::parseEnumKeyword<E>(defaultText, parsed)) {
            ProjectNodeItem::setDefaultValue(QVariant(parsed));
            setInitialValue(parsed);
        } else {
            ProjectNodeItem::setDefaultValue(QVariant());
            setInitialValue(0);
        }
    }

    QVariant defaultValue() const override
    {
        return QVariant(enumLabel(ProjectNodeItem::defaultValue()));
    }
    // Takes the value as an int, or a label or keyword text that names a value.
    void setDefaultValue(const QVariant &value) override
    {
        if (value.userType() == QMetaType::QString) {
            const QVariant parsed = parseEnum(value);
            ProjectNodeItem::setDefaultValue(parsed.isValid() ? parsed : value);
            return;
        }
        ProjectNodeItem::setDefaultValue(value);
    }

    QVariant savedValue() const override { return QVariant(enumLabel(QVariant(savedTyped()))); }
    QVariant overrideValue() const override
    {
        return QVariant(enumLabel(QVariant(overrideTyped())));
    }

    QString valueToText(const QVariant &value) const override
    {
        if (!value.isValid() || !value.canConvert<QString>())
            return QStringLiteral("ERROR");
        return value.toString();
    }

    QVariant textToValue(const QString &text) const override
    {
        const QVariant parsed = parseEnum(QVariant(text));
        if (!parsed.isValid())
            return QVariant();
        return QVariant(enumLabel(parsed));
    }

    QString typeName() const override { return QStringLiteral("enum"); }
    QString valueSyntax() const override { return enumLabels().join(QLatin1Char('|')); }

    bool setSavedValueTyped(const QVariant &value) override
    {
        return ProjectNodeEnumBase::setSavedValueTyped(parseEnum(value));
    }

    bool setOverrideValueTyped(const QVariant &value, const QString &source) override
    {
        return ProjectNodeEnumBase::setOverrideValueTyped(parseEnum(value), source);
    }

    // Files hold the keyword.
    QVariant toFileValue(const QVariant &value) const override
    {
        return QVariant(value.toString().toLower());
    }

    bool readCommandLine(const Base::App::CommandLineArguments &arguments,
                         ProjectNodeErrorList &errors) override
    {
        QString text;
        if (!commandLineText(arguments, text))
            return true;
        int parsed = 0;
        if (Types::parseEnumKeyword<E>(text, parsed)
            && setCommandLineOverride(QVariant(Types::enumLabel<E>(parsed)))) {
            return true;
        }
        // Unknown words and keywords outside the node's range are both reported, so that a
        // failed start names the option.
        errors.push_back(invalidOptionValueMessage(text));
        return false;
    }

    ProjectNodeEditor *createEditor(QWidget *parent) override
    {
        return ProjectNodeEditorFactory::create(*this, parent);
    }

    QStringList enumLabels() const override { return Types::enumLabels<E>(); }

    QString enumLabel(const QVariant &value) const override
    {
        if (!value.isValid() || !value.canConvert<int>())
            return QStringLiteral("ERROR");
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok)
            return QStringLiteral("ERROR");
        return Types::enumLabel<E>(number);
    }

    QVariant parseEnum(const QVariant &value) const override
    {
        if (!value.isValid() || !value.canConvert<QString>())
            return QVariant();
        int parsed = 0;
        if (!Types::parseEnumKeyword<E>(value.toString(), parsed))
            return QVariant();
        return QVariant(parsed);
    }
};

} // namespace Zv::Plot
