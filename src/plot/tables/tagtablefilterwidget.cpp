/*
 * Builds the filter bar and carries filter state both ways between its controls, its model
 * m_filter and the table. A click on the switch changes the model, whose signals reach
 * updateFilter through the connections made in attach; typing sets pattern and switch together and
 * calls updateFilter directly. State shown from a proxy takes the same setters, but m_showing is
 * then set and updateFilter returns before it reaches the table. fillColumnCombo starts and ends
 * the attachment to a proxy.
 */
#include "plot/tables/tagtablefilterwidget.h"

#include "plot/data/sortfilterproxymodel.h"
#include "plot/tables/tagtable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

namespace Zv::Plot {

namespace {

// Sets a flag for the lifetime of the guard and puts the old value back.
class ShowingGuard
{
public:
    explicit ShowingGuard(bool &flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~ShowingGuard() { m_flag = m_old; }

private:
    bool &m_flag;
    // Keeping the old value lets guards nest: in fillColumnCombo the outer guard sets true, the
    // one inside setFilterKeyColumn saves and restores true, and only the outer one brings back
    // false.
    bool m_old;
};

} // namespace

TagTableFilterWidget::TagTableFilterWidget(TagTable *table, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
{
    m_enable = new QToolButton(this);
    m_enable->setCheckable(true);
    m_enable->setFixedWidth(20);
    m_enable->setIcon(QIcon(QStringLiteral(":/images/Resources/icons8-filter-32.png")));
    m_enable->setToolTip(QStringLiteral("Enable/Disable Filter"));
    // toggled also fires when code calls setChecked, so the slot runs for shown states too;
    // m_showing keeps those from the table.
    connect(m_enable, &QToolButton::toggled, this, &TagTableFilterWidget::onGUIFilterEnabledChanged);

    m_pattern = new QLineEdit(this);
    m_pattern->setToolTip(QStringLiteral("Filter Pattern"));
    m_pattern->installEventFilter(this);
    // Only the user's typing decides whether the filter is on; a text shown from the proxy
    // changes the field without an edit.
    connect(m_pattern, &QLineEdit::textEdited, this, &TagTableFilterWidget::onGUIPatternChanged);

    m_edit = new QToolButton(this);
    m_edit->setFixedWidth(20);
    m_edit->setIcon(QIcon(QStringLiteral(":/images/Resources/icons8-more-32.png")));
    m_edit->setToolTip(QStringLiteral("Edit Filter"));
    connect(m_edit, &QToolButton::clicked, this, &TagTableFilterWidget::editFilterRequest);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_enable);
    layout->addWidget(m_pattern);
    layout->addWidget(m_edit);
    // Needs all three controls to exist, since it disables and clears them.
    fillColumnCombo(nullptr);
}

TagTableFilterWidget::~TagTableFilterWidget()
{
    detach();
}

void TagTableFilterWidget::attach()
{
    // Assigning drops the old handles without disconnecting them, so detach must run first;
    // otherwise each model change would call updateFilter twice.
    m_attached = {
        connect(&m_filter, &TagFilterModel::filterEnabledChanged, this,
                &TagTableFilterWidget::updateFilter),
        connect(&m_filter, &TagFilterModel::patternChanged, this,
                &TagTableFilterWidget::updateFilter),
        connect(&m_filter, &TagFilterModel::caseSensitiveChanged, this,
                &TagTableFilterWidget::updateFilter),
        connect(&m_filter, &TagFilterModel::patternSyntaxChanged, this,
                &TagTableFilterWidget::updateFilter),
        connect(&m_filter, &TagFilterModel::columnChanged, this,
                &TagTableFilterWidget::updateFilter)};
}

void TagTableFilterWidget::detach()
{
    // Only the model's connections are stored here; those of the buttons and the field stay for
    // the widget's whole life.
    for (const QMetaObject::Connection &connection : m_attached)
        disconnect(connection);
    m_attached.clear();
}

void TagTableFilterWidget::fillColumnCombo(SortFilterProxyModel *proxy)
{
    // Detaching before anything is set also makes a second call with a proxy safe from doubled
    // connections.
    detach();
    const bool attached = proxy != nullptr;
    m_enable->setEnabled(attached);
    m_edit->setEnabled(attached);
    m_pattern->setEnabled(attached);
    {
        const ShowingGuard showing(m_showing);
        m_pattern->clear();
        if (!proxy) {
            m_filter.setPattern(QString());
            setFilterEnabled(false);
            // Leaves the bar detached; the guard still restores m_showing on this way out.
            return;
        }
        setFilterKeyColumn(proxy->filterKeyColumn());
        setFilterRegExp(proxy->filterExpression());
        setFilterEnabled(proxy->isFilterEnabled());
    }
    attach();
}

void TagTableFilterWidget::setFilterRegExp(QRegExp expression)
{
    const ShowingGuard showing(m_showing);
    m_filter.setPattern(expression.pattern());
    m_filter.setCaseSensitivity(expression.caseSensitivity());
    m_filter.setPatternSyntax(Types::fromRegExpPatternSyntax(expression.patternSyntax()));
    // setText moves the cursor to the end, so an equal text is left alone and the user can go on
    // typing in the middle of a pattern.
    if (m_pattern->text() != m_filter.pattern())
        m_pattern->setText(m_filter.pattern());
}

void TagTableFilterWidget::setFilterKeyColumn(int column)
{
    const ShowingGuard showing(m_showing);
    m_filter.setColumn(column);
}

void TagTableFilterWidget::setFilterEnabled(bool enabled)
{
    const ShowingGuard showing(m_showing);
    m_filter.setFilterEnabled(enabled);
    // Comes back through toggled to onGUIFilterEnabledChanged with the value the model already
    // holds.
    m_enable->setChecked(enabled);
}

void TagTableFilterWidget::onGUIPatternChanged(const QString &text)
{
    // Pattern and switch change together: the table gets them in one call, so a keystroke
    // filters the rows once.
    const bool changed = text != m_filter.pattern() || text.isEmpty() == m_filter.isFilterEnabled();
    {
        // Holds back updateFilter while the model and button signal their single changes, which
        // would otherwise send the table a half-changed filter.
        const ShowingGuard together(m_showing);
        m_filter.setPattern(text);
        m_filter.setFilterEnabled(!text.isEmpty());
        m_enable->setChecked(m_filter.isFilterEnabled());
    }
    // Also true for an unchanged pattern whose switch must flip: "ab" typed over "ab" with the
    // filter off compares false == false and so turns it on.
    if (changed)
        updateFilter();
}

void TagTableFilterWidget::onGUIFilterEnabledChanged(bool checked)
{
    // Does not call the table itself: the model's filterEnabledChanged leads to updateFilter while
    // attached.
    m_filter.setFilterEnabled(checked);
}

void TagTableFilterWidget::updateFilter()
{
    if (m_showing || !m_table)
        return;
    m_table->setTagFilter(m_filter.isFilterEnabled(), m_filter.pattern(), m_filter.column(),
                          m_filter.patternSyntax(),
                          m_filter.caseSensitivity() == Qt::CaseSensitive);
}

bool TagTableFilterWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pattern) {
        if (event->type() == QEvent::FocusIn)
            emit focusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            emit focusChanged(false);
    }
    // The focus events are only observed and go on to the field.
    return QWidget::eventFilter(watched, event);
}

} // namespace Zv::Plot

#include "moc_tagtablefilterwidget.cpp"
