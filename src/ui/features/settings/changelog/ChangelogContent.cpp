/*
 * Builds a panel whose body is a stack of four pages (spinner, failure text, empty text, scrolling
 * list) and starts one asynchronous load at the end of construction. The load turns its outcome
 * into a phase, and setPhase alone maps a phase to a page and announces it. With entries present,
 * showEntries fills the list before the page is switched, so the list is complete when it appears.
 * The load can outlive the widget, so it checks that the widget still exists before touching it.
 */
#include "ui/features/settings/changelog/ChangelogContent.h"

#include "core/common/GuardedTask.h"
#include "core/features/changelog/ChangelogParser.h"
#include "ui/features/settings/changelog/ChangelogDialog.h"
#include "ui/features/settings/changelog/ChangelogEntryBlock.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int horizontalMargin = 24;
constexpr int topMargin = 18;
constexpr int bottomMargin = 16;

// The program speaks Russian whatever the system's locale is.
const QLocale &displayLocale()
{
    // Built on the first call and shared by later ones, which makes returning a reference valid.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

// A hairline between two versions, in the theme's outline-variant colour.
class Divider final : public QWidget
{
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppTheme::color(ThemeScope::of(this).scheme.outlineVariant));
    }
};

} // namespace

ChangelogContent::ChangelogContent(QString changelogPath, BlurDialogCloser<bool> closer, QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer)),
      m_close(new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this)),
      m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("changelog"));
    setMaximumSize(maximumWidth, maximumHeight);
    auto *layout = new QVBoxLayout(this);
    // The right margin is 16 rather than 24, which puts the close button and the scroll bar nearer
    // the edge; the list adds its own 12 pixels between the text and the bar.
    layout->setContentsMargins(horizontalMargin, topMargin, horizontalMargin - 8, bottomMargin);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Что нового?"), this);
    title->setObjectName(QStringLiteral("changelogTitle"));
    title->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    header->addWidget(title, 1);
    m_close->setObjectName(QStringLiteral("changelogClose"));
    header->addWidget(m_close, 0, Qt::AlignTop);
    layout->addLayout(header);
    layout->addWidget(m_stack, 1);

    auto *loading = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loading);
    m_spinner = new ProgressSpinner(loading);
    m_spinner->setObjectName(QStringLiteral("changelogSpinner"));
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    // This page has to be added first: setPhase finds it by index 0, and a stack shows its first
    // page by itself, so the spinner is visible without a call to setPhase.
    m_stack->addWidget(loading);
    m_failed = centredText(QStringLiteral("Не удалось загрузить список изменений."), QStringLiteral("changelogFailed"));
    m_empty = centredText(QStringLiteral("Список изменений пока пуст."), QStringLiteral("changelogEmpty"));

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("changelogList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent bar keeps the viewport width constant, so the wrapped text isn't laid out again
    // when the list grows past the panel's height.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#changelogList { background: transparent; }"
                                           "QScrollArea#changelogList > QWidget > QWidget { background: transparent; }"));
    // Created without a parent because setWidget hands it over to the scroll area.
    auto *listHost = new QWidget;
    m_listLayout = new QVBoxLayout(listHost);
    m_listLayout->setContentsMargins(0, 0, 12, 0);
    m_listLayout->setSpacing(0);
    m_scroll->setWidget(listHost);
    m_stack->addWidget(m_scroll);

    connect(m_close, &QAbstractButton::clicked, this, [this] { m_closer.dismiss(); });
    // Comes last because the load ends in setPhase or showEntries, which use the pages and the
    // list layout; these must exist even if it finishes without suspending.
    runGuarded(load(std::move(changelogPath)), QStringLiteral("changelog load"));
}

QLabel *ChangelogContent::centredText(const QString &text, const QString &name)
{
    auto *label = new QLabel(text, m_stack);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setProperty("role", QStringLiteral("secondaryText"));
    label->setFont(AppTypography::font(AppTypography::Style::bodyMedium));
    m_stack->addWidget(label);
    return label;
}

// Takes the path by value so that the coroutine holds its own copy after the constructor has
// returned.
QCoro::Task<void> ChangelogContent::load(QString path)
{
    const QPointer<ChangelogContent> self(this);
    // The optional keeps two outcomes apart: no value means the load failed, while an empty list
    // means the log was read and holds no versions.
    std::optional<QList<ChangelogEntry>> entries;
    try {
        QCoro::Task<QList<ChangelogEntry>> loading = loadChangelog(std::move(path));
        entries = co_await std::move(loading);
    } catch (const std::exception &) {
        // The dialog says so itself; a missing log is nothing to write home about.
        entries.reset();
    }
    // The widget may have been destroyed while the coroutine was suspended, and the QPointer is
    // null then. No member may be used between the await and this check.
    if (self == nullptr) {
        co_return;
    }
    if (!entries) {
        setPhase(Phase::failed);
    } else if (entries->isEmpty()) {
        setPhase(Phase::empty);
    } else {
        showEntries(*entries);
    }
}

// Expects a list not filled before, since it only appends. Three entries give block, divider,
// block, divider, block, with no line before the first or after the last.
void ChangelogContent::showEntries(const QList<ChangelogEntry> &entries)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            m_listLayout->addWidget(new Divider(m_scroll->widget()));
        }
        const ChangelogEntry &entry = entries.at(i);
        m_listLayout->addWidget(new ChangelogEntryBlock(
            entry, ChangelogParser::formatDate(entry.date, displayLocale()), i, m_scroll->widget()));
    }
    // The stretch takes up the spare height, so a short log stays at the top instead of being
    // spread over the panel.
    m_listLayout->addStretch();
    setPhase(Phase::loaded);
}

QList<ChangelogEntryBlock *> ChangelogContent::blocks() const
{
    // The search is by type, which leaves out the dividers sharing the same parent. Before the
    // entries are shown the result is empty.
    return m_scroll->widget()->findChildren<ChangelogEntryBlock *>(QString(), Qt::FindDirectChildrenOnly);
}

void ChangelogContent::setPhase(Phase phase)
{
    // Stored before the signal goes out, so a slot that calls phase() sees the new value. The
    // initial loading phase comes from the member's default and is not signalled.
    m_phase = phase;
    switch (phase) {
    case Phase::loading:
        m_stack->setCurrentIndex(0);
        break;
    case Phase::failed:
        m_stack->setCurrentWidget(m_failed);
        break;
    case Phase::empty:
        m_stack->setCurrentWidget(m_empty);
        break;
    case Phase::loaded:
        m_stack->setCurrentWidget(m_scroll);
        break;
    }
    Q_EMIT phaseChanged(phase);
}

} // namespace quorvel::ui
